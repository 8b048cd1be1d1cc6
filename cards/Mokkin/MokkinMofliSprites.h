#pragma once

#include "cards/Mokkin/MokkinState.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

// One form's pictures of the mascot: its body and one per mallet hand.
struct MokkinMofliSprites
{
    MokkinState state = MokkinState::MOKKIN;
    std::shared_ptr<engine::Sprite> mofliSprite;
    std::vector<std::shared_ptr<engine::Sprite>> handSprites;

    static void DescribeRecord(engine::RecordBuilder<MokkinMofliSprites>& record);
};
