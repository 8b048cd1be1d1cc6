/*
 * Moves one character around the ring and lets it be caught. Update measures where the saucer is,
 * runs away from it or slows down, and draws the result relative to the saucer. UFOMain's phase
 * changes arrive in OnChangeState, which decides whether the beam has hit, moves a caught
 * character on to riding, and frees it at START. ChangeCharacterState switches state and look
 * together, so changes should go through it.
 */
#include "cards/UFO/UFOCharactrer.h"

#include "cards/UFO/UFOBody.h"
#include "cards/UFO/UFOMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(UFOCharactrer)

void UFOCharactrer::Describe(engine::TypeBuilder<UFOCharactrer>& type)
{
    type.Field("curCharacterState", &UFOCharactrer::curCharacterState)
        .Field("curPos", &UFOCharactrer::curPos)
        .Field("curVel", &UFOCharactrer::curVel)
        .Operation("ChangeCharacterState", &UFOCharactrer::ChangeCharacterState);
}

UFOMain* UFOCharactrer::Main()
{
    return UFOMain::Find(_main);
}

UFOBody* UFOCharactrer::Body()
{
    return UFOMain::Find(_body);
}

void UFOCharactrer::Place(float x, float y)
{
    GetTransform().SetPosition({x, y, 0.0f});
}

ActiveObjectSelector* UFOCharactrer::Selector()
{
    // Looked up on first use: the first START reaches a character before its own creation callback.
    if (!_selector)
        _selector = GetComponent<ActiveObjectSelector>();
    return _selector.Get();
}

void UFOCharactrer::Awake()
{
    _sequence = GetComponentInChildren<SequencialObjectController>(true);
    curPos = engine::Random::Range(-SPAWN_RANGE, SPAWN_RANGE);
    if (UFOMain* main = Main())
        Place(main->CalculatePosition(curPos), 0.0f);
}

void UFOCharactrer::Start()
{
    // Each character gets its own nerve: 5 plus or minus 2, so it starts running at 3 to 7 units.
    willRunDistance = WILL_RUN_DISTANCE_FROM_UFO + engine::Random::Range(-DISTANCE_RANDOM_RATE, DISTANCE_RANDOM_RATE);
}

void UFOCharactrer::Update()
{
    UFOMain* main = Main();
    const UFOBody* body = Body();
    if (!main || !body)
        return;
    // Both tests go through the ring, so a saucer just across the seam counts as near and on its
    // proper side.
    willRun = main->CalculateDistance(curPos, body->curPos) < willRunDistance;
    const bool right = main->CalculateIsDiretctionRight(curPos, body->curPos);

    switch (curCharacterState)
    {
    case UFOCharacterState::ON_UFO:
        Place(0.0f, 0.0f);
        break;
    case UFOCharacterState::CATCHED:
        // The ring position stays fixed during the rise; only the height grows, by 0.01 an update.
        catchedY += CATCHED_RISE;
        Place(main->CalculatePosition(curPos), catchedY);
        break;
    case UFOCharacterState::ESCAPE:
        curPos += curVel;
        Place(main->CalculatePosition(curPos), 0.0f);
        // Out of reach, the speed falls by 0.01 an update, and a remainder under 0.001 is cut to 0
        // so that rounding leaves no creep.
        if (!willRun)
        {
            if (std::abs(curVel) < POS_ACC / 10.0f)
                curVel = 0.0f;
            else
                curVel = curVel > 0.0f ? std::max(curVel - POS_ACC, 0.0f) : std::min(curVel + POS_ACC, 0.0f);
        }
        else if (right)
        {
            // Being to the right of the saucer means running right, away from it. Top speed is
            // about 0.2, half the saucer's 0.4, so a chase can be won.
            if (curVel < VEL_MAX)
                curVel += POS_ACC;
        }
        else if (curVel > -VEL_MAX)
            curVel -= POS_ACC;
        break;
    }
    PlayRunLook();
}

void UFOCharactrer::PlayRunLook()
{
    SequencialObjectController* sequence = _sequence.Get();
    // Half a step, 0.005, parts standing from running: the first step of 0.01 already counts as a
    // run.
    if (std::abs(curVel) < POS_ACC * 0.5f)
    {
        if (sequence)
            sequence->PlaySequence("stop");
        // Clearing the flag lets the next run start "move" once and choose its facing anew.
        isPlayAnimation = false;
    }
    else if (!isPlayAnimation)
    {
        if (sequence)
            sequence->PlaySequence("move");
        isPlayAnimation = true;
        // The pictures face left: a run to the right mirrors them, fixed for the whole run.
        GetTransform().SetLocalScale(curVel > 0.0f ? glm::vec3(-1.0f, 1.0f, 1.0f) : glm::vec3(1.0f));
    }
}

void UFOCharactrer::ChangeCharacterState(UFOCharacterState state)
{
    curCharacterState = state;
    // Each rise must start from the ground, whatever height the last one reached.
    catchedY = 0.0f;
    ActiveObjectSelector* selector = Selector();
    switch (state)
    {
    case UFOCharacterState::ON_UFO:
        GetTransform().SetPosition(glm::vec3(0.0f));
        // A rider drops the mirroring left over from its last run.
        GetTransform().SetLocalScale(glm::vec3(1.0f));
        if (selector)
            selector->SelectObjectByIndex(ON_UFO_LOOK);
        break;
    case UFOCharacterState::CATCHED:
        if (selector)
            selector->SelectObjectByIndex(CATCHED_LOOK);
        break;
    case UFOCharacterState::ESCAPE:
        if (selector)
            selector->SelectObjectByIndex(ESCAPE_LOOK);
        break;
    }
}

void UFOCharactrer::OnChangeState(UFOState, UFOState nextState)
{
    // The first phase change after the catch ends the rise, so the character rides from then on.
    if (curCharacterState == UFOCharacterState::CATCHED)
        ChangeCharacterState(UFOCharacterState::ON_UFO);
    UFOMain* main = Main();
    // The phase is read again from UFOMain because another character may already have turned this
    // CATCH into CATCH_SUCCESS; one beam thus takes one character.
    if (nextState == UFOState::CATCH && main && curCharacterState == UFOCharacterState::ESCAPE &&
        main->CheckSucceedingCatch(curPos) && main->curState == UFOState::CATCH)
    {
        // This call reaches this same character again before it returns. It must still be ESCAPE
        // then, since a character already CATCHED would be moved to ON_UFO at once and never rise.
        main->ChangeState(UFOState::CATCH_SUCCESS);
        ChangeCharacterState(UFOCharacterState::CATCHED);
    }
    if (nextState == UFOState::START)
    {
        ChangeCharacterState(UFOCharacterState::ESCAPE);
        // Only curPos is redrawn; the next Update puts the character there.
        if (!isFirstTime)
            curPos = engine::Random::Range(-SPAWN_RANGE, SPAWN_RANGE);
        isFirstTime = false;
    }
}
