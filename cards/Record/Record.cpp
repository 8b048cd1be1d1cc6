/*
 * Moves a record between rack and turntable. A touch on the set record takes it off through
 * RecordMain::SetRecord, and a release near the turntable spot puts it on the same way. The state
 * decides which part is seen, the sleeve or the disc, and while it is Set, Update keeps the record
 * on the spot.
 */
#include "cards/Record/Record.h"

#include "cards/Record/RecordBig.h"
#include "cards/Record/RecordMain.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(Record)

void Record::Describe(engine::TypeBuilder<Record>& type)
{
    type.Field("big", &Record::big)
        .Field("playRecordRoot", &Record::playRecordRoot)
        .Field("recordRoot", &Record::recordRoot);
}

// Taken at creation as well: the controller sets the default record in its first-frame call, which may come first.
void Record::Awake()
{
    VyxBehaviour::Awake();
    sRenderer = GetComponent<engine::SpriteRenderer>();
}

void Record::Start()
{
    if (VyxPositionSnap* snap = GetComponent<VyxPositionSnap>(); snap && recordRoot)
        snap->tgtPos = glm::vec2(recordRoot->GetTransform().Position());
    sRenderer = GetComponent<engine::SpriteRenderer>();
}

void Record::ChangeState(State state)
{
    currentState = state;
    const bool set = state == State::Set;
    if (RecordBig* disc = big.Get())
    {
        disc->GetGameObject().SetActive(set);
        if (set)
            disc->GetTransform().SetLocalScale(glm::vec3(SET_SCALE));
    }
    if (engine::SpriteRenderer* sleeve = sRenderer.Get())
        sleeve->SetEnabled(!set);
}

// Moves in x and y and keeps the record's own z. The rigid body gets the same position and loses
// its speed, so that motion left from a drag does not carry the record away again.
void Record::MoveTo(const engine::GameObject& place)
{
    const glm::vec3 at = place.GetTransform().Position();
    GetTransform().SetPosition(glm::vec3(glm::vec2(at), GetTransform().Position().z));
    if (engine::Rigidbody2D* body = GetRigidbody2D())
    {
        body->SetPosition(glm::vec2(at));
        body->SetVelocity(glm::vec2(0.0f));
    }
}

void Record::ForceResetRecord()
{
    ChangeState(State::Release);
    if (const engine::GameObject* home = recordRoot.Get())
        MoveTo(*home);
}

void Record::Update()
{
    if (currentState == State::Set && playRecordRoot)
        MoveTo(*playRecordRoot);
}

void Record::OnTouchBegan(engine::PointerEventData& eventData)
{
    RecordMain* main = RecordMain::Instance.Get();
    if (main && main->CurrentRecord.Get() == this)
    {
        // Passing null releases this record without sending it home, so it stays under the finger.
        main->SetRecord(nullptr);
        ChangeState(State::Release);
    }
    VyxBehaviour::OnTouchBegan(eventData);
}

void Record::OnTouchEnd(engine::PointerEventData& eventData)
{
    const engine::GameObject* spot = playRecordRoot.Get();
    // Only x and y count, and the limit itself is outside: with the spot at (0, 0), a drop at (1,
    // 1) is about 1.41 away and sets the record, while one at (1.8, 0) does not.
    if (spot &&
        glm::distance(glm::vec2(GetTransform().Position()), glm::vec2(spot->GetTransform().Position())) < SET_DISTANCE)
    {
        MoveTo(*spot);
        ChangeState(State::Set);
        if (RecordMain* main = RecordMain::Instance.Get())
            main->SetRecord(this);
    }
    VyxBehaviour::OnTouchEnd(eventData);
}
