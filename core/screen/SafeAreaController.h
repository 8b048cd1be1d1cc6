#pragma once

#include "core/screen/AreaUpdateTiming.h"
#include "core/screen/SafeAreaMethodType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace engine
{
class Canvas;
}

// Fits the canvases below it, or every safe-area camera of the scene, into the screen's safe area at the
// moments its timing flags name.
class SafeAreaController : public engine::Behaviour
{
    ENGINE_TYPE(SafeAreaController, engine::Behaviour)
public:
    SafeAreaMethodType ControlType = SafeAreaMethodType::CanvasBased;
    AreaUpdateTiming UpdateTimming = AreaUpdateTiming::Creation; // flags; see EnumMask

    void UpdateSafeArea();
    bool haveMask(AreaUpdateTiming mask) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Canvas> _mainCanvas; // of the same object, taken at creation
};
