#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"

namespace engine
{

ENGINE_DEFINE_TYPE(Renderer)

void Renderer::Describe(TypeBuilder<Renderer>& type)
{
    type.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::sharedMaterial);
}

Material& Renderer::GetMaterial()
{
    if (!_ownMaterial)
    {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        _ownMaterial = true;
    }
    return *sharedMaterial;
}

int Renderer::SortingLayerIndex() const
{
    return SortingLayers::IndexOf(sortingLayerName);
}

} // namespace engine
