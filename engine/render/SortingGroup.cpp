#include "engine/render/SortingGroup.h"

#include "engine/object/TypeBuilder.h"

namespace engine
{

ENGINE_DEFINE_TYPE(SortingGroup)

void SortingGroup::Describe(TypeBuilder<SortingGroup>& type)
{
    type.Field("sortingLayerName", &SortingGroup::sortingLayerName).Field("sortingOrder", &SortingGroup::sortingOrder);
}

} // namespace engine
