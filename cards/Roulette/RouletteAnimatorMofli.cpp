/*
 * Supplies the two entry steps for reactions acted by an animator. The call shows the mascot and
 * hides the scene; the acted part swaps them and fires the trigger. RouletteCommonReaction, put on
 * top by the derived reactions, decides when each step runs.
 */
#include "cards/Roulette/RouletteAnimatorMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteAnimatorMofli)

void RouletteAnimatorMofli::Describe(engine::TypeBuilder<RouletteAnimatorMofli>& type)
{
    type.Field("_nameClip", &RouletteAnimatorMofli::_nameClip)
        .Field("_soc", &RouletteAnimatorMofli::_soc)
        .Field("_animator", &RouletteAnimatorMofli::_animator)
        .Field("_call", &RouletteAnimatorMofli::_call)
        .Field("_play", &RouletteAnimatorMofli::_play)
        .Field("_idle", &RouletteAnimatorMofli::_idle);
}

void RouletteAnimatorMofli::OnEnterCall()
{
    PlayClip(_nameClip);
    SetActive(_soc.Get(), true);
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(_call);
    // The acted part leaves the scene switched on, so a replay has to hide it here.
    SetActive(_animator.Get(), false);
}

void RouletteAnimatorMofli::OnEnterAnimationPlay()
{
    SetActive(_soc.Get(), false);
    SetActive(_animator.Get(), true);
    // Activating restarts the animator from its entry state; the trigger waits for its next step.
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger(_play);
}
