/*
 * Decides when the safe area is applied and passes the work to the overriders. Each lifecycle
 * method checks its own timing flag and then calls UpdateSafeArea, which can also be called
 * directly as an operation. In camera mode that goes to the camera overriders found in the scene,
 * in canvas mode to those in this object's own tree.
 */
#include "core/screen/SafeAreaController.h"

#include "core/screen/CameraPropertyOverrider.h"
#include "core/screen/CanvasPropertyOverrider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/ui/Canvas.h"

#include <vector>

ENGINE_DEFINE_TYPE(SafeAreaController)

namespace
{

// By the objects' own switches: while the tree is being switched on at creation, the descendants of the
// object being created do not count as active yet.
void CollectActive(const engine::GameObject& object, std::vector<CanvasPropertyOverrider*>& out)
{
    // The object's own overriders come before its children's. A child that is switched off is
    // skipped with everything below it; the starting object itself is not tested.
    for (CanvasPropertyOverrider* overrider : object.GetComponents<CanvasPropertyOverrider>())
        out.push_back(overrider);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (const engine::GameObject* child = object.Child(i); child && child->ActiveSelf())
            CollectActive(*child, out);
}

} // namespace

void SafeAreaController::Describe(engine::TypeBuilder<SafeAreaController>& type)
{
    type.Field("ControlType", &SafeAreaController::ControlType)
        .Field("UpdateTimming", &SafeAreaController::UpdateTimming)
        .Operation("UpdateSafeArea", &SafeAreaController::UpdateSafeArea);
}

bool SafeAreaController::haveMask(AreaUpdateTiming mask) const
{
    // True when at least one flag of the mask is set, so several timings can be combined.
    return static_cast<int>(UpdateTimming & mask) != 0;
}

void SafeAreaController::Awake()
{
    // Taken before the creation update, which reads the canvas's order through this reference.
    _mainCanvas.Reset(GetComponent<engine::Canvas>());
    if (haveMask(AreaUpdateTiming::Creation))
        UpdateSafeArea();
}

void SafeAreaController::OnEnable()
{
    if (haveMask(AreaUpdateTiming::Enabling))
        UpdateSafeArea();
}

void SafeAreaController::Start()
{
    if (haveMask(AreaUpdateTiming::FirstFrame))
        UpdateSafeArea();
}

void SafeAreaController::Update()
{
    if (haveMask(AreaUpdateTiming::EachFrame))
        UpdateSafeArea();
}

void SafeAreaController::FixedUpdate()
{
    if (haveMask(AreaUpdateTiming::PhysicsStep))
        UpdateSafeArea();
}

void SafeAreaController::UpdateSafeArea()
{
    if (ControlType == SafeAreaMethodType::CameraBased)
    {
        for (CameraPropertyOverrider* overrider : engine::FindObjectsOfType<CameraPropertyOverrider>())
            overrider->UpdateCameraProperty();
        return;
    }
    // Without a canvas of its own the canvases below count their extra order from 0.
    const engine::Canvas* canvas = _mainCanvas.Get();
    // Read once before the loop, because an overrider on this same object writes to this canvas's
    // order.
    const int rootOrder = canvas ? canvas->sortingOrder : 0;
    std::vector<CanvasPropertyOverrider*> overriders;
    CollectActive(GetGameObject(), overriders);
    for (CanvasPropertyOverrider* overrider : overriders)
        overrider->UpdateCanvasProperty(rootOrder);
}
