/*
 * Gives the dog scene's animation events one sound to call by name, drawn afresh from the dog's
 * clips on each call.
 */
#include "cards/Roulette/RouletteDogAnimation.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteDogAnimation)

void RouletteDogAnimation::Describe(engine::TypeBuilder<RouletteDogAnimation>& type)
{
    type.Field("_dogClip", &RouletteDogAnimation::_dogClip)
        .Operation("PlayDogClip", &RouletteDogAnimation::PlayDogClip);
}

void RouletteDogAnimation::PlayDogClip()
{
    RouletteMofli::PlayOneClip(_dogClip);
}
