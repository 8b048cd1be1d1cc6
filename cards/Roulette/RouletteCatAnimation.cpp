/*
 * Gives the cat scene's animation events two sounds to call by name: the mascot's single clip and
 * one drawn from the cat's clips.
 */
#include "cards/Roulette/RouletteCatAnimation.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteCatAnimation)

void RouletteCatAnimation::Describe(engine::TypeBuilder<RouletteCatAnimation>& type)
{
    type.Field("_mofliClip", &RouletteCatAnimation::_mofliClip)
        .Field("_catClip", &RouletteCatAnimation::_catClip)
        .Operation("PlayMofliClip", &RouletteCatAnimation::PlayMofliClip)
        .Operation("PlayCatClip", &RouletteCatAnimation::PlayCatClip);
}

void RouletteCatAnimation::PlayMofliClip()
{
    RouletteMofli::PlayClip(_mofliClip);
}

// Draws again on each call, so repeated events can sound different.
void RouletteCatAnimation::PlayCatClip()
{
    RouletteMofli::PlayOneClip(_catClip);
}
