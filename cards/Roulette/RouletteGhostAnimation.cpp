/*
 * Gives the ghost scene's animation events two sounds to call by name, one clip for the mascot and
 * one for the ghost. Neither is drawn at random, so each event always asks for the same clip.
 */
#include "cards/Roulette/RouletteGhostAnimation.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteGhostAnimation)

void RouletteGhostAnimation::Describe(engine::TypeBuilder<RouletteGhostAnimation>& type)
{
    type.Field("_mofliClip", &RouletteGhostAnimation::_mofliClip)
        .Field("_ghostClip", &RouletteGhostAnimation::_ghostClip)
        .Operation("PlayMofliClip", &RouletteGhostAnimation::PlayMofliClip)
        .Operation("PlayGhostClip", &RouletteGhostAnimation::PlayGhostClip);
}

void RouletteGhostAnimation::PlayMofliClip()
{
    RouletteMofli::PlayClip(_mofliClip);
}

void RouletteGhostAnimation::PlayGhostClip()
{
    RouletteMofli::PlayClip(_ghostClip);
}
