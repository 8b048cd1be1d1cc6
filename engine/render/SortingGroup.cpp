/*
 * Finds the group an object sorts under by walking up its parents.
 */
#include "engine/render/SortingGroup.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

namespace engine
{

ENGINE_DEFINE_TYPE(SortingGroup)

void SortingGroup::Describe(TypeBuilder<SortingGroup>& type)
{
    type.Field("sortingLayerName", &SortingGroup::sortingLayerName).Field("sortingOrder", &SortingGroup::sortingOrder);
}

const SortingGroup* SortingGroup::Enclosing(const GameObject& object)
{
    // The walk starts at the object itself and passes over disabled groups, so an enabled one
    // farther up still applies.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const SortingGroup* group = o->GetComponent<SortingGroup>(); group && group->Enabled())
            return group;
    return nullptr;
}

} // namespace engine
