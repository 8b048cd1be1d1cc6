#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>

namespace engine
{
struct AudioClip;
}

class ClockHandMin;
class ClockMain;

// The second hand: shows the real seconds, ticks, and moves the minute hand on once a minute.
class ClockHandSec : public engine::Behaviour
{
    ENGINE_TYPE(ClockHandSec, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> secSound;
    float lastAngle = 0.0f;
    float prevAngle = 0.0f;

    void SetDateTimeSec();

protected:
    void Start() override;
    void Update() override;

private:
    ClockMain* Main();
    ClockHandMin* MinHand();

    engine::Ref<ClockMain> _main;
    engine::Ref<ClockHandMin> _min;
};
