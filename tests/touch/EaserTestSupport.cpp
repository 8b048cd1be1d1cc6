#include "tests/touch/EaserTestSupport.h"

ENGINE_DEFINE_TYPE(CallInUpdate)

void CallInUpdate::Describe(engine::TypeBuilder<CallInUpdate>&) {}
