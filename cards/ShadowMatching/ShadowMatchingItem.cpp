/*
 * Snaps a dragged silhouette onto an attach point when it is released near it, and takes it off
 * once it is pulled past a threshold. Awake caches the neighbouring components and registers with
 * the controller; OnTouchEnd leads to Attach and Update to Detach. These two set the same group of
 * properties in opposite directions and then raise an event, so a setting added to one needs its
 * counterpart in the other. The controller also calls Detach itself when another silhouette takes
 * the place.
 */
#include "cards/ShadowMatching/ShadowMatchingItem.h"

#include "cards/ShadowMatching/ShadowMatchingMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "touch/vyx/VyxDragableThreshold.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleSnap.h"
#include "touch/vyx/VyxSoundGeneral.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(ShadowMatchingItem)

void ShadowMatchingItem::Describe(engine::TypeBuilder<ShadowMatchingItem>& type)
{
    type.Field("shadowIndex", &ShadowMatchingItem::shadowIndex)
        .Field("shadowPosOffset", &ShadowMatchingItem::shadowPosOffset)
        .Field("attachTransform", &ShadowMatchingItem::attachTransform)
        .Field("scaleOnAttach", &ShadowMatchingItem::scaleOnAttach)
        .Field("dragThreshold", &ShadowMatchingItem::dragThreshold)
        .Field("snapThreshold", &ShadowMatchingItem::snapThreshold)
        .Operation("Attach", &ShadowMatchingItem::Attach)
        .Operation("Detach", &ShadowMatchingItem::Detach);
}

void ShadowMatchingItem::Awake()
{
    VyxBehaviour::Awake();
    rigidbody = GetComponent<engine::Rigidbody2D>();
    sortingGroup = GetComponent<engine::SortingGroup>();
    positionSnap = GetComponent<VyxPositionSnap>();
    scaleSnap = GetComponent<VyxScaleSnap>();
    scaleBegin = GetComponent<VyxScaleBegin>();
    dragableThreshold = GetComponent<VyxDragableThreshold>();
    soundGeneral = GetComponent<VyxSoundGeneral>();
    // The x scale stands for both axes, because SetScale writes one value to x and y; unequal
    // authored scales become equal after a detach.
    initialScale = GetTransform().LocalScale().x;
    if (const engine::SortingGroup* group = sortingGroup.Get())
        initialOrder = group->sortingOrder;
    if (ShadowMatchingMain* main = ShadowMatchingMain::Instance())
    {
        // An attach point authored on the item wins over the controller's.
        if (!attachTransform)
            attachTransform = main->attachTransform;
        main->SetEvent(*this);
    }
}

engine::Transform* ShadowMatchingItem::Picture() const
{
    const engine::Transform& own = GetTransform();
    return own.ChildCount() > 0 ? own.GetChild(0) : nullptr;
}

void ShadowMatchingItem::OnTouchBegan(engine::PointerEventData&) {}

void ShadowMatchingItem::OnTouchEnd(engine::PointerEventData&)
{
    const engine::Transform* point = attachTransform.Get();
    // Letting go of an item that is already on must not attach it again, or the answer would be
    // played a second time.
    if (isAttach || !point)
        return;
    // The distance is three-dimensional, so z counts: offsets of 1 in x and 2 in z make about
    // 2.24, which is outside the default 2.0.
    if (glm::distance(GetTransform().Position(), point->Position()) < snapThreshold)
        Attach();
}

void ShadowMatchingItem::Update()
{
    // The drag's threshold is the attached silhouette's grip: once the finger passes it, the silhouette follows.
    if (isAttach && dragableThreshold && dragableThreshold->thresholdOver)
        Detach();
}

void ShadowMatchingItem::Attach()
{
    if (engine::Rigidbody2D* body = rigidbody.Get())
        body->SetVelocity(glm::vec2(0.0f));
    // An item authored at order 5 is drawn at 4 while attached and at 5 again after Detach.
    SetOrder(initialOrder - 1);
    if (positionSnap)
        positionSnap->SetEnabled(false);
    if (const engine::Transform* point = attachTransform.Get())
    {
        // Transform and body both get the place, so the next physics step does not bring back the
        // body's old one.
        const glm::vec3 at = point->Position();
        GetTransform().SetPosition(at);
        if (engine::Rigidbody2D* body = rigidbody.Get())
            body->SetPosition(glm::vec2(at));
    }
    if (scaleSnap)
        scaleSnap->SetTgtScale(scaleOnAttach);
    if (scaleBegin)
        scaleBegin->defScale = scaleOnAttach + ATTACH_OVERSHOOT;
    // With scaleOnAttach 1.0 the item jumps to 1.1 while the scale snap's target is 1.0, which
    // leaves the spring 0.1 to take off.
    SetScale(scaleOnAttach + ATTACH_OVERSHOOT);
    if (engine::Transform* picture = Picture())
        picture->SetLocalPosition(glm::vec3(shadowPosOffset, 0.0f));
    if (dragableThreshold)
        dragableThreshold->thresholdDistance = dragThreshold;
    if (soundGeneral)
        soundGeneral->SetEnabled(false);
    // The flag is set before the event, so listeners already see the finished state.
    isAttach = true;
    onAttach.Invoke(*this);
}

void ShadowMatchingItem::Detach()
{
    SetOrder(initialOrder);
    if (positionSnap)
        positionSnap->SetEnabled(true);
    if (scaleSnap)
        scaleSnap->SetTgtScale(initialScale);
    if (scaleBegin)
        scaleBegin->defScale = initialScale + ATTACH_OVERSHOOT;
    // Coming off has no overshoot: with an initial scale of 0.8 the item is set to 0.8, and only
    // defScale becomes 0.9.
    SetScale(initialScale);
    // The offset belongs to the attached state alone, so the picture returns to the item's centre.
    if (engine::Transform* picture = Picture())
        picture->SetLocalPosition(glm::vec3(0.0f));
    if (dragableThreshold)
        dragableThreshold->thresholdDistance = 0.0f;
    if (soundGeneral)
        soundGeneral->SetEnabled(true);
    isAttach = false;
    onDetach.Invoke(*this);
}

void ShadowMatchingItem::SetOrder(int order)
{
    if (engine::SortingGroup* group = sortingGroup.Get())
        group->sortingOrder = order;
}

void ShadowMatchingItem::SetScale(float scale)
{
    engine::Transform& own = GetTransform();
    own.SetLocalScale({scale, scale, own.LocalScale().z});
}
