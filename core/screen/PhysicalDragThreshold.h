#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine
{
class EventSystem;
}

// Sets the pointer-event system's drag threshold as a distance on the glass, so that a touch turns into a drag
// after the same finger movement whatever the screen's density.
class PhysicalDragThreshold : public engine::Behaviour
{
    ENGINE_TYPE(PhysicalDragThreshold, engine::Behaviour)
public:
    static constexpr float inchToCm = 2.54f;

    engine::Ref<engine::EventSystem> eventSystem; // none: the one on this object
    float dragThresholdCM = 0.5f;

protected:
    void Start() override;
};
