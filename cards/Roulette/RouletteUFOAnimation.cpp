/*
 * Offers three operations without parameters, each passing one clip field to the static
 * RouletteMofli::PlayClip, so the caller alone decides when a sound starts.
 */
#include "cards/Roulette/RouletteUFOAnimation.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteUFOAnimation)

void RouletteUFOAnimation::Describe(engine::TypeBuilder<RouletteUFOAnimation>& type)
{
    // The strings are the names the methods are registered under, so changing one also means
    // changing whatever refers to it by that name.
    type.Field("_mofliClip", &RouletteUFOAnimation::_mofliClip)
        .Field("_ufoCatchClip", &RouletteUFOAnimation::_ufoCatchClip)
        .Field("_ufoMoveClip", &RouletteUFOAnimation::_ufoMoveClip)
        .Operation("PlayMofliClip", &RouletteUFOAnimation::PlayMofliClip)
        .Operation("PlayUFOCatchClip", &RouletteUFOAnimation::PlayUFOCatchClip)
        .Operation("PlayUFOMoveClip", &RouletteUFOAnimation::PlayUFOMoveClip);
}

void RouletteUFOAnimation::PlayMofliClip()
{
    RouletteMofli::PlayClip(_mofliClip);
}

void RouletteUFOAnimation::PlayUFOCatchClip()
{
    RouletteMofli::PlayClip(_ufoCatchClip);
}

void RouletteUFOAnimation::PlayUFOMoveClip()
{
    RouletteMofli::PlayClip(_ufoMoveClip);
}
