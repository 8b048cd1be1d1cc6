/*
 * Turns the wheel assembly and the wheel itself after the finger's angle about each centre.
 * OnTouchBegan takes the present rotations and angles as the start, OnTouchMove keeps the event,
 * and Update adds each frame's angle step to the targets and eases toward them.
 */
#include "cards/Balloon/BalloonWheelDraggable.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <cmath>

ENGINE_DEFINE_TYPE(BalloonWheelDraggable)

void BalloonWheelDraggable::Describe(engine::TypeBuilder<BalloonWheelDraggable>&) {}

void BalloonWheelDraggable::InitDrag()
{
    root = engine::FindObjectOfType<BalloonWheelRoot>();
    if (root)
        center = root->GetTransform().Position();
    tgtRotRoot = 0.0f;
    defRot = GetTransform().EulerAngles();
}

// Brings an angle difference into -PI to PI, so crossing the seam of atan2 counts as a small step:
// from 3.1 to -3.1 the raw -6.2 becomes about 0.083.
float BalloonWheelDraggable::Wrap(float radians)
{
    while (radians > PI)
        radians -= 2.0f * PI;
    while (radians < -PI)
        radians += 2.0f * PI;
    return radians;
}

float BalloonWheelDraggable::CalcTgtRad()
{
    return Wrap(curAtanRoot - prevAtanRoot);
}

float BalloonWheelDraggable::CalcTgtRadThis()
{
    return Wrap(curAtanThis - prevAtanThis);
}

float BalloonWheelDraggable::AngleAbout(glm::vec3 point) const
{
    const glm::vec3 finger = VyxExtendMethod::GetWorldPosition(eventData);
    return std::atan2(finger.y - point.y, finger.x - point.x);
}

void BalloonWheelDraggable::OnTouchBegan(engine::PointerEventData& e)
{
    // The event is kept by pointer and read in Update, so it must stay alive until OnTouchEnd or
    // OnDisable clears it.
    eventData = &e;
    tgtRotRoot = curRotRoot = root ? root->GetTransform().EulerAngles().z : 0.0f;
    tgtRotThis = curRotThis = GetTransform().EulerAngles().z;
    prevAtanRoot = curAtanRoot = AngleAbout(root ? root->GetTransform().Position() : center);
    prevAtanThis = curAtanThis = AngleAbout(GetTransform().Position());
}

void BalloonWheelDraggable::OnTouchMove(engine::PointerEventData& e)
{
    eventData = &e;
}

void BalloonWheelDraggable::OnTouchEnd(engine::PointerEventData&)
{
    eventData = nullptr;
}

void BalloonWheelDraggable::Update()
{
    if (!eventData)
    {
        // With no finger down the wheel is held at the rotation it last had, whatever its
        // surroundings do.
        GetTransform().SetEulerAngles(defRot);
        return;
    }
    curAtanRoot = AngleAbout(root ? root->GetTransform().Position() : center);
    curAtanThis = AngleAbout(GetTransform().Position());
    // The steps add up past 360 degrees, so after more than one turn the easing still runs in the
    // finger's direction.
    tgtRotRoot += CalcTgtRad() * RAD_TO_DEG;
    tgtRotThis += CalcTgtRadThis() * RAD_TO_DEG;
    curRotRoot += (tgtRotRoot - curRotRoot) / 10.0f;
    curRotThis += (tgtRotThis - curRotThis) / 10.0f;
    if (root)
        root->GetTransform().SetEulerAngles({0.0f, 0.0f, curRotRoot});
    GetTransform().SetEulerAngles({0.0f, 0.0f, curRotThis});
    prevAtanRoot = curAtanRoot;
    prevAtanThis = curAtanThis;
    defRot = GetTransform().EulerAngles();
}
