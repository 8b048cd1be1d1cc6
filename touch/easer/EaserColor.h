#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserEase.h"

// Tweens the colour of its object's sprite renderer toward `tgtColor`, channel by channel, one step per frame end.
class EaserColor : public engine::Behaviour
{
    ENGINE_TYPE(EaserColor, engine::Behaviour)
public:
    static constexpr const char* ROUTINE_NAME = "ease_cr";

    EaserEase _ease = EaserEase::InSine;
    float _t = 0.0f;
    float duration = 1.0f;
    engine::Ref<engine::SpriteRenderer> sp; // the renderer, taken just before the first frame
    engine::Color tgtColor;
    engine::Color prevColor;
    bool moveOnCreate = false; // start just before the first frame
    bool isMoving = false;

    void EaseColor();
    // Sets the whole target colour, alpha included.
    void EaseAlpha(engine::Color color);

protected:
    void Start() override;

private:
    engine::Routine EaseRoutine();
};
