/*
 * Registers a component without fields; its presence alone carries the meaning.
 */
#include "cards/Boushi/BoushiMofliHead.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BoushiMofliHead)

void BoushiMofliHead::Describe(engine::TypeBuilder<BoushiMofliHead>&) {}
