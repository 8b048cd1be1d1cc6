/*
 * Adds sound to the sequence-driven reaction to the electric shock: a drawn name clip with the
 * call, then two clips with the acted part.
 */
#include "cards/Roulette/RouletteElectricShockMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteElectricShockMofli)

void RouletteElectricShockMofli::Describe(engine::TypeBuilder<RouletteElectricShockMofli>& type)
{
    type.Field("_nameClip", &RouletteElectricShockMofli::_nameClip)
        .Field("_biribiriClip", &RouletteElectricShockMofli::_biribiriClip)
        .Field("_iteteClip", &RouletteElectricShockMofli::_iteteClip);
}

void RouletteElectricShockMofli::OnEnterCall()
{
    PlayOneClip(_nameClip);
    EnterCall();
}

void RouletteElectricShockMofli::OnEnterAnimationPlay()
{
    EnterPlay(_play);
    // Both clips are requested in the same frame, without waiting for each other.
    PlayClip(_biribiriClip);
    PlayClip(_iteteClip);
}
