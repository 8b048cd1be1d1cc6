/*
 * Registers the ground marker, which has no fields to describe.
 */
#include "cards/Darumaotoshi/DarumaotoshiGround.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(DarumaotoshiGround)

void DarumaotoshiGround::Describe(engine::TypeBuilder<DarumaotoshiGround>&) {}
