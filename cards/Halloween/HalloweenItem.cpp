/*
 * Switches a costume between two groups of settings, loose and worn. A release close to the Mofli
 * calls Attach; while the costume is worn, Update watches the drag component and calls Detach once
 * its threshold is passed. Both methods change draw order, position snap, scale, drag threshold
 * and sounds together, and update isAttach before raising their event, so listeners see the new
 * state. Detach returns to the scale and order recorded in Awake.
 */
#include "cards/Halloween/HalloweenItem.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragableThreshold.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleSnap.h"
#include "touch/vyx/VyxSoundGeneral.h"
#include "touch/vyx/VyxSoundLanguage.h"

#include <glm/geometric.hpp>

#include <string>

ENGINE_DEFINE_TYPE(HalloweenItem)

void HalloweenItem::Describe(engine::TypeBuilder<HalloweenItem>& type)
{
    type.Field("mofliTransform", &HalloweenItem::mofliTransform)
        .Field("scaleOnAttach", &HalloweenItem::scaleOnAttach)
        .Field("dragThreshold", &HalloweenItem::dragThreshold)
        .Field("snapThreshold", &HalloweenItem::snapThreshold)
        .Field("attachClip", &HalloweenItem::attachClip)
        .Operation("Attach", &HalloweenItem::Attach)
        .Operation("Detach", &HalloweenItem::Detach)
        .Operation("SetScale", &HalloweenItem::SetScale);
}

void HalloweenItem::Awake()
{
    VyxBehaviour::Awake();
    rigidbody.Reset(GetComponent<engine::Rigidbody2D>());
    sortingGroup.Reset(GetComponent<engine::SortingGroup>());
    positionSnap.Reset(GetComponent<VyxPositionSnap>());
    scaleSnap.Reset(GetComponent<VyxScaleSnap>());
    scaleBegin.Reset(GetComponent<VyxScaleBegin>());
    dragableThreshold.Reset(GetComponent<VyxDragableThreshold>());
    soundGeneral.Reset(GetComponent<VyxSoundGeneral>());
    soundClip.Reset(GetComponent<VyxSoundLanguage>());
    seqObjController.Reset(GetComponent<SequencialObjectController>());
    // Only x is read, so the costume is expected to be scaled evenly; SetScale writes one value to
    // all three axes.
    initialScale = GetTransform().LocalScale().x;
    if (const engine::SortingGroup* group = sortingGroup.Get())
        initialOrder = group->sortingOrder;
}

void HalloweenItem::SetScale(float scale, bool applyBegin)
{
    if (VyxScaleSnap* snap = scaleSnap.Get())
        snap->tgtScale = scale;
    // For scale 1 the snap aims at 1 and the pressed scale is 1.1. With applyBegin the transform
    // starts at 1.1, leaving 0.1 to settle; without it the costume is at 1 immediately.
    const float pressed = scale + PRESS_SCALE_GAIN;
    if (VyxScaleBegin* begin = scaleBegin.Get())
        begin->defScale = pressed;
    GetTransform().SetLocalScale(glm::vec3(applyBegin ? pressed : scale));
}

void HalloweenItem::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    if (isAttach)
        PlaySequence(SEQUENCE_PLAY);
}

void HalloweenItem::OnTouchEnd(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchEnd(eventData);
    // Stopped on every release, before a possible Attach, so a sequence started by the press does
    // not outlast it.
    PlaySequence(SEQUENCE_STOP);
    const engine::Transform* mofli = mofliTransform.Get();
    // The distance is in three dimensions, so a gap in z counts too. With a threshold of 2, an
    // offset of (1, 1, 0) is about 1.41 and attaches, while exactly 2 does not. Testing isAttach
    // keeps a worn costume from repeating the sound and event.
    if (!isAttach && mofli && glm::distance(GetTransform().Position(), mofli->Position()) < snapThreshold)
        Attach();
}

void HalloweenItem::Update()
{
    // Detach clears isAttach, so this fires once even if the threshold stays passed for many
    // frames.
    if (isAttach && dragableThreshold && dragableThreshold->thresholdOver)
        Detach();
}

void HalloweenItem::Attach()
{
    // Speed left over from the drag would carry the costume off the spot it is placed on below.
    if (engine::Rigidbody2D* body = rigidbody.Get())
        body->SetVelocity(glm::vec2(0.0f));
    // Counted from the recorded order, not the current one, so repeated calls do not sink it
    // further: 5 always gives 4.
    SetOrder(initialOrder - 1);
    // Otherwise the snap would pull the worn costume home.
    if (VyxPositionSnap* snap = positionSnap.Get())
        snap->SetEnabled(false);
    if (const engine::Transform* mofli = mofliTransform.Get())
        GetTransform().SetPosition(mofli->Position());
    SetScale(scaleOnAttach, true);
    // This distance is what holds the costume on: Update takes it off only when the drag component
    // reports it passed.
    if (VyxDragableThreshold* drag = dragableThreshold.Get())
        drag->thresholdDistance = dragThreshold;
    if (VyxSoundGeneral* general = soundGeneral.Get())
        general->SetEnabled(false);
    if (VyxSoundLanguage* spoken = soundClip.Get())
        spoken->SetEnabled(true);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(attachClip.GetCurClip());
    isAttach = true;
    // With HalloweenMain listening, the previously worn costume is detached inside this call.
    onAttach.Invoke(this);
}

void HalloweenItem::Detach()
{
    PlaySequence(SEQUENCE_STOP);
    SetOrder(initialOrder);
    if (VyxPositionSnap* snap = positionSnap.Get())
    {
        // A costume worn without a press never cleared its arrival: it must still spring home.
        snap->hasSnapped = false;
        snap->SetEnabled(true);
    }
    // The plain scale is applied at once, without the press gain, even though a finger is usually
    // still dragging the costume.
    SetScale(initialScale, false);
    // Off the Mofli a costume follows the finger at once.
    if (VyxDragableThreshold* drag = dragableThreshold.Get())
        drag->thresholdDistance = 0.0f;
    if (VyxSoundGeneral* general = soundGeneral.Get())
        general->SetEnabled(true);
    if (VyxSoundLanguage* spoken = soundClip.Get())
        spoken->SetEnabled(false);
    isAttach = false;
    onDetach.Invoke(this);
}

void HalloweenItem::PlaySequence(const char* name)
{
    if (SequencialObjectController* frames = seqObjController.Get())
        frames->PlaySequence(std::string(name));
}

void HalloweenItem::SetOrder(int order)
{
    if (engine::SortingGroup* group = sortingGroup.Get())
        group->sortingOrder = order;
}
