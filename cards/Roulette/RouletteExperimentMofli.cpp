/*
 * Runs the experiment reaction on a timeline of its own, because the explosion adds a state that
 * the common four do not have. PlayReaction enters Call, Update adds up the frame time and picks
 * the next state, and ChangeState runs that state's entry action and restarts the clock. The last
 * two states call the same two callbacks as the other reactions, so the wheel treats them alike.
 */
#include "cards/Roulette/RouletteExperimentMofli.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(RouletteExperimentMofli)

namespace
{

// Starts a sequence on the referenced player and does nothing when the reference is empty.
void Play(const engine::Ref<SequencialObjectController>& soc, const std::string& sequence)
{
    if (SequencialObjectController* player = soc.Get())
        player->PlaySequence(sequence);
}

} // namespace

void RouletteExperimentMofli::Describe(engine::TypeBuilder<RouletteExperimentMofli>& type)
{
    type.Field("_nameClip", &RouletteExperimentMofli::_nameClip)
        .Field("_callSoc", &RouletteExperimentMofli::_callSoc)
        .Field("_mofliSoc", &RouletteExperimentMofli::_mofliSoc)
        .Field("_expSoc", &RouletteExperimentMofli::_expSoc)
        .Field("_expClip", &RouletteExperimentMofli::_expClip)
        .Field("_gohogohoClip", &RouletteExperimentMofli::_gohogohoClip)
        .Field("_call", &RouletteExperimentMofli::_call)
        .Field("_play", &RouletteExperimentMofli::_play)
        .Field("_def", &RouletteExperimentMofli::_def);
}

// Moves on by at most one state a frame. With the default times the explosion starts after 1.5 s,
// the coughing at about 4.5 s, Complete at about 7.5 s and CompleteDelay at about 10.5 s.
void RouletteExperimentMofli::Update()
{
    _elapsed += engine::Time::deltaTime();
    switch (_curState)
    {
    case State::Call:
        if (_elapsed > CallTime)
            ChangeState(State::ExplosionPlay);
        break;
    case State::ExplosionPlay:
        if (_elapsed > EXPLOSION_TIME)
            ChangeState(State::MofliPlay);
        break;
    case State::MofliPlay:
        if (_elapsed > CompleteTime)
            ChangeState(State::Complete);
        break;
    case State::Complete:
        if (_elapsed > CompleteDelayTime)
            ChangeState(State::CompleteDelay);
        break;
    // The final state; the reaction rests here until PlayReaction is called again.
    case State::CompleteDelay:
        break;
    }
}

void RouletteExperimentMofli::ChangeState(State next)
{
    switch (next)
    {
    case State::Call:
        EnterCall();
        break;
    case State::ExplosionPlay:
        EnterExplosion();
        break;
    case State::MofliPlay:
        EnterMofli();
        break;
    case State::Complete:
        if (OnCompleteReaction)
            OnCompleteReaction();
        break;
    case State::CompleteDelay:
        if (OnCompleteReactionDelay)
            OnCompleteReactionDelay();
        break;
    }
    // Written after the entry action, so a callback still sees the old state, and a state change
    // made inside it would be overwritten here.
    _curState = next;
    _elapsed = 0.0f;
}

void RouletteExperimentMofli::EnterCall()
{
    PlayClip(_nameClip);
    SetActive(_callSoc.Get(), true);
    Play(_callSoc, _call);
    // An earlier run leaves the sooty mascot switched on, so both later players are hidden before
    // the call.
    SetActive(_expSoc.Get(), false);
    SetActive(_mofliSoc.Get(), false);
}

void RouletteExperimentMofli::EnterExplosion()
{
    SetActive(_callSoc.Get(), false);
    SetActive(_expSoc.Get(), true);
    SetActive(_mofliSoc.Get(), true);
    Play(_expSoc, _play);
    // The mascot is already present during the explosion, holding its default sequence until
    // EnterMofli starts the acted one.
    Play(_mofliSoc, _def);
    PlayClip(_expClip);
}

void RouletteExperimentMofli::EnterMofli()
{
    SetActive(_expSoc.Get(), false);
    Play(_mofliSoc, _play);
    PlayOneClip(_gohogohoClip);
}
