#include "engine/ui/Canvas.h"

#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(Canvas)

void Canvas::Describe(TypeBuilder<Canvas>& type)
{
    type.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingLayerName", &Canvas::sortingLayerName)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Operation("UpdateLayout", &Canvas::UpdateLayout);
}

void Canvas::Awake()
{
    if (!GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
}

Camera* Canvas::EventCamera() const
{
    if (renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    return worldCamera ? worldCamera.Get() : Camera::Main();
}

int Canvas::SortingLayerIndex() const
{
    return SortingLayers::IndexOf(sortingLayerName);
}

bool Canvas::IsRootCanvas() const
{
    const GameObject* parent = GetGameObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            root = c;
    return root;
}

bool Canvas::IsCanvasItem(const GameObject& object)
{
    return object.GetComponentInParent<Canvas>() != nullptr;
}

void Canvas::UpdateLayout()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !IsRootCanvas())
        return;
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        scaleFactor = scaler->ScaleFactor(*this);
    const float factor = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const glm::vec2 screen(Screen::Size());
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->sizeDelta = screen / factor;
    rect->pivot = glm::vec2(0.5f);
    Transform& t = GetTransform();
    const Camera* camera = EventCamera();
    if (!camera)
    {
        t.SetPosition({screen * 0.5f, 0.0f});
        t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(glm::vec3(factor));
    }
    else
    {
        const Transform& ct = camera->GetTransform();
        const float viewHeight = camera->orthographic
                                     ? camera->orthographicSize * 2.0f
                                     : 2.0f * planeDistance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        const float perUnit = viewHeight / std::max(1.0f, rect->sizeDelta.y);
        t.SetPosition(ct.Position() + ct.Forward() * planeDistance);
        t.SetRotation(ct.Rotation());
        t.SetLocalScale(glm::vec3(perUnit));
    }
    rect->Apply();
}

} // namespace engine
