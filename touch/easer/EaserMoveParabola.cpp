/*
 * Moves an object along a lifted path, reusing the start, stop and timing of EaserMove and
 * replacing its routine. The curve shapes progress along the straight line, while the lift follows
 * plain time.
 */
#include "touch/easer/EaserMoveParabola.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/Easer.h"

#include <cmath>
#include <numbers>

ENGINE_DEFINE_TYPE(EaserMoveParabola)

void EaserMoveParabola::Describe(engine::TypeBuilder<EaserMoveParabola>& type)
{
    type.Field("amp", &EaserMoveParabola::amp).Field("calMode", &EaserMoveParabola::calMode);
}

void EaserMoveParabola::EaseMove(glm::vec3 pos, float dur, float am)
{
    tgtPos = pos;
    duration = dur;
    amp = am;
    EaseMove();
}

engine::Routine EaserMoveParabola::EaseRoutine()
{
    engine::Transform& transform = GetTransform();
    prevPos = transform.Position();
    _t = 0.0f;
    while (true)
    {
        // Both modes draw the same arc; any other value leaves the object where it is while time runs.
        if (calMode == Mode::Sin || calMode == Mode::Squared)
        {
            _t2 = Easer::Ease(_ease, 0.0f, 1.0f, _t);
            // Taken from _t and not _t2, so the peak falls at half the time whatever the curve:
            // amp 2 gives 2 at _t = 0.5 and about 0 at both ends.
            const float lift = amp * std::sin(std::numbers::pi_v<float> * _t);
            transform.SetPosition(prevPos * (1.0f - _t2) + tgtPos * _t2 + glm::vec3(0.0f, 1.0f, 0.0f) * lift);
        }
        if (_t >= 1.0f)
            break;
        _t = NextT();
        co_await engine::WaitEndOfFrame{};
    }
    isMoving = false;
}
