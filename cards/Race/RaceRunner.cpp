/*
 * Drives one runner as a small state machine on top of a frame player. The race sets the state and
 * calls Move, which starts a stride or queues one; Update plays the queued stride and does the
 * actual travel. LateUpdate records in _isMoving whether a stride is running, so the travel in
 * Update goes by how the last frame ended.
 */
#include "cards/Race/RaceRunner.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(RaceRunner)

void RaceRunner::Describe(engine::TypeBuilder<RaceRunner>& type)
{
    type.Field("speed", &RaceRunner::speed)
        .Field("baseSpeed", &RaceRunner::baseSpeed)
        .Field("goalPosition", &RaceRunner::goalPosition)
        .Field("reserveMove", &RaceRunner::reserveMove)
        .Field("kokeClip", &RaceRunner::kokeClip)
        .Field("runClip", &RaceRunner::runClip)
        .Operation("Move", &RaceRunner::Move)
        .Operation("Koke", &RaceRunner::Koke);
}

std::string RaceRunner::SequenceName(State state, Rank result)
{
    switch (state)
    {
    case State::Base:
        return "base";
    case State::Kamae:
        return "kamae";
    case State::Run:
        return "run";
    case State::Kokeru:
        return "kokeru";
    case State::GoalTaiki:
        return "goaltaiki";
    case State::Goal:
        // First gives "goal0" and Third "goal2", so SetResult must come before
        // SetState(State::Goal, true); otherwise the default First is used.
        return "goal" + std::to_string(static_cast<int>(result));
    }
    return {};
}

void RaceRunner::Awake()
{
    seqObjController.Reset(GetComponent<SequencialObjectController>());
}

void RaceRunner::SetState(State state, bool playAnimation)
{
    _state = state;
    // A runner put into Run this way stands still until Move starts a stride, which is how the
    // mascot waits for its first tap.
    if (!playAnimation)
        return;
    const std::string name = SequenceName(state, _result);
    if (SequencialObjectController* frames = seqObjController.Get(); frames && !name.empty())
        frames->PlaySequence(name);
}

void RaceRunner::Setup(float runSpeed, glm::vec3 goal, bool isMofli)
{
    baseSpeed = runSpeed;
    goalPosition = goal;
    _isMofli = isMofli;
}

void RaceRunner::Move()
{
    if (_state != State::Run)
        return;
    if (IsAnimationPlaying())
    {
        // A flag and not a count: five calls during one stride still lead to a single further one.
        reserveMove = true;
        return;
    }
    if (SequencialObjectController* frames = seqObjController.Get())
        frames->PlaySequence(SequenceName(State::Run, _result));
    PlaySE(runClip);
}

void RaceRunner::Koke()
{
    SetState(State::Kokeru, true);
    // The race compares this with its kokeDuration to decide when the runner gets up.
    _kokeStartTime = engine::Time::time();
    ++_kokeCount;
    PlaySE(kokeClip);
}

bool RaceRunner::IsGoalPosition() const
{
    // Update puts the runner exactly on the goal with its last step, so a tiny tolerance is
    // enough.
    return glm::distance(GetTransform().Position(), goalPosition) < ARRIVAL;
}

bool RaceRunner::IsAnimationPlaying() const
{
    const SequencialObjectController* frames = seqObjController.Get();
    return frames && frames->isPlaying;
}

void RaceRunner::PlaySE(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (AudioManager* audio = AudioManager::Instance(); audio && clip)
        audio->PlaySE(clip);
}

void RaceRunner::Update()
{
    // A stride queued before a change of state is kept and waits here until the runner is in Run
    // again.
    if (_state == State::Run && !IsAnimationPlaying() && reserveMove)
    {
        if (SequencialObjectController* frames = seqObjController.Get())
            frames->PlayCurrentSequence();
        reserveMove = false;
        PlaySE(runClip);
    }
    if (!_isMoving)
        return;
    const glm::vec3 here = GetTransform().Position();
    const glm::vec3 to = goalPosition - here;
    const float step = baseSpeed * speed * engine::Time::deltaTime();
    const float left = glm::length(to);
    // With baseSpeed 2, speed 1.5 and a frame of 0.02 s the step is 0.06: at 0.6 from the goal it
    // covers a tenth of the way, at 0.05 it lands on the goal instead of overshooting. A distance
    // of zero takes the first branch too, so it is not divided by.
    GetTransform().SetPosition(left <= step ? goalPosition : here + to * (step / left));
}

void RaceRunner::LateUpdate()
{
    _isMoving = _state == State::Run && IsAnimationPlaying();
}
