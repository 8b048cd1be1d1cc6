/*
 * Defines a component with no fields and no behaviour; its presence is what counts.
 */
#include "cards/Magic/MagicMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(MagicMofli)

void MagicMofli::Describe(engine::TypeBuilder<MagicMofli>&) {}
