#include "engine/render/MeshRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Color.h"

#include <span>
#include <vector>

namespace engine
{

ENGINE_DEFINE_TYPE(MeshRenderer)

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>&) {}

const Mesh* MeshRenderer::DrawnMesh() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || !filter->mesh->IsValid())
        return nullptr;
    return filter->mesh.get();
}

Bounds MeshRenderer::GetBounds() const
{
    const Mesh* mesh = DrawnMesh();
    if (!mesh || mesh->vertices.empty())
        return {GetTransform().Position(), glm::vec3(0.0f)};
    std::vector<glm::vec3> world;
    world.reserve(mesh->vertices.size());
    for (const auto& v : mesh->vertices)
        world.push_back(GetTransform().TransformPoint(v));
    return Bounds::Enclosing(world);
}

void MeshRenderer::Render(DrawList& list) const
{
    const Mesh* mesh = DrawnMesh();
    if (!mesh)
        return;
    std::vector<glm::vec3> world;
    world.reserve(mesh->vertices.size());
    for (const auto& v : mesh->vertices)
        world.push_back(GetTransform().TransformPoint(v));
    const Color tint = MaterialColor();
    std::vector<Color> colors;
    if (mesh->colors.empty())
        colors.push_back(tint);
    else
        for (const Color& c : mesh->colors)
            colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    const auto texture = sharedMaterial ? sharedMaterial->MainTexture() : nullptr;
    list.AddTriangles(texture, world, texture ? std::span<const glm::vec2>(mesh->uv) : std::span<const glm::vec2>(),
                      colors, mesh->triangles);
}

} // namespace engine
