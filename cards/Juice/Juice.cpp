/*
 * Defines a component type that registers no fields.
 */
#include "cards/Juice/Juice.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(Juice)

void Juice::Describe(engine::TypeBuilder<Juice>&) {}
