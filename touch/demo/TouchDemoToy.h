#pragma once

#include "engine/runtime/Color.h"
#include "touch/vyx/VyxCommon.h"

#include <glm/vec3.hpp>

// A toy of the touch demo: tinted while held, dragged by its finger, and given its next pose on release.
class TouchDemoToy : public VyxCommon
{
    ENGINE_TYPE(TouchDemoToy, VyxCommon)
public:
    engine::Color pressColor{0.6f, 0.6f, 0.6f, 1.0f};

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchMove(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

private:
    engine::Color _restColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec3 _grabOffset{0.0f};
    bool _tinted = false;
};
