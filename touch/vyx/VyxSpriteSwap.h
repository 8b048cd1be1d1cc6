#pragma once

#include "engine/assets/Asset.h"
#include "touch/vyx/VyxCommon.h"

#include <memory>

// Shows one picture while the object is pressed and another otherwise.
class VyxSpriteSwap : public VyxCommon
{
    ENGINE_TYPE(VyxSpriteSwap, VyxCommon)
public:
    std::shared_ptr<engine::Sprite> pressSprite;
    std::shared_ptr<engine::Sprite> normalSprite; // the object's own sprite when the component is made

    using VyxBase::SetSprite;
    // Takes effect from the next press or release, or at once with RefleshSprite.
    void SetSprite(std::shared_ptr<engine::Sprite> press, std::shared_ptr<engine::Sprite> normal);
    void RefleshSprite();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
