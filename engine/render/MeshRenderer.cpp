/*
 * Takes the mesh from the MeshFilter on the same object into world space, drops culled faces,
 * sorts the rest and hands them to the draw list in one call. Both drawing and bounds get the mesh
 * through DrawnMesh, which refuses one whose indices do not fit, so the code after it indexes
 * vertices without checks. Render transforms the vertices once, and FacesToDraw returns indices
 * into that same array.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Color.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <span>
#include <vector>

namespace engine
{

ENGINE_DEFINE_TYPE(MeshRenderer)

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>&) {}

// Null when there is no filter, no mesh or an invalid one. The pointer is borrowed from the
// filter's shared_ptr, so use it at once and do not store it.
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
    // A mesh without vertices can still be valid, so it is tested here and gives a point at the
    // object's position.
    if (!mesh || mesh->vertices.empty())
        return {GetTransform().Position(), glm::vec3(0.0f)};
    std::vector<glm::vec3> world;
    world.reserve(mesh->vertices.size());
    // Transforming each vertex, rather than the corners of the local box, keeps the bounds tight
    // under rotation.
    for (const auto& v : mesh->vertices)
        world.push_back(GetTransform().TransformPoint(v));
    return Bounds::Enclosing(world);
}

std::vector<int> MeshRenderer::FacesToDraw(const DrawList& list, const Mesh& mesh,
                                           std::span<const glm::vec3> world) const
{
    // Projected once a vertex and then shared by the triangles. `world` must match the mesh's
    // vertices index for index.
    std::vector<glm::vec3> screen;
    screen.reserve(world.size());
    for (const glm::vec3& w : world)
        screen.push_back(list.Project(w));
    const CullMode cull = sharedMaterial ? sharedMaterial->cull : CullMode::Back;
    // A mirroring transform turns every triangle's winding on the screen; its faces stay the ones it shows.
    const bool mirrored = glm::determinant(glm::mat3(GetTransform().LocalToWorld())) < 0.0f;
    struct Face
    {
        float depth; // the sum of its corners' distances: only the order matters
        int first;
    };
    std::vector<Face> faces;
    faces.reserve(mesh.triangles.size() / 3);
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
    {
        const glm::vec3& a = screen[static_cast<std::size_t>(mesh.triangles[i])];
        const glm::vec3& b = screen[static_cast<std::size_t>(mesh.triangles[i + 1])];
        const glm::vec3& c = screen[static_cast<std::size_t>(mesh.triangles[i + 2])];
        // Twice the signed area on the screen. Corners (0,0), (0,1), (1,0) give -1, a clockwise
        // front. Under a mirroring transform the same face gives a positive area, and the
        // comparison with `mirrored` still calls it front.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Screen y points up, so a clockwise front has a negative area.
        const bool front = (area < 0.0f) != mirrored;
        if ((cull == CullMode::Back && !front) || (cull == CullMode::Front && front))
            continue;
        faces.push_back({a.z + b.z + c.z, static_cast<int>(i)});
    }
    // Far to near, so the near side of a convex mesh covers the far one without a depth buffer.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& p, const Face& q) { return p.depth > q.depth; });
    std::vector<int> indices;
    indices.reserve(faces.size() * 3);
    for (const Face& face : faces)
        for (int k = 0; k < 3; ++k)
            indices.push_back(mesh.triangles[static_cast<std::size_t>(face.first + k)]);
    return indices;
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
    // Without vertex colours a single tint goes to the draw list for the whole mesh; otherwise
    // there is one tinted colour a vertex.
    if (mesh->colors.empty())
        colors.push_back(tint);
    else
        for (const Color& c : mesh->colors)
            colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    const auto texture = sharedMaterial ? sharedMaterial->MainTexture() : nullptr;
    const std::vector<int> indices = FacesToDraw(list, *mesh, world);
    // Texture coordinates go along only when there is a texture to sample.
    list.AddTriangles(texture, world, texture ? std::span<const glm::vec2>(mesh->uv) : std::span<const glm::vec2>(),
                      colors, indices);
}

} // namespace engine
