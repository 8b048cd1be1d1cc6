#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Rect.h"

#include <optional>

namespace engine
{
class Camera;
}

// Sets its camera's viewport to the screen's safe area, or to the whole screen, when a controller asks.
class CameraPropertyOverrider : public engine::Behaviour
{
    ENGINE_TYPE(CameraPropertyOverrider, engine::Behaviour)
public:
    bool isSafeAreaCamera = true;
    bool useFullSize = true; // a safe-area camera fills the safe area; else its own viewport is placed inside it
    engine::Ref<engine::Camera> myCamera; // none: the camera of the same object, looked up on use

    void UpdateCameraProperty();
    engine::Rect selfSize() const; // the camera's viewport now; empty without a camera
    engine::Rect _safeSize();      // normalised to the screen

private:
    engine::Camera* FindCamera();

    // The viewport as authored, so a partial viewport is placed inside the safe area once, not shrunk at every update.
    std::optional<engine::Rect> _ownRect;
};
