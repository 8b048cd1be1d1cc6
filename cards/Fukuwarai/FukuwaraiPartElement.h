#pragma once

#include "engine/object/Ref.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

class VyxDragable;

namespace engine
{
class Collider2D;
}

// A face part: dragged about, and taken by the face when let go over one of its target areas.
class FukuwaraiPartElement : public VyxBehaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(FukuwaraiPartElement, VyxBehaviour)
public:
    std::vector<engine::Ref<engine::Collider2D>> targets;
    engine::Ref<VyxDragable> dragable;

    bool IsEnter() const { return _isEnter; }
    void SetIsEnter(bool enter) { _isEnter = enter; }
    void EnableDraggable(bool enable);

    void OnTouchEnd(engine::PointerEventData& eventData) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;

private:
    bool IsTarget(const engine::Collider2D& collider) const;

    bool _isEnter = false;
};
