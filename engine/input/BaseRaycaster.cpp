#include "engine/input/BaseRaycaster.h"

#include "engine/object/TypeBuilder.h"

#include <algorithm>

namespace engine
{
namespace
{

// Kept by enabling rather than found by type each cast: a type search over every live component costs more than
// the ray casts themselves.
std::vector<BaseRaycaster*>& Casters()
{
    static std::vector<BaseRaycaster*> casters;
    return casters;
}

} // namespace

ENGINE_DEFINE_TYPE(BaseRaycaster)

void BaseRaycaster::Describe(TypeBuilder<BaseRaycaster>&) {}

const std::vector<BaseRaycaster*>& BaseRaycaster::All()
{
    return Casters();
}

void BaseRaycaster::OnEnable()
{
    Casters().push_back(this);
}

void BaseRaycaster::OnDisable()
{
    std::erase(Casters(), this);
}

} // namespace engine
