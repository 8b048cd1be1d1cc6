/*
 * Runs a passenger as a state machine. ChangePassengerState is where a state is entered, and it
 * sets parent, position, facing and pose together. Touches, the walk in Update and the line test
 * in CheckPassengerState decide which state comes next. The bus's notices start the walk to the
 * stop line when the passenger's area is reached and switch riders off while the door is shut.
 */
#include "cards/Bus/BusPassenger.h"

#include "cards/Bus/BusBody.h"
#include "cards/Bus/BusDoor.h"
#include "cards/Bus/BusObject.h"
#include "cards/Bus/BusSound.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SpriteActivator.h"

ENGINE_DEFINE_TYPE(BusPassenger)

float BusPassenger::offScreenX = 13.0f;

void BusPassenger::Describe(engine::TypeBuilder<BusPassenger>& type)
{
    type.Field("Velocity", &BusPassenger::Velocity)
        .Field("sound", &BusPassenger::sound)
        .Field("body", &BusPassenger::body)
        .Field("busStop", &BusPassenger::busStop)
        .Field("curPassengerState", &BusPassenger::curPassengerState)
        .Field("willRun", &BusPassenger::willRun)
        .Field("onBusPos", &BusPassenger::onBusPos)
        .Field("stopPosX", &BusPassenger::stopPosX)
        .Field("positionGettedOn", &BusPassenger::positionGettedOn);
}

BusBody* BusPassenger::Body()
{
    if (!body)
        body = engine::FindObjectOfType<BusBody>();
    return body.Get();
}

void BusPassenger::ChangePassengerState(BusPassengerState state)
{
    curPassengerState = state;
    if (!activeObjectSelector)
        activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (!sound)
        sound = engine::FindObjectOfType<BusSound>();
    engine::Transform& transform = GetTransform();
    // Read before any reparenting, so the cases below can keep the world x and z and change only
    // the height to that of the stop. Without a stop the passenger keeps its own height and gets
    // no parent.
    const glm::vec3 p = transform.Position();
    engine::Transform* stop = busStop ? &busStop->GetTransform() : nullptr;
    const float groundY = stop ? stop->Position().y : p.y;
    glm::vec3 scale{1.0f, 1.0f, 0.0f};
    int pose = POSE_WAIT;
    switch (state)
    {
    case BusPassengerState::WAIT:
        transform.SetParent(stop, true);
        transform.SetPosition({p.x, groundY, p.z});
        // Forgets the boarding area, so the next release counts as a passenger who has not ridden
        // yet.
        positionGettedOn = BusPositionState::NULL_STATE;
        break;
    case BusPassengerState::ON_GRABBED:
        // Freed from stop or bus, so neither carries it along while the finger holds it.
        // positionGettedOn is kept for OnTouchEnd to compare.
        transform.SetParent(nullptr, true);
        break;
    case BusPassengerState::RUN:
        transform.SetParent(stop, true);
        transform.SetPosition({p.x, groundY, p.z});
        pose = POSE_WALK;
        break;
    case BusPassengerState::BACK:
        scale.x = -1.0f;
        transform.SetParent(stop, true);
        transform.SetPosition({p.x, groundY, p.z});
        pose = POSE_WALK;
        // Otherwise the passenger would set off for the line again as soon as it is back to WAIT.
        willRun = false;
        break;
    case BusPassengerState::ON_BUS:
        if (BusBody* bus = Body())
        {
            positionGettedOn = bus->curPositionState;
            transform.SetParent(&bus->GetTransform(), true);
        }
        // A world position, set after the parent, so the rider lands on the same spot of the
        // screen and then moves with the bus.
        transform.SetPosition({onBusPos, 0.0f});
        pose = POSE_ON_BUS;
        if (sound)
            sound->Arigato();
        break;
    }
    transform.SetLocalScale(scale);
    // The finger's pull leaves the body moving: whoever is let go stands where the table puts it.
    if (state != BusPassengerState::ON_GRABBED)
        if (auto* rigidbody = GetComponent<engine::Rigidbody2D>())
            rigidbody->SetVelocity({0.0f, 0.0f});
    if (activeObjectSelector)
        activeObjectSelector->SelectObjectByIndex(pose);
}

void BusPassenger::CheckPassengerState()
{
    // These states end by a touch or by walking off screen, not by the stop line.
    if (curPassengerState == BusPassengerState::ON_GRABBED || curPassengerState == BusPassengerState::BACK ||
        curPassengerState == BusPassengerState::ON_BUS)
        return;
    BusPassengerState wanted = curPassengerState;
    // With stopPosX 0, a passenger with willRun set walks at x 0.1 and waits at -0.1. willRun
    // stays set on arrival, so one that the scenery carries back to the right of the line walks
    // again.
    if (GetTransform().Position().x <= stopPosX)
        wanted = BusPassengerState::WAIT;
    else if (willRun)
        wanted = BusPassengerState::RUN;
    // Entering a state sets up parent, position and pose anew, so it is done only on a real
    // change.
    if (wanted != curPassengerState)
        ChangePassengerState(wanted);
}

void BusPassenger::Update()
{
    CheckPassengerState();
    engine::Transform& transform = GetTransform();
    if (curPassengerState == BusPassengerState::BACK)
    {
        // Velocity is negative by default, so subtracting -0.2 moves the passenger 0.2 to the
        // right, against the RUN direction.
        transform.SetLocalPosition(transform.LocalPosition() - glm::vec3(Velocity, 0.0f, 0.0f));
        if (transform.Position().x > offScreenX)
        {
            ChangePassengerState(BusPassengerState::WAIT);
            // The parent is the stop by now, so local zero is the stop's own place.
            transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    }
    else if (curPassengerState == BusPassengerState::RUN)
        transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(Velocity, 0.0f, 0.0f));
}

// Tests the passenger's own position, not the finger's, and needs the BusDoor on the same object
// as the collider.
bool BusPassenger::OverDoor() const
{
    const glm::vec3 p = GetTransform().Position();
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({p.x, p.y}))
        if (collider && collider->GetComponent<BusDoor>())
            return true;
    return false;
}

void BusPassenger::OnTouchBegan(engine::PointerEventData& eventData)
{
    // A passenger walking off can't be picked up until it waits again.
    if (curPassengerState == BusPassengerState::BACK)
        return;
    ChangePassengerState(BusPassengerState::ON_GRABBED);
    VyxBehaviour::OnTouchBegan(eventData);
}

void BusPassenger::OnTouchEnd(engine::PointerEventData& eventData)
{
    BusBody* bus = Body();
    const BusPositionState area = bus ? bus->curPositionState : BusPositionState::NULL_STATE;
    // Someone who boarded in FUJI and is let go in HANA walks off, even over the open door. Let go
    // in FUJI, or never having boarded, the passenger rides if dropped on the open door and waits
    // otherwise.
    if (positionGettedOn == area || positionGettedOn == BusPositionState::NULL_STATE)
        ChangePassengerState(bus && bus->curBodyState == BusBodyState::OPEN && OverDoor() ? BusPassengerState::ON_BUS
                                                                                          : BusPassengerState::WAIT);
    else
        ChangePassengerState(BusPassengerState::BACK);
    VyxBehaviour::OnTouchEnd(eventData);
}

void BusPassenger::OnChangePositionState(BusPositionState state)
{
    if (!busStop || state != busStop->relatedPosition || curPassengerState == BusPassengerState::ON_GRABBED ||
        curPassengerState == BusPassengerState::ON_BUS)
        return;
    // Placed one unit to the right of the stop; the next CheckPassengerState turns willRun into
    // RUN if that is still right of the line.
    GetTransform().SetPosition(busStop->GetTransform().Position() + glm::vec3(1.0f, 0.0f, 0.0f));
    willRun = true;
}

void BusPassenger::OnChangeBodyState(BusBodyState state)
{
    // Only riders are affected: they are switched on while the door is open and off in the other
    // states.
    SpriteActivator::SetActiveVyx(&GetGameObject(),
                                  state == BusBodyState::OPEN || curPassengerState != BusPassengerState::ON_BUS);
}
