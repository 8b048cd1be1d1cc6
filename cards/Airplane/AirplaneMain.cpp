/*
 * Runs the cycle of aircraft, holding the current plane, its index and the state. ArrivedCenter
 * and ExitBody record the stages of a flight; NextPlane destroys the old plane and, through
 * ChangeState, advances the index, creates the next plane and sets the clouds and title to match.
 * ChangeTitle can also show the rocket picture, which lies outside the index cycle.
 */
#include "cards/Airplane/AirplaneMain.h"

#include "cards/Airplane/AirplaneBody.h"
#include "cards/Airplane/AirplaneCloud.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

ENGINE_DEFINE_TYPE(AirplaneMain)

void AirplaneMain::Describe(engine::TypeBuilder<AirplaneMain>& type)
{
    type.Field("type", &AirplaneMain::type)
        .Field("planeIndex", &AirplaneMain::planeIndex)
        .Field("state", &AirplaneMain::state)
        .Field("bodyList", &AirplaneMain::bodyList)
        .Field("titleAOS", &AirplaneMain::titleAOS)
        .Field("instPos", &AirplaneMain::instPos)
        .Field("cloudList", &AirplaneMain::cloudList)
        .Operation("ArrivedCenter", &AirplaneMain::ArrivedCenter)
        .Operation("ExitBody", &AirplaneMain::ExitBody);
}

void AirplaneMain::Awake()
{
    if (bodyList.size() != PLANE_COUNT)
        engine::Log::Error(GetGameObject().Path() + ": AirplaneMain needs " + std::to_string(PLANE_COUNT) +
                           " plane templates, not " + std::to_string(bodyList.size()));
}

void AirplaneMain::Start()
{
    type = AirplaneType::JET;
    // Set directly: ChangeState returns at once if the state is already ENTER, and from another
    // state it would advance past the first plane.
    state = AirplaneState::ENTER;
    MakeNewPlane();
}

void AirplaneMain::ChangeState(AirplaneState nextState)
{
    if (nextState == state)
        return;
    state = nextState;
    if (state != AirplaneState::ENTER)
        return;
    // Advanced before the calls below, which depend on it. After 3, (3 + 1) % 4 gives 0: the jet
    // again, with cloud factor 3.
    planeIndex = (planeIndex + 1) % PLANE_COUNT;
    MakeNewPlane();
    SetVelocity(CLOUD_FACTORS[static_cast<std::size_t>(planeIndex)]);
    ChangeTitle(false);
}

void AirplaneMain::MakeNewPlane()
{
    const std::size_t index = static_cast<std::size_t>(planeIndex);
    // A short list or an empty slot leaves no current plane. A negative index becomes huge in the
    // unsigned cast and is caught too.
    if (index >= bodyList.size() || !bodyList[index])
    {
        curBody = nullptr;
        return;
    }
    const glm::vec3 at = instPos ? instPos->Position() : GetTransform().Position();
    engine::GameObject& plane = engine::Instantiate(*bodyList[index], at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    curBody = plane.GetComponent<AirplaneBody>();
}

// The old plane is only marked here; it lives out the frame, so the rest of its own step still runs.
void AirplaneMain::NextPlane()
{
    if (AirplaneBody* body = curBody.Get())
        engine::Destroy(body->GetGameObject());
    // Needs ArrivedCenter or ExitBody to have moved the state off ENTER; otherwise ChangeState
    // returns and no new plane is made.
    ChangeState(AirplaneState::ENTER);
}

void AirplaneMain::SetVelocity(float vel)
{
    for (const engine::Ref<AirplaneCloud>& ref : cloudList)
        if (AirplaneCloud* cloud = ref.Get())
            cloud->SetVelFactor(vel);
}

void AirplaneMain::ChangeTitle(bool isRocket)
{
    ActiveObjectSelector* titles = titleAOS.Get();
    if (!titles)
        return;
    // Read before the selection changes curObj, so the new title takes over the old one's place.
    const engine::GameObject* old = titles->curObj.Get();
    const glm::vec3 at = old ? old->GetTransform().Position() : titles->GetTransform().Position();
    titles->SelectObjectByIndex(isRocket ? static_cast<int>(AirplaneType::ROCKET) : planeIndex);
    if (engine::GameObject* shown = titles->curObj.Get())
    {
        shown->GetTransform().SetPosition(at);
        shown->GetTransform().SetLocalScale(glm::vec3(TITLE_SCALE));
    }
}

void AirplaneMain::ArrivedCenter()
{
    state = AirplaneState::STAY;
}

void AirplaneMain::ExitBody()
{
    state = AirplaneState::EXIT;
}
