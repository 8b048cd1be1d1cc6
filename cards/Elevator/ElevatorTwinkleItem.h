#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

// A sparkling item on the fourth floor: each tap makes a sparkle on it, which ends itself.
class ElevatorTwinkleItem : public VyxBehaviour
{
    ENGINE_TYPE(ElevatorTwinkleItem, VyxBehaviour)
public:
    std::shared_ptr<engine::GameObject> instantiateItem;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
};
