/*
 * Acts the sneeze in two stages: entering the acted part shows the resting sequence and starts the
 * sneeze sound, then a later step changes to the acted sequence.
 */
#include "cards/Roulette/RouletteSneezeMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteSneezeMofli)

void RouletteSneezeMofli::Describe(engine::TypeBuilder<RouletteSneezeMofli>& type)
{
    type.Field("_nameClip", &RouletteSneezeMofli::_nameClip)
        .Field("_sneezeClip", &RouletteSneezeMofli::_sneezeClip)
        .Field("_animationPlayInterval", &RouletteSneezeMofli::_animationPlayInterval)
        .Field("_def", &RouletteSneezeMofli::_def);
}

void RouletteSneezeMofli::OnEnterCall()
{
    PlayClip(_nameClip);
    EnterCall();
}

void RouletteSneezeMofli::OnEnterAnimationPlay()
{
    // Cleared on each entry, so a repeated reaction sneezes again.
    _isPlayedSneezeAnimation = false;
    EnterPlay(_def);
    PlayClip(_sneezeClip);
}

void RouletteSneezeMofli::OnAnimationPlayStep()
{
    // With the default interval, a step at exactly 0.5 still waits; afterwards the flag stops
    // later steps from restarting the sequence.
    if (_isPlayedSneezeAnimation || _elapsed <= _animationPlayInterval)
        return;
    if (SequencialObjectController* soc = _playSoc.Get())
        soc->PlaySequence(_play);
    _isPlayedSneezeAnimation = true;
}
