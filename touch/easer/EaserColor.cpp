/*
 * Tweens a sprite colour with a routine that takes the present colour as its start and eases all
 * four channels with the same parameter. Both public calls end in EaseColor, which stops the
 * running tween first, so two routines do not write the same renderer in turn.
 */
#include "touch/easer/EaserColor.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/easer/Easer.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(EaserColor)

void EaserColor::Describe(engine::TypeBuilder<EaserColor>& type)
{
    type.Field("_ease", &EaserColor::_ease)
        .Field("duration", &EaserColor::duration)
        .Field("tgtColor", &EaserColor::tgtColor)
        .Field("moveOnCreate", &EaserColor::moveOnCreate)
        .Operation("EaseColor", &EaserColor::EaseColor);
}

void EaserColor::EaseColor()
{
    StopRoutine(ROUTINE_NAME);
    isMoving = true;
    if (!StartRoutine(ROUTINE_NAME, EaseRoutine()))
        isMoving = false;
}

void EaserColor::EaseAlpha(engine::Color color)
{
    tgtColor = color;
    EaseColor();
}

void EaserColor::Start()
{
    sp.Reset(GetComponent<engine::SpriteRenderer>());
    if (moveOnCreate)
        EaseColor();
}

engine::Routine EaserColor::EaseRoutine()
{
    // A start before the first frame takes the renderer itself.
    if (!sp)
        sp.Reset(GetComponent<engine::SpriteRenderer>());
    if (!sp)
    {
        engine::Log::Warning("EaserColor: " + GetGameObject().Path() + " has no sprite renderer");
        isMoving = false;
        co_return;
    }
    prevColor = sp->color;
    _t = 0.0f;
    // A renderer destroyed during the run ends it.
    while (engine::SpriteRenderer* renderer = sp.Get())
    {
        // The target is read afresh on each pass, so changing tgtColor midway bends the running
        // tween. Halfway on a linear ease, red (1, 0, 0) toward blue (0, 0, 1) gives (0.5, 0,
        // 0.5). Channels are not clamped here, so an overshooting curve can leave 0 to 1.
        renderer->color = Easer::EaseColor(_ease, prevColor, tgtColor, _t);
        if (_t >= 1.0f)
            break;
        _t = duration <= 0.0f ? 1.0f : std::min(1.0f, _t + engine::Time::deltaTime() / duration);
        co_await engine::WaitEndOfFrame{};
    }
    isMoving = false;
}
