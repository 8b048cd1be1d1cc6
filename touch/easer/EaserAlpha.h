#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserEase.h"

// Fades its object's sprite renderer toward `tgtAlpha` percent, one step per frame end; r, g and b stay as they are.
class EaserAlpha : public engine::Behaviour
{
    ENGINE_TYPE(EaserAlpha, engine::Behaviour)
public:
    static constexpr const char* ROUTINE_NAME = "ease_cr";

    EaserEase _ease = EaserEase::InSine;
    float _t = 0.0f;
    float duration = 1.0f;
    engine::Ref<engine::SpriteRenderer> sp; // the renderer, taken just before the first frame and at each enabling
    float tgtAlpha = 0.0f;                  // percent, 0 to 100
    float prevAlpha = 0.0f;                 // 0 to 1
    bool moveOnCreate = false;              // start at every enabling and again just before the first frame
    bool isMoving = false;

    void EaseAlpha();
    void EaseAlpha(float alpha); // percent

protected:
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine EaseRoutine();
};
