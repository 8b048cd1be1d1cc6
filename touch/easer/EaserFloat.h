#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserEase.h"

// Tweens its own number `value` toward `tgtValue`, one step per frame end; its owner reads `value`.
class EaserFloat : public engine::Behaviour
{
    ENGINE_TYPE(EaserFloat, engine::Behaviour)
public:
    static constexpr const char* ROUTINE_NAME = "ease_cr";

    EaserEase _ease = EaserEase::InSine;
    float _t = 0.0f;
    float duration = 1.0f;
    float value = 0.0f;
    float tgtValue = 0.0f;
    float prevValue = 0.0f;
    bool moveOnCreate = false; // start just before the first frame
    bool isChanging = false;

    void EaseFloat();
    void EaseFloat(float v);
    void EaseFloat(float v, float dur);
    void EaseFloat(float v, float dur, EaserEase ease);
    // These two set `value` = from first.
    void EaseFloat(float from, float to, float dur);
    void EaseFloat(float from, float to, float dur, EaserEase ease);

protected:
    void Start() override;

private:
    engine::Routine EaseRoutine();
};
