/*
 * Registers MeshFilter and its one field, the mesh that MeshRenderer looks up.
 */
#include "engine/render/MeshFilter.h"

#include "engine/object/TypeBuilder.h"

namespace engine
{

ENGINE_DEFINE_TYPE(MeshFilter)

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type)
{
    type.Field("mesh", &MeshFilter::mesh);
}

} // namespace engine
