#include "cards/Shinkansen/ShinkansenWindowHyper.h"

ENGINE_DEFINE_TYPE(ShinkansenWindowHyper)

void ShinkansenWindowHyper::Describe(engine::TypeBuilder<ShinkansenWindowHyper>&) {}
