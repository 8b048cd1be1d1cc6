/*
 * Moves its object along x every frame and shifts it by a fixed width when it passes a bound.
 * Start takes the bounds and width from the main camera and draws the speed; Update then only uses
 * them.
 */
#include "core/objects/HorizontalMove.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(HorizontalMove)

void HorizontalMove::Describe(engine::TypeBuilder<HorizontalMove>& type)
{
    type.Field("minSpeed", &HorizontalMove::minSpeed)
        .Field("maxSpeed", &HorizontalMove::maxSpeed)
        .Field("curSpeed", &HorizontalMove::curSpeed)
        .Operation("Setup", &HorizontalMove::Setup);
}

void HorizontalMove::Setup()
{
    curSpeed = engine::Random::Range(minSpeed, maxSpeed);
}

void HorizontalMove::Start()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() + ": HorizontalMove needs a main camera and stays still");
        // Disabling stops Update, which would otherwise run with bounds and width of zero.
        SetEnabled(false);
        return;
    }
    // The bounds are measured once, so later camera changes do not alter them. With right at 10,
    // screenLeft, the upper bound, is 10.3 and loopWidth is 22.
    const float right = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f}).x;
    const float left = camera->ViewportToWorldPoint({-1.0f, -1.0f, 0.0f}).x;
    screenLeft = right * 1.03f;
    screenRight = left * 1.03f;
    loopWidth = right * 2.2f;
    Setup();
}

void HorizontalMove::Update()
{
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // The speed is added without frame time, so the distance per second follows the frame rate.
    position.x += curSpeed;
    if (position.x > screenLeft)
        position.x -= loopWidth;
    if (position.x < screenRight)
        position.x += loopWidth;
    transform.SetPosition(position);
}
