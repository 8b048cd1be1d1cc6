#pragma once

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Event.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

class VyxDragableThreshold;
class VyxPositionSnap;
class VyxScaleBegin;
class VyxScaleSnap;
class VyxSoundGeneral;

namespace engine
{
class Rigidbody2D;
class SortingGroup;
} // namespace engine

// A silhouette: dragged near the attach point and let go, it snaps on, a little large, in front of the others'
// drawing order less one; pulled firmly away it comes off and is drawn home again.
class ShadowMatchingItem : public VyxBehaviour
{
    ENGINE_TYPE(ShadowMatchingItem, VyxBehaviour)
public:
    using Event = engine::Event<ShadowMatchingItem&>;

    static constexpr float ATTACH_OVERSHOOT = 0.1f; // the scale added at the snap, which the spring then takes off

    int shadowIndex = 0;
    glm::vec2 shadowPosOffset{0.0f};
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<VyxPositionSnap> positionSnap;
    engine::Ref<VyxScaleSnap> scaleSnap;
    engine::Ref<VyxScaleBegin> scaleBegin;
    engine::Ref<VyxDragableThreshold> dragableThreshold;
    engine::Ref<VyxSoundGeneral> soundGeneral;
    engine::Ref<engine::Transform> attachTransform; // none: the controller's
    float scaleOnAttach = 1.0f;
    float dragThreshold = 2.0f; // world units the finger must move to pull an attached silhouette off
    float snapThreshold = 2.0f; // world units from the attach point within which a release attaches
    float initialScale = 1.0f;
    int initialOrder = 0;
    bool isAttach = false;
    Event onAttach;
    Event onDetach;

    // The object holding the silhouette's picture: the first child.
    engine::Transform* Picture() const;

    void Attach();
    void Detach();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetOrder(int order);
    void SetScale(float scale);
};
