/*
 * Turns the mouse position into a world point through the main camera and asks the physics what
 * lies there, either every hit or just one.
 */
#include "cards/Scratch/ScratchPointer.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

namespace
{
bool WorldPoint(glm::vec2& point)
{
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the caller's point stays untouched and both tests report no hit.
    if (!camera)
        return false;
    point = glm::vec2(camera->ScreenToWorldPoint(engine::Input::MousePosition()));
    return true;
}
} // namespace

std::vector<engine::RaycastHit2D> ScratchPointer::All(int layerMask)
{
    glm::vec2 point{0.0f};
    if (!WorldPoint(point))
        return {};
    // The markers are triggers: the test must find them whatever the physics settings say.
    return engine::Physics2D::RaycastAll(point, glm::vec2(0.0f), POINT_TEST_LENGTH, {layerMask, true});
}

engine::RaycastHit2D ScratchPointer::First()
{
    glm::vec2 point{0.0f};
    if (!WorldPoint(point))
        return {};
    // The zero direction makes this a test at the point itself, as in All. Triggers are included
    // here too, or markers could not be found during play; the layers are the default raycast
    // ones.
    return engine::Physics2D::Raycast(point, glm::vec2(0.0f), POINT_TEST_LENGTH,
                                      {engine::LayerMask::DEFAULT_RAYCAST_LAYERS, true});
}
