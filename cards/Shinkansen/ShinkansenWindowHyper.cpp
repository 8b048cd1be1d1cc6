/*
 * Registers the hyper window marker type, whose description is left empty.
 */
#include "cards/Shinkansen/ShinkansenWindowHyper.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ShinkansenWindowHyper)

void ShinkansenWindowHyper::Describe(engine::TypeBuilder<ShinkansenWindowHyper>&) {}
