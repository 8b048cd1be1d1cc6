/*
 * Computes a camera's viewport from the screen's safe area in fractions of the screen and writes
 * it to the camera on request. UpdateCameraProperty finds the camera first, which also records its
 * authored viewport, and only then overwrites that viewport.
 */
#include "core/screen/CameraPropertyOverrider.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

ENGINE_DEFINE_TYPE(CameraPropertyOverrider)

void CameraPropertyOverrider::Describe(engine::TypeBuilder<CameraPropertyOverrider>& type)
{
    type.Field("isSafeAreaCamera", &CameraPropertyOverrider::isSafeAreaCamera)
        .Field("useFullSize", &CameraPropertyOverrider::useFullSize)
        .Field("myCamera", &CameraPropertyOverrider::myCamera)
        .Operation("UpdateCameraProperty", &CameraPropertyOverrider::UpdateCameraProperty);
}

engine::Camera* CameraPropertyOverrider::FindCamera()
{
    if (!myCamera)
        myCamera.Reset(GetComponent<engine::Camera>());
    engine::Camera* camera = myCamera.Get();
    // Must run before the first write to the camera's rect; later calls keep the recorded value.
    if (camera && !_ownRect)
        _ownRect = camera->rect;
    return camera;
}

engine::Rect CameraPropertyOverrider::selfSize() const
{
    const engine::Camera* camera = myCamera.Get();
    return camera ? camera->rect : engine::Rect{};
}

engine::Rect CameraPropertyOverrider::_safeSize()
{
    const engine::Rect area = engine::Screen::SafeArea();
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    const engine::Rect safe{area.x / width, area.y / height, area.width / width, area.height / height};
    if (useFullSize)
        return safe;
    FindCamera();
    const engine::Rect own = _ownRect.value_or(engine::Rect{0.0f, 0.0f, 1.0f, 1.0f});
    // A safe area with x 0.05 and width 0.9 turns an own viewport with x 0.5 and width 0.5 into x
    // 0.05 + 0.45 = 0.5 and width 0.45.
    return {safe.x + own.x * safe.width, safe.y + own.y * safe.height, own.width * safe.width,
            own.height * safe.height};
}

void CameraPropertyOverrider::UpdateCameraProperty()
{
    engine::Camera* camera = FindCamera();
    engine::Log::Info("UpdateCamera");
    if (!camera)
    {
        engine::Log::RuntimeWarning("CameraPropertyOverrider on " + GetGameObject().Path() + " has no camera");
        return;
    }
    // With both switches off the viewport stays as it is.
    if (isSafeAreaCamera)
        camera->rect = _safeSize();
    else if (useFullSize)
        camera->rect = {0.0f, 0.0f, 1.0f, 1.0f};
}
