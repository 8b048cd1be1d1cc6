/*
 * Sets the orthographic size from the screen's aspect ratio once, at creation, and moves the
 * camera down by the change in size.
 */
#include "core/screen/CamScaleAlignBottom.h"

#include "core/screen/CamAdjuster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"

#include <cmath>

ENGINE_DEFINE_TYPE(CamScaleAlignBottom)

void CamScaleAlignBottom::Describe(engine::TypeBuilder<CamScaleAlignBottom>&) {}

void CamScaleAlignBottom::Awake()
{
    engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>();
    if (!camera)
        return;
    constexpr float AUTHORED_SIZE = 7.68f;
    // At 16:9 this gives (0.75 + 1) * 0.5 * 7.68 = 6.72; the camera then moves down 0.96.
    const float size = (1.3333334f / CamAdjuster::ScreenAspectRatio() + 1.0f) * 0.5f * AUTHORED_SIZE;
    camera->orthographicSize = size;
    engine::Transform& transform = GetGameObject().GetTransform();
    glm::vec3 position = transform.Position();
    position.y -= std::abs(AUTHORED_SIZE - size);
    transform.SetPosition(position);
}
