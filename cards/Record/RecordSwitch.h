#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

class RecordSwitchElement;

// The speed lever's track: a finger that pressed it and slides along selects the position it passes over.
class RecordSwitch : public VyxBehaviour
{
    ENGINE_TYPE(RecordSwitch, VyxBehaviour)
public:
    static constexpr float PICK_DISTANCE = 0.5f;
    static constexpr float FINGER_DEPTH = 10.0f; // in front of the camera: the lever's plane

    std::vector<engine::Ref<RecordSwitchElement>> elements;

    void OnTouchMove(engine::PointerEventData& eventData) override;
};
