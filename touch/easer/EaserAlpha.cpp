/*
 * Runs a fade as a routine that reads the renderer's current alpha as its start and writes an
 * eased value on each pass. Enabling, Start and the public calls all go through EaseAlpha, which
 * replaces a running fade, so a restart continues from the alpha reached so far.
 */
#include "touch/easer/EaserAlpha.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/easer/Easer.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(EaserAlpha)

void EaserAlpha::Describe(engine::TypeBuilder<EaserAlpha>& type)
{
    type.Field("_ease", &EaserAlpha::_ease)
        .Field("duration", &EaserAlpha::duration)
        .Field("tgtAlpha", &EaserAlpha::tgtAlpha)
        .Field("moveOnCreate", &EaserAlpha::moveOnCreate)
        .Operation("EaseAlpha", static_cast<void (EaserAlpha::*)()>(&EaserAlpha::EaseAlpha));
}

void EaserAlpha::EaseAlpha()
{
    StopRoutine(ROUTINE_NAME);
    // Raised before the start, so that a clear made by the routine itself is not overwritten; a
    // refused start lowers it again.
    isMoving = true;
    if (!StartRoutine(ROUTINE_NAME, EaseRoutine()))
        isMoving = false;
}

void EaserAlpha::EaseAlpha(float alpha)
{
    tgtAlpha = alpha;
    EaseAlpha();
}

void EaserAlpha::OnEnable()
{
    sp.Reset(GetComponent<engine::SpriteRenderer>());
    if (moveOnCreate)
        EaseAlpha();
}

void EaserAlpha::Start()
{
    sp.Reset(GetComponent<engine::SpriteRenderer>());
    if (moveOnCreate)
        EaseAlpha();
}

engine::Routine EaserAlpha::EaseRoutine()
{
    if (!sp)
        sp.Reset(GetComponent<engine::SpriteRenderer>());
    if (!sp)
    {
        engine::Log::Warning("EaserAlpha: " + GetGameObject().Path() + " has no sprite renderer");
        isMoving = false;
        co_return;
    }
    prevAlpha = sp->color.a;
    _t = 0.0f;
    while (engine::SpriteRenderer* renderer = sp.Get())
    {
        // The field stays in percent; like the other tweens, a new target during a run is followed.
        renderer->color.a = Easer::Ease(_ease, prevAlpha, tgtAlpha / 100.0f, _t);
        // Tested after the write, so the value for _t = 1 is applied before the loop ends. A
        // duration of 0 writes the start value first and the target one frame end later; with 0.5
        // s, a frame of 0.1 s adds 0.2.
        if (_t >= 1.0f)
            break;
        _t = duration <= 0.0f ? 1.0f : std::min(1.0f, _t + engine::Time::deltaTime() / duration);
        co_await engine::WaitEndOfFrame{};
    }
    isMoving = false;
}
