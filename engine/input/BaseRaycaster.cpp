#include "engine/input/BaseRaycaster.h"

namespace engine
{

ENGINE_DEFINE_TYPE(BaseRaycaster)

void BaseRaycaster::Describe(TypeBuilder<BaseRaycaster>&) {}

} // namespace engine
