/*
 * Frames the scene for the screen's format: Adjust picks a position and a size for 4:3 or 16:9,
 * then widens the view for the safe area if asked. Start runs it once, after Awake has found the
 * camera, and it can be called again as an operation.
 */
#include "core/screen/CamAdjuster.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"

ENGINE_DEFINE_TYPE(CamAdjuster)

void CamAdjuster::Describe(engine::TypeBuilder<CamAdjuster>& type)
{
    type.Field("point4x3", &CamAdjuster::point4x3)
        .Field("point16x9", &CamAdjuster::point16x9)
        .Field("size4x3", &CamAdjuster::size4x3)
        .Field("size16x9", &CamAdjuster::size16x9)
        .Field("enableSafeArea", &CamAdjuster::enableSafeArea)
        .Operation("Adjust", &CamAdjuster::Adjust);
}

float CamAdjuster::ScreenAspectRatio()
{
    // A window that has no height yet is taken as 4:3 rather than dividing by zero.
    if (engine::Screen::Height() <= 0)
        return 4.0f / 3.0f;
    return static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
}

CamAdjuster::AspectType CamAdjuster::ScreenAspectType()
{
    // A ratio exactly at the threshold counts as 16:9.
    return ScreenAspectRatio() < AspectThreashold ? AspectType::Ratio4x3 : AspectType::Ratio16x9;
}

void CamAdjuster::Awake()
{
    _myCamera = GetGameObject().GetComponent<engine::Camera>();
}

void CamAdjuster::Start()
{
    Adjust();
}

void CamAdjuster::Adjust()
{
    const bool wide = ScreenAspectType() == AspectType::Ratio16x9;
    engine::Transform& transform = GetGameObject().GetTransform();
    // An unset point leaves the object where it is. A set one restores the position first, so the
    // shift below does not add up over repeated calls.
    if (engine::Transform* point = (wide ? point16x9 : point4x3).Get())
        transform.SetPosition(point->Position());
    // Without a camera, only the position is adjusted.
    if (!_myCamera)
        return;
    float size = wide ? size16x9 : size4x3;
    _myCamera->orthographicSize = size;
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    const float safeHeight = engine::Screen::SafeArea().height;
    if (enableSafeArea && safeHeight > 0.0f && screenHeight > 0.0f)
    {
        // With a screen height of 1000, a safe height of 800 and size 5, the ratio is 1.25 and the
        // size 6.25, of which the safe share is again 5. The position drops by 0.25 * 5 * 0.5 =
        // 0.625. A full-height safe area gives ratio 1 and changes nothing.
        const float ratio = screenHeight / safeHeight;
        _myCamera->orthographicSize = size * ratio;
        glm::vec3 position = transform.Position();
        position.y -= (ratio - 1.0f) * size * 0.5f;
        transform.SetPosition(position);
    }
}
