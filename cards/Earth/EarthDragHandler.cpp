/*
 * Turns the globe by finger and keeps count of how far it has gone. Touch events only store the
 * finger; FixedUpdate does the dragging while the globe is held, then adds up the rotation and
 * picks the satellite. Once it is released, Update slows the spin each frame and, after a wait,
 * pushes it again. dragSpeed links the two phases, since a fling turns it into angular velocity.
 */
#include "cards/Earth/EarthDragHandler.h"

#include "cards/Earth/EarthSphere.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <cmath>

ENGINE_DEFINE_TYPE(EarthDragHandler)

void EarthDragHandler::Describe(engine::TypeBuilder<EarthDragHandler>& type)
{
    type.Field("angularDrag", &EarthDragHandler::angularDrag)
        .Field("dragArea", &EarthDragHandler::dragArea)
        .Field("earthModel", &EarthDragHandler::earthModel)
        .Field("dragRate", &EarthDragHandler::dragRate)
        .Field("dragSpeed", &EarthDragHandler::dragSpeed)
        .Field("isDraging", &EarthDragHandler::isDraging)
        .Field("elapsedTime", &EarthDragHandler::elapsedTime)
        .Field("waitInterval", &EarthDragHandler::waitInterval)
        .Field("satelliteAOS", &EarthDragHandler::satelliteAOS)
        .Field("totalRot", &EarthDragHandler::totalRot)
        .Operation("ReleaseUpdate", &EarthDragHandler::ReleaseUpdate)
        .Operation("UpdateSatellite", &EarthDragHandler::UpdateSatellite);
}

int EarthDragHandler::SatelliteIndex(float totalRot)
{
    // The sign is dropped, so both directions count alike. The starting 180 gives n = 1 and no
    // satellite; 400 gives n = 2 and slot 1, 1500 gives n = 5 and slot 2, 2600 gives n = 8 and
    // slot 0.
    const int n = static_cast<int>(std::ceil(std::fabs(totalRot / 360.0f)));
    return n % 3 == 2 ? ((n + 1) / 3) % 3 : NO_SATELLITE;
}

float EarthDragHandler::GlobeY() const
{
    const engine::Rigidbody3D* globe = earthModel.Get();
    return globe ? EarthSphere::Wrap360(globe->GetTransform().EulerAngles().y) : 0.0f;
}

void EarthDragHandler::Start()
{
    // Without this the first step would count the globe's initial angle as a turn.
    prevRot = GlobeY();
}

void EarthDragHandler::OnTouchBegan(engine::PointerEventData& e)
{
    eventData = &e;
}

void EarthDragHandler::OnTouchMove(engine::PointerEventData& e)
{
    eventData = &e;
}

void EarthDragHandler::OnTouchEnd(engine::PointerEventData&)
{
    // The event belongs to the caller, so the pointer is dropped when the touch ends.
    eventData = nullptr;
    Fling();
    isDraging = false;
}

void EarthDragHandler::Fling()
{
    if (engine::Rigidbody3D* globe = earthModel.Get())
        globe->SetAngularVelocity({0.0f, FlingVelocity(dragSpeed), 0.0f});
}

void EarthDragHandler::FixedUpdate()
{
    if (IsGrabbed() && eventData)
        DragUpdate();
    // Runs after the drag so that this step's turn is counted before the satellite is chosen, and
    // runs without a finger too, so free spin counts as well.
    CountRotation();
    UpdateSatellite();
}

void EarthDragHandler::CountRotation()
{
    const float y = GlobeY();
    // Wrapped, so that going from 350 to 10 degrees counts as 20 and not -340. This holds while a
    // step turns the globe by less than half a turn.
    totalRot += EarthSphere::Wrap180(y - prevRot);
    prevRot = y;
}

bool EarthDragHandler::FingerInArea() const
{
    const engine::Rigidbody2D* area = dragArea.Get();
    if (!area || !eventData)
        return false;
    const glm::vec3 at = VyxExtendMethod::GetWorldPosition(eventData);
    for (const engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(glm::vec2(at)))
        if (collider->AttachedRigidbody() == area)
            return true;
    // A missing area or finger also counts as outside, which makes DragUpdate coast.
    return false;
}

void EarthDragHandler::DragUpdate()
{
    engine::Rigidbody3D* globe = earthModel.Get();
    if (!globe)
        return;
    const bool inside = FingerInArea();
    if (inside)
    {
        if (!isDraging)
        {
            isDraging = true;
            // Stops the spin left from before, which would otherwise add to the finger's turning.
            globe->SetAngularVelocity(glm::vec3(0.0f));
        }
        Turn();
        return;
    }
    if (isDraging)
    {
        isDraging = false;
        Fling();
    }
    // Also runs in the step that flings, so the fling is damped once right away.
    Coast();
}

void EarthDragHandler::Turn()
{
    // DragUpdate has checked the globe, and FingerInArea the finger, before this is called.
    engine::Transform& globe = earthModel->GetTransform();
    const float w = VyxExtendMethod::GetWorldDelta(eventData).x;
    glm::vec3 euler = globe.EulerAngles();
    euler.y += w * dragRate;
    globe.SetEulerAngles(euler);
    // A running average that evens out jerky movement: a steady 2 degrees a step gives 0.2, 0.38,
    // 0.542 and so on towards 2.
    dragSpeed = dragSpeed * SMOOTHING + w * dragRate * (1.0f - SMOOTHING);
    elapsedTime = 0.0f;
}

void EarthDragHandler::Coast()
{
    engine::Rigidbody3D& globe = *earthModel.Get();
    globe.SetAngularVelocity(globe.AngularVelocity() * angularDrag);
    // The inverse of FlingVelocity, so letting go outside the area flings the globe at the speed
    // it already has.
    dragSpeed = globe.AngularVelocity().y / FLING_UNITS;
    elapsedTime = 0.0f;
}

void EarthDragHandler::Update()
{
    if (!IsGrabbed())
        ReleaseUpdate();
}

void EarthDragHandler::ReleaseUpdate()
{
    engine::Rigidbody3D* globe = earthModel.Get();
    if (!globe)
        return;
    // At the default 0.97 the speed halves in about 23 frames.
    globe->SetAngularVelocity(globe->AngularVelocity() * angularDrag);
    elapsedTime += engine::Time::deltaTime();
    // Pushes on every frame from then on, against the damping above, until a drag resets the
    // timer.
    if (elapsedTime > waitInterval)
        globe->AddTorque(glm::vec3(IDLE_TORQUE));
}

void EarthDragHandler::UpdateSatellite()
{
    ActiveObjectSelector* satellites = satelliteAOS.Get();
    if (!satellites)
        return;
    const int index = SatelliteIndex(totalRot);
    // Selects only on a change, though this runs every physics step; NO_SATELLITE is passed on
    // like any other index.
    if (index != satellites->CurObjIndex())
        satellites->SelectObjectByIndex(index);
}
