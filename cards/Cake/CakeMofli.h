#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

// One of the mascot figures hidden in the cake; a touch shows its touched picture until the next reset.
class CakeMofli : public VyxBehaviour
{
    ENGINE_TYPE(CakeMofli, VyxBehaviour)
public:
    std::shared_ptr<engine::Sprite> pressSprite;
    std::shared_ptr<engine::Sprite> normalSprite; // the figure's own, taken when it is created

    void Reset();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
