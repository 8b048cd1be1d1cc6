/*
 * Gives renderers their shared groundwork: the scene fields, a private material on demand, and the
 * world-space corners and bounds of a local rectangle.
 */
#include "engine/render/Renderer.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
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
        // Without a shared material a default one is made, so the returned reference has an object
        // behind it. Other holders of the old material keep it unchanged.
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        _ownMaterial = true;
    }
    return *sharedMaterial;
}

void Renderer::WorldCorners(glm::vec2 min, glm::vec2 max, glm::vec3 (&corners)[4]) const
{
    const Transform& t = GetTransform();
    corners[0] = t.TransformPoint({min.x, min.y, 0});
    corners[1] = t.TransformPoint({max.x, min.y, 0});
    corners[2] = t.TransformPoint({max.x, max.y, 0});
    corners[3] = t.TransformPoint({min.x, max.y, 0});
}

// The box is aligned to the world axes, so it grows with rotation: a 2 x 2 rectangle turned by 45
// degrees about z gets one about 2.83 wide.
Bounds Renderer::WorldBounds(glm::vec2 min, glm::vec2 max) const
{
    glm::vec3 corners[4];
    WorldCorners(min, max, corners);
    return Bounds::Enclosing(corners);
}

int Renderer::SortingLayerIndex() const
{
    return SortingLayers::IndexOf(sortingLayerName);
}

} // namespace engine
