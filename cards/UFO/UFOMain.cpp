/*
 * Drives the game's phases and does the ring arithmetic the other parts share. ChangeState stores
 * the phase and tells the observers at once, this object among them, whose own OnChangeState
 * restarts the clock. Update uses that clock to leave CATCH_SUCCESS and END, and leaves START when
 * the content is at rest. The other phases are requested by the saucer, the characters and
 * touches.
 */
#include "cards/UFO/UFOMain.h"

#include "cards/UFO/UFOBody.h"
#include "cards/UFO/UFOCharactrer.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "touch/content/ContentManager.h"

#include <cmath>
#include <string>

ENGINE_DEFINE_TYPE(UFOMain)

void UFOMain::Describe(engine::TypeBuilder<UFOMain>& type)
{
    type.Field("curState", &UFOMain::curState)
        .Field("elapsedSeconds", &UFOMain::elapsedSeconds)
        .Operation("ChangeState", &UFOMain::ChangeState);
}

UFOMain* UFOMain::Find(engine::Ref<UFOMain>& cache)
{
    if (!cache)
        cache = engine::FindObjectOfType<UFOMain>();
    return cache.Get();
}

UFOBody* UFOMain::Find(engine::Ref<UFOBody>& cache)
{
    if (!cache)
        cache = engine::FindObjectOfType<UFOBody>();
    return cache.Get();
}

UFOBody* UFOMain::Body()
{
    return Find(_body);
}

const std::vector<engine::Ref<UFOCharactrer>>& UFOMain::Charactrers()
{
    if (!_charactrersFound)
    {
        // The search runs once, even if it finds nothing; characters created later are not in the
        // list.
        _charactrersFound = true;
        for (UFOCharactrer* character : engine::FindObjectsOfType<UFOCharactrer>())
            _charactrers.emplace_back(*character);
    }
    return _charactrers;
}

void UFOMain::ChangeState(UFOState nextState)
{
    engine::Log::Info(std::string("UFOMain:ChangeState:") + engine::EnumToString(nextState));
    const UFOState previous = curState;
    // Stored before the broadcast, because observers read curState and may call ChangeState again
    // from inside it. The outer broadcast then goes on with its older phase.
    curState = nextState;
    for (IUFOOnChangeState* observer : InterfaceHelper::FindObjects<IUFOOnChangeState>(false))
        observer->OnChangeState(previous, nextState);
}

float UFOMain::CalculatePosition(float curPos)
{
    const UFOBody* body = Body();
    const float d = curPos - (body ? body->curPos : 0.0f);
    // The offset is folded into -15 to 15, the shorter way round. An offset of 20 gives fmod(35,
    // 30) - 15 = -10, and -20 mirrors to 10.
    const float half = RING_LENGTH / 2.0f;
    if (d > half)
        return std::fmod(std::abs(d) + half, RING_LENGTH) - half;
    if (d < -half)
        return -(std::fmod(std::abs(d) + half, RING_LENGTH) - half);
    return d;
}

float UFOMain::CalculateDistance(float pos1, float pos2)
{
    // This is the shorter way round when one of the positions is the saucer's, as that one folds
    // to 0.
    return std::abs(CalculatePosition(pos1) - CalculatePosition(pos2));
}

bool UFOMain::CalculateIsDiretctionRight(float pos1, float pos2)
{
    return CalculatePosition(pos1) - CalculatePosition(pos2) > 0.0f;
}

bool UFOMain::CheckSucceedingCatch(float tgtPos)
{
    const UFOBody* body = Body();
    return CalculateDistance(body ? body->curPos : 0.0f, tgtPos) < CATCH_SUCCEED_DISTANCE;
}

void UFOMain::OnChangeState(UFOState, UFOState)
{
    // The clock restarts at the current frame's time rather than at 0.
    elapsedSeconds = engine::Time::deltaTime();
}

void UFOMain::Update()
{
    elapsedSeconds += engine::Time::deltaTime();
    if (curState == UFOState::CATCH_SUCCESS && elapsedSeconds > CATCH_SUCCEED_SECONDS)
    {
        bool anyEscaping = false;
        for (const auto& character : Charactrers())
            if (character && character->curCharacterState == UFOCharacterState::ESCAPE)
                anyEscaping = true;
        // With nobody left to catch the round ends. The change resets the clock, so the END test
        // below starts a fresh count.
        ChangeState(anyEscaping ? UFOState::STOP : UFOState::END);
    }
    if (curState == UFOState::END && elapsedSeconds > END_TO_START_SECONDS)
        ChangeState(UFOState::START);
    if (curState == UFOState::START)
    {
        const ContentManager* content = ContentManager::Instance();
        // START holds while the content is moving; without a manager it passes at once.
        if (!content || !content->IsMoving())
            ChangeState(UFOState::STOP);
    }
}
