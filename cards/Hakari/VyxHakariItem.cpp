/*
 * Decides what happens to a food item from where it is when the finger lets go. Trigger callbacks
 * keep the two area flags current and pass the news to the body; OnTouchEnd then combines those
 * flags with _state to weigh the item, swap it, offer it as food, check the tray for a launch or
 * send it off stage. _state moves from Stay to Measureing and never back, so a weighed item cannot
 * return to waiting.
 */
#include "cards/Hakari/VyxHakariItem.h"

#include "cards/Hakari/HakariItemEmitter.h"
#include "cards/Hakari/VyxHakariBody.h"
#include "cards/Hakari/VyxHakariTray.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/easer/EaserAlpha.h"
#include "touch/easer/EaserMove.h"
#include "touch/easer/EaserScale.h"
#include "touch/vyx/VyxDragableThreshold.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(VyxHakariItem)

namespace
{
// Below this length a position has no usable direction, and normalizing it would divide by nearly
// zero.
constexpr float AT_ORIGIN = 0.00001f;
}

void VyxHakariItem::Describe(engine::TypeBuilder<VyxHakariItem>& type)
{
    type.Field("emitter", &VyxHakariItem::emitter).Operation("PlayEatAction", &VyxHakariItem::PlayEatAction);
}

void VyxHakariItem::Awake()
{
    VyxBehaviour::Awake();
    // A scene-wide search, so one body and one tray are expected; later uses test the references
    // because a search may find nothing.
    hakariBody = engine::FindObjectOfType<VyxHakariBody>();
    hakariTray = engine::FindObjectOfType<VyxHakariTray>();
    dragable = GetComponent<VyxDragableThreshold>();
    positionSnap = GetComponent<VyxPositionSnap>();
    scaleSnap = GetComponent<VyxScaleSnap>();
    easerMove = GetComponent<EaserMove>();
    easerScale = GetComponent<EaserScale>();
    easerAlpha = GetComponent<EaserAlpha>();
}

void VyxHakariItem::OnTriggerEnter2D(engine::Collider2D& other)
{
    // Areas are told apart by object name alone, so renaming one of those objects silently
    // disables its branch.
    const std::string& area = other.GetGameObject().Name();
    if (area == GRAVITY_AREA)
    {
        // Set even when there is no body, because the release code reads the flag without asking
        // the body.
        _inGravityArea = true;
        if (hakariBody)
            hakariBody->AddInGravityList(this);
    }
    else if (area == EAT_AREA)
    {
        _inEatArea = true;
        if (hakariBody)
            hakariBody->OnEnterEatArea(this);
    }
}

void VyxHakariItem::OnTriggerExit2D(engine::Collider2D& other)
{
    // Leaving the stage area destroys the whole object, which is how an item pushed out by
    // SendOffStage ends.
    const std::string& area = other.GetGameObject().Name();
    if (area == GRAVITY_AREA)
    {
        _inGravityArea = false;
        if (hakariBody)
            hakariBody->RemoveInGravityList(this);
    }
    else if (area == EAT_AREA)
    {
        _inEatArea = false;
        if (hakariBody)
            hakariBody->OnExitEatArea(this);
    }
    else if (area == STAGE_AREA)
        engine::Destroy(GetGameObject());
}

void VyxHakariItem::OnCollisionEnter2D(const engine::Collision2D&)
{
    if (hakariBody)
        hakariBody->needGravityBreakCheck = true;
}

void VyxHakariItem::OnTouchBegan(engine::PointerEventData&)
{
    // A waiting item rises from 25 to 35 while held; a weighed one is at 14, fails the test and
    // stays there.
    if (engine::SpriteRenderer* sprite = GetSpriteRenderer(); sprite && sprite->sortingOrder == OrderStay)
        sprite->sortingOrder = OrderDrag;
}

// Runs before the drag component's own release, which forgets whether the finger passed its threshold.
void VyxHakariItem::OnTouchEnd(engine::PointerEventData&)
{
    if (_state == ItemState::Stay)
        ReleaseWaiting();
    else
        ReleaseWeighed();
    // Read after the release, which may have just changed the state: a waiting item dropped on the
    // gravity area gets 14, otherwise it goes from 35 back to 25.
    if (engine::SpriteRenderer* sprite = GetSpriteRenderer())
        sprite->sortingOrder = _state == ItemState::Measureing ? OrderMeasure : OrderStay;
}

void VyxHakariItem::ReleaseWaiting()
{
    // The order of the tests matters. The gravity area wins even over a tap, a tap elsewhere swaps
    // the item, and only a real drag can feed it. A drag that ends outside both areas changes
    // nothing here.
    if (_inGravityArea)
        StartWeighing();
    else if (dragable && !dragable->thresholdOver)
    {
        if (HakariItemEmitter* place = emitter.Get())
            place->ChangeItem();
    }
    else if (_inEatArea)
    {
        if (hakariBody)
            hakariBody->OnDropEatItem(this);
    }
}

void VyxHakariItem::StartWeighing()
{
    _state = ItemState::Measureing;
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->SetGravityScale(WEIGHED_GRAVITY_SCALE);
    // Made solid so that it can rest on the tray; a trigger would pass through it.
    if (engine::Collider2D* collider = GetCollider2D())
        collider->SetIsTrigger(false);
    // Left on, the snap would keep pulling the item back to its emitter, against the tray.
    if (positionSnap)
        positionSnap->SetEnabled(false);
    if (dragable)
        dragable->thresholdDistance = 0.0f;
}

void VyxHakariItem::ReleaseWeighed()
{
    if (_inGravityArea)
    {
        if (hakariTray)
            hakariTray->CheckFire();
    }
    else
        SendOffStage();
}

void VyxHakariItem::SendOffStage()
{
    VyxPositionSnap* snap = positionSnap.Get();
    if (!snap)
        return;
    const glm::vec2 at(GetTransform().Position());
    // An item at (3, 4) is 5 from the origin, so its direction is (0.6, 0.8) and its target (12,
    // 16). At the origin there is no direction, and the guard keeps NaN out of the target.
    snap->tgtPos = glm::length(at) < AT_ORIGIN ? glm::vec2(0.0f) : glm::normalize(at) * OFF_STAGE_DISTANCE;
    // Cleared before the snap is switched on again, or it could count as already arrived and not
    // move.
    snap->hasSnapped = false;
    snap->SetEnabled(true);
}

void VyxHakariItem::PlayEatAction()
{
    // Dragging and both snaps go off before the easers start, since they would fight them over
    // position and scale.
    if (dragable)
        dragable->SetEnabled(false);
    if (positionSnap)
        positionSnap->SetEnabled(false);
    if (scaleSnap)
        scaleSnap->SetEnabled(false);
    if (easerMove)
        easerMove->EaseMove();
    if (easerScale)
        easerScale->EaseScale();
    if (easerAlpha)
        easerAlpha->EaseAlpha();
    // The delay leaves the easers one second to play before the object goes.
    engine::Destroy(GetGameObject(), EAT_SECONDS);
}
