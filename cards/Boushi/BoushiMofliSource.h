#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <memory>

// One pose of a costume and the line the Mofli says in it, in three languages.
struct BoushiMofliSource
{
    engine::Ref<engine::GameObject> gameObj;
    std::shared_ptr<engine::AudioClip> clipJa;
    std::shared_ptr<engine::AudioClip> clipEn;
    std::shared_ptr<engine::AudioClip> clipCn;

    // The player's language's line: Japanese, Chinese, or English for any other.
    const std::shared_ptr<engine::AudioClip>& LocalizeClip() const;

    static void DescribeRecord(engine::RecordBuilder<BoushiMofliSource>& record);
};
