/*
 * Adds sound to the sequence-driven hula reaction: one drawn name clip with the call and one drawn
 * dance clip with the acted part.
 */
#include "cards/Roulette/RouletteHulaMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteHulaMofli)

void RouletteHulaMofli::Describe(engine::TypeBuilder<RouletteHulaMofli>& type)
{
    type.Field("_nameClip", &RouletteHulaMofli::_nameClip).Field("_danceClips", &RouletteHulaMofli::_danceClips);
}

void RouletteHulaMofli::OnEnterCall()
{
    PlayOneClip(_nameClip);
    EnterCall();
}

void RouletteHulaMofli::OnEnterAnimationPlay()
{
    EnterPlay(_play);
    PlayOneClip(_danceClips);
}
