/*
 * Puts a pair on at release and takes it off at the next press. The release asks
 * MeganeMain::CheckChange, and if accepted the icon hides, stops its spring and moves to the seat,
 * where it can be pressed again.
 */
#include "cards/Megane/MeganeIcon.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(MeganeIcon)

void MeganeIcon::Describe(engine::TypeBuilder<MeganeIcon>& type)
{
    type.Field("tgtState", &MeganeIcon::tgtState)
        .Field("selectedPos", &MeganeIcon::selectedPos)
        .Field("selectedScale", &MeganeIcon::selectedScale)
        .Field("isSelected", &MeganeIcon::isSelected);
}

void MeganeIcon::Start()
{
    main = engine::FindObjectOfType<MeganeMain>();
    body = GetComponent<engine::Rigidbody2D>();
    positionSnap = GetComponent<VyxPositionSnap>();
    scaleSnap = GetComponent<VyxScaleSnap>();
}

void MeganeIcon::Show(bool shown)
{
    // A pair is drawn from several pictures; all of them go with it.
    for (engine::SpriteRenderer* sprite : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetEnabled(shown);
}

// Also called by MeganeMain when another pair takes the seat, so it leaves the face alone; the
// caller changes that.
void MeganeIcon::Reactivate()
{
    if (positionSnap)
        positionSnap->SetEnabled(true);
    Show(true);
    isSelected = false;
    if (scaleSnap)
        scaleSnap->SetTgtScale(1.0f);
}

void MeganeIcon::OnTouchBegan(engine::PointerEventData&)
{
    // Must be read before Reactivate clears isSelected.
    _takenOff = isSelected;
    if (!isSelected)
        return;
    Reactivate();
    if (main)
        main->RemoveMegane();
}

void MeganeIcon::OnTouchEnd(engine::PointerEventData&)
{
    if (_takenOff)
    {
        _takenOff = false;
        return;
    }
    // More than a question: when it returns true, the face has already changed and the pair worn
    // before has been sent back.
    if (!main || !main->CheckChange(*this))
        return;
    // Left on, the spring would pull the icon away from the seat.
    if (positionSnap)
        positionSnap->SetEnabled(false);
    Show(false);
    isSelected = true;
    if (scaleSnap)
        scaleSnap->SetTgtScale(selectedScale);
    GetTransform().SetPosition(glm::vec3(selectedPos, 0.0f));
    if (engine::Rigidbody2D* rigid = body.Get())
    {
        // The body moves along with the transform, and its speed is cleared so that the drag does
        // not carry it on.
        rigid->SetPosition(selectedPos);
        rigid->SetVelocity(glm::vec2(0.0f));
    }
}
