/*
 * Holds the bus's area and driving state and passes each change on to the scene's observers;
 * BusBody is itself an observer of the driving state. A touch sets RUN, and letting go picks STOP
 * or STOP_AND_WILL_OPEN from how near the area's scenery stands at that moment. Update then waits
 * for a scenery layer to come to rest before it turns STOP_AND_WILL_OPEN into OPEN.
 */
#include "cards/Bus/BusBody.h"

#include "cards/Bus/BusObject.h"
#include "cards/Bus/BusObjectRoot.h"
#include "cards/Bus/BusSound.h"
#include "cards/Bus/IBusOnChangePositionState.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/sequence/SequencialObjectController.h"

#include <cmath>
#include <limits>

ENGINE_DEFINE_TYPE(BusBody)

void BusBody::Describe(engine::TypeBuilder<BusBody>& type)
{
    type.Field("busStopRoot", &BusBody::busStopRoot)
        .Field("curPositionState", &BusBody::curPositionState)
        .Field("curBodyState", &BusBody::curBodyState)
        .Field("tires", &BusBody::tires)
        .Field("sound", &BusBody::sound);
}

void BusBody::ChangePositionState(BusPositionState state)
{
    // Stored before the observers are told, so one that reads curPositionState in its callback
    // sees the new area. Setting the same state again notifies them again.
    curPositionState = state;
    for (IBusOnChangePositionState* observer : InterfaceHelper::FindObjects<IBusOnChangePositionState>())
        observer->OnChangePositionState(state);
}

void BusBody::ChangeBodyState(BusBodyState state)
{
    curBodyState = state;
    for (IBusOnChangeBodyState* observer : InterfaceHelper::FindObjects<IBusOnChangeBodyState>())
        observer->OnChangeBodyState(state);
}

std::vector<BusObject*> BusBody::CurrentAreaObjects()
{
    // Backdrops are scenery too: each stands at its own stop's x.
    std::vector<BusObject*> found;
    // busObjects is refilled with all the scenery found, while only the current area's pieces are
    // returned.
    busObjects.clear();
    for (BusObject* object : engine::FindObjectsOfType<BusObject>())
    {
        busObjects.emplace_back(object);
        if (object->relatedPosition == curPositionState)
            found.push_back(object);
    }
    return found;
}

// Both sides of world x 0 count: a stop at -9.5 opens the door, one at 10 does not.
bool BusBody::WillOpen()
{
    for (BusObject* object : CurrentAreaObjects())
        if (std::abs(object->GetTransform().Position().x) < STOP_NEAR_X)
            return true;
    return false;
}

bool BusBody::IsLeftFromObject()
{
    for (BusObject* object : CurrentAreaObjects())
        if (object->GetTransform().Position().x < 0.0f)
            return true;
    return false;
}

void BusBody::Release()
{
    ChangeBodyState(WillOpen() ? BusBodyState::STOP_AND_WILL_OPEN : BusBodyState::STOP);
}

void BusBody::Start()
{
    // The area is set first because Release looks up scenery by curPositionState.
    ChangePositionState(BusPositionState::FUJI);
    ChangeBodyState(BusBodyState::STOP);
    Release();
}

void BusBody::Update()
{
    if (busStopRoot)
    {
        const float x = busStopRoot->GetTransform().Position().x;
        for (const engine::Ref<engine::SpriteRenderer>& tire : tires)
        {
            if (!tire)
                continue;
            // One turn covers the circumference: with radius 0.5, x = 1.57 gives about 180
            // degrees. The angle is worked out from the position, so no rounding error builds up
            // over the frames. A radius of zero would divide by zero and is skipped.
            const float radius = tire->GetBounds().extents.x;
            if (radius > 0.0f)
                tire->GetTransform().SetEulerAngles({0.0f, 0.0f, x / (2.0f * PI * radius) * 360.0f});
        }
    }
    if (curBodyState != BusBodyState::STOP_AND_WILL_OPEN)
        return;
    if (roots.empty())
        for (BusObjectRoot* root : engine::FindObjectsOfType<BusObjectRoot>())
            roots.emplace_back(root);
    // One layer at rest is enough. BusObjectRoot clamps its falling speed to exactly 0, which
    // meets this test.
    for (const engine::Ref<BusObjectRoot>& root : roots)
        if (root && root->curVel <= std::numeric_limits<float>::denorm_min())
        {
            ChangeBodyState(BusBodyState::OPEN);
            return;
        }
}

void BusBody::OnChangeBodyState(BusBodyState state)
{
    if (!sequencialObjectController)
        sequencialObjectController = GetComponent<SequencialObjectController>();
    if (!sequencialObjectController)
        return;
    if (state == BusBodyState::RUN)
        sequencialObjectController->PlayCurrentSequence();
    else
        sequencialObjectController->PauseSequence(true);
}

void BusBody::OnTouchBegan(engine::PointerEventData& eventData)
{
    ChangeBodyState(BusBodyState::RUN);
    VyxBehaviour::OnTouchBegan(eventData);
}

void BusBody::OnTouchEnd(engine::PointerEventData& eventData)
{
    Release();
    VyxBehaviour::OnTouchEnd(eventData);
}
