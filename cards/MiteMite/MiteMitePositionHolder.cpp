/*
 * Registers the list of places as a described field; the holder has no behaviour of its own.
 */
#include "cards/MiteMite/MiteMitePositionHolder.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(MiteMitePositionHolder)

void MiteMitePositionHolder::Describe(engine::TypeBuilder<MiteMitePositionHolder>& type)
{
    type.Field("instancePositions", &MiteMitePositionHolder::instancePositions);
}
