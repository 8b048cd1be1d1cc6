#include "cards/Onara/OnaraBodyHyper.h"

ENGINE_DEFINE_TYPE(OnaraBodyHyper)

void OnaraBodyHyper::Describe(engine::TypeBuilder<OnaraBodyHyper>&) {}
