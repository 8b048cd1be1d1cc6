#pragma once

#include "engine/assets/Asset.h"
#include "touch/vyx/VyxCommon.h"

#include <memory>
#include <vector>

// Each press shows the next picture of a list, or a random other one.
class VyxSpriteSequence : public VyxCommon
{
    ENGINE_TYPE(VyxSpriteSequence, VyxCommon)
public:
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;
    int curSpriteIndex = 0;
    bool showRandom = false;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
