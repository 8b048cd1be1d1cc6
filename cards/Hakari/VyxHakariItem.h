/*
 * Declares an item's states together with the draw orders, area names and tuning values that go
 * with them. The touch, trigger and collision overrides maintain two private flags and the state,
 * which other classes can read through the getters but not set. The component references are
 * public, and VyxHakariBroken uses positionSnap to release waiting items before blowing them away.
 */
#pragma once
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "touch/vyx/VyxBehaviour.h"

class EaserAlpha;
class EaserMove;
class EaserScale;
class HakariItemEmitter;
class VyxDragableThreshold;
class VyxHakariBody;
class VyxHakariTray;
class VyxPositionSnap;
class VyxScaleSnap;

// A food item: waits at its emitter, is weighed on the tray, fed to the creature or swapped by a tap.
class VyxHakariItem : public VyxBehaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(VyxHakariItem, VyxBehaviour)
public:
    enum class ItemState
    {
        Stay = 0,       // held by its emitter or dragged
        Measureing = 1, // lying on the tray
    };

    // Weighed items draw lowest, waiting ones above them and a dragged one on top. OnTouchBegan
    // recognises a waiting item by this exact value, so a sprite starting with another order is
    // not raised until a release has set it.
    static constexpr int OrderStay = 25;
    static constexpr int OrderMeasure = 14;
    static constexpr int OrderDrag = 35;
    static constexpr float WEIGHED_GRAVITY_SCALE = 10.0f;
    static constexpr float OFF_STAGE_DISTANCE = 20.0f; // from the world origin, past the stage
    // Easers that run longer than this are cut off when the item is destroyed.
    static constexpr float EAT_SECONDS = 1.0f;

    // These must equal the scene objects' names exactly, including case.
    static constexpr const char* GRAVITY_AREA = "gravity_area";
    static constexpr const char* EAT_AREA = "eat_area";
    static constexpr const char* STAGE_AREA = "stage_area";

    // Not looked up in Awake like the references below, so it has to be set from outside; while it
    // is empty a tap swaps nothing.
    engine::Ref<HakariItemEmitter> emitter;
    engine::Ref<VyxHakariBody> hakariBody;
    engine::Ref<VyxHakariTray> hakariTray;
    engine::Ref<VyxDragableThreshold> dragable;
    engine::Ref<VyxPositionSnap> positionSnap;
    engine::Ref<VyxScaleSnap> scaleSnap;
    engine::Ref<EaserMove> easerMove;
    engine::Ref<EaserScale> easerScale;
    engine::Ref<EaserAlpha> easerAlpha;

    bool InGravityArea() const { return _inGravityArea; }
    bool InEatArea() const { return _inEatArea; }
    ItemState State() const { return _state; }

    // Into the mouth, smaller and transparent, then gone.
    void PlayEatAction();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;

private:
    void ReleaseWaiting();
    void ReleaseWeighed();
    void StartWeighing();
    void SendOffStage();

    // A plain flag per area, not a count, so it relies on a single collider carrying each area
    // name.
    bool _inGravityArea = false;
    bool _inEatArea = false;
    ItemState _state = ItemState::Stay;
};

ENGINE_ENUM_NAMES(VyxHakariItem::ItemState, {VyxHakariItem::ItemState::Stay, "Stay"},
                  {VyxHakariItem::ItemState::Measureing, "Measureing"})
