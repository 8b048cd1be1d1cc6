/*
 * Steers an eye with a small state machine advanced once per frame: idle, start a glide, follow,
 * return. LookPoint turns the finger's screen position into a local target on an ellipse around
 * the rest position, and Glide moves there by tween, or at once without one. Both depend on the
 * rest positions that Start records.
 */
#include "touch/motion/Eyemover.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"

#include <cmath>
#include <utility>

ENGINE_DEFINE_TYPE(Eyemover)

void Eyemover::Describe(engine::TypeBuilder<Eyemover>& type)
{
    type.Field("eyeRadius", &Eyemover::eyeRadius)
        .Field("defPos", &Eyemover::defPos)
        .Field("defLocalPos", &Eyemover::defLocalPos)
        .Field("state", &Eyemover::state);
}

void Eyemover::Start()
{
    const engine::Transform& transform = GetTransform();
    // Two rest positions are kept because the finger is compared in world space while the eye is
    // moved in its parent's space.
    defPos = glm::vec2(transform.Position());
    defLocalPos = glm::vec2(transform.LocalPosition());
    em = GetComponent<EaserMove>();
    state = EyeTouchState::Nothing;
    if (!em)
        engine::Log::Warning("Eyemover: " + GetGameObject().Path() + " has no EaserMove; the eye jumps instead");
}

void Eyemover::Update()
{
    const bool touched = engine::Input::TouchCount() > 0;
    glm::vec2 look{0.0f};
    // One transition per frame: a touch seen in one frame starts the glide in the next, and
    // following begins in the one after.
    switch (state)
    {
    case EyeTouchState::Nothing:
        if (touched)
            state = EyeTouchState::Begin;
        break;
    case EyeTouchState::Begin:
        if (LookPoint(look))
            Glide(look, LOOK_DURATION, EaserEase::OutSine);
        // Moves on even when no look point was found; Stay keeps asking for one while the finger
        // is down.
        state = EyeTouchState::Stay;
        break;
    case EyeTouchState::Stay:
        if (!touched)
            state = EyeTouchState::Exit;
        else if (LookPoint(look))
        {
            // The running glide follows the finger; after it the eye is held on the finger's direction.
            if (em && em->isMoving)
                em->tgtPos = glm::vec3(look, 0.0f);
            else
                GetTransform().SetLocalPosition(glm::vec3(look, 0.0f));
        }
        break;
    case EyeTouchState::Exit:
        // Touches are not read here, so a new one is picked up from Nothing on the following
        // frame.
        Glide(defLocalPos, RETURN_DURATION, EaserEase::OutBack);
        state = EyeTouchState::Nothing;
        break;
    }
}

bool Eyemover::LookPoint(glm::vec2& point)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
    {
        if (!std::exchange(_warnedCamera, true))
            engine::Log::Warning("Eyemover: " + GetGameObject().Path() + " finds no main camera to look through");
        return false;
    }
    const glm::vec2 screen = engine::Input::GetTouch(0).position;
    const glm::vec3 world = camera->ScreenToWorldPoint({screen, 0.0f});
    // Measured from the rest position, not the current one, so the eye's own movement does not
    // alter the angle.
    const float angle = std::atan2(world.y - defPos.y, world.x - defPos.x);
    // The finger's direction counts, not its distance. With eyeRadius (2, 1), a finger straight
    // above gives the offset (0, 1) and one to the right gives (2, 0).
    point = defLocalPos + glm::vec2(std::cos(angle) * eyeRadius.x, std::sin(angle) * eyeRadius.y);
    return true;
}

void Eyemover::Glide(glm::vec2 target, float duration, EaserEase ease)
{
    if (!em)
    {
        GetTransform().SetLocalPosition(glm::vec3(target, 0.0f));
        return;
    }
    // EaseMove is called without arguments, so the settings have to be in the tween's fields
    // beforehand.
    em->duration = duration;
    em->_ease = ease;
    em->tgtPos = glm::vec3(target, 0.0f);
    em->EaseMove();
}
