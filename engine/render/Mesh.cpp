#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine
{

void Mesh::RecalculateNormals()
{
    normals.assign(vertices.size(), glm::vec3(0.0f));
    if (!IsValid())
        return;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const auto a = static_cast<std::size_t>(triangles[i]);
        const auto b = static_cast<std::size_t>(triangles[i + 1]);
        const auto c = static_cast<std::size_t>(triangles[i + 2]);
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals)
        n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 0.0f, -1.0f);
}

bool Mesh::IsValid() const
{
    return triangles.size() % 3 == 0 &&
           std::all_of(triangles.begin(), triangles.end(),
                       [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices.size(); }) &&
           (uv.empty() || uv.size() == vertices.size()) && (colors.empty() || colors.size() == vertices.size());
}

} // namespace engine
