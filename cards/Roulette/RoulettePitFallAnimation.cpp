/*
 * Gives the pitfall scene's animation events two sounds to call by name, one clip for the mascot
 * and one for the fall. Each method plays its own fixed clip, with no draw.
 */
#include "cards/Roulette/RoulettePitFallAnimation.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RoulettePitFallAnimation)

void RoulettePitFallAnimation::Describe(engine::TypeBuilder<RoulettePitFallAnimation>& type)
{
    type.Field("_mofliClip", &RoulettePitFallAnimation::_mofliClip)
        .Field("_fallClip", &RoulettePitFallAnimation::_fallClip)
        .Operation("PlayMofliClip", &RoulettePitFallAnimation::PlayMofliClip)
        .Operation("PlayFallClip", &RoulettePitFallAnimation::PlayFallClip);
}

void RoulettePitFallAnimation::PlayMofliClip()
{
    RouletteMofli::PlayClip(_mofliClip);
}

void RoulettePitFallAnimation::PlayFallClip()
{
    RouletteMofli::PlayClip(_fallClip);
}
