/*
 * Plays the name clip with the call, then starts the acted sequence at once and hands _guheheClips
 * to PlayOneClip, with no resting pose in between.
 */
#include "cards/Roulette/RouletteStrangeFaceMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteStrangeFaceMofli)

void RouletteStrangeFaceMofli::Describe(engine::TypeBuilder<RouletteStrangeFaceMofli>& type)
{
    type.Field("_nameClip", &RouletteStrangeFaceMofli::_nameClip)
        .Field("_guheheClips", &RouletteStrangeFaceMofli::_guheheClips);
}

void RouletteStrangeFaceMofli::OnEnterCall()
{
    PlayClip(_nameClip);
    EnterCall();
}

void RouletteStrangeFaceMofli::OnEnterAnimationPlay()
{
    EnterPlay(_play);
    PlayOneClip(_guheheClips);
}
