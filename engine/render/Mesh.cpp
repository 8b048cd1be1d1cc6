/*
 * Computes vertex normals, checks that a mesh's lists fit together, and reads meshes from JSON.
 * The reader takes either a generated primitive or explicit lists, and assigns the caller's
 * pointer only once the new mesh is complete. IsValid guards the indexing in RecalculateNormals
 * and decides whether explicit lists are accepted.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/MeshPrimitive.h"
#include "engine/object/TypeBuilder.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine
{

void Mesh::RecalculateNormals()
{
    // Sums start from zero, one a vertex. An invalid mesh stops here with zero normals, since its
    // indices cannot be followed.
    normals.assign(vertices.size(), glm::vec3(0.0f));
    if (!IsValid())
        return;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const auto a = static_cast<std::size_t>(triangles[i]);
        const auto b = static_cast<std::size_t>(triangles[i + 1]);
        const auto c = static_cast<std::size_t>(triangles[i + 2]);
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in a shared vertex's normal. Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1).
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex that no triangle uses, or whose sums cancel out, has no direction to normalize and
    // faces -z instead.
    for (auto& n : normals)
        n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 0.0f, -1.0f);
}

bool Mesh::IsValid() const
{
    // An empty mesh passes. Negative indices are ruled out before the cast, which would turn them
    // into huge values.
    return triangles.size() % 3 == 0 &&
           std::all_of(triangles.begin(), triangles.end(),
                       [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices.size(); }) &&
           (uv.empty() || uv.size() == vertices.size()) && (colors.empty() || colors.size() == vertices.size());
}

namespace
{
template <typename T>
bool ReadList(const nlohmann::json& j, std::vector<T>& out, FieldContext& c, std::string& error, const char* key)
{
    if (FieldCodec<std::vector<T>>::Read(j, out, c, error))
        return true;
    error = std::string(key) + ": " + error;
    return false;
}
} // namespace

bool FieldCodec<std::shared_ptr<Mesh>>::Read(const nlohmann::json& j, std::shared_ptr<Mesh>& v, FieldContext& c,
                                             std::string& error)
{
    if (j.is_null())
        return v.reset(), true;
    if (!j.is_object())
        return error = "expected a mesh record", false;
    auto mesh = std::make_shared<Mesh>();
    // A primitive brings its own normals; the explicit form below has no key for them.
    if (MeshPrimitive::IsPrimitive(j))
    {
        MeshGeometry geometry;
        if (!MeshPrimitive::FromJson(j, geometry, error))
            return false;
        mesh->vertices = std::move(geometry.vertices);
        mesh->uv = std::move(geometry.uv);
        mesh->normals = std::move(geometry.normals);
        mesh->triangles = std::move(geometry.triangles);
        v = std::move(mesh);
        return true;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        // Stays false for an unknown key, so that ends the read just as a bad list does.
        bool read = false;
        if (it.key() == "vertices")
            read = ReadList(*it, mesh->vertices, c, error, "vertices");
        else if (it.key() == "uv")
            read = ReadList(*it, mesh->uv, c, error, "uv");
        else if (it.key() == "triangles")
            read = ReadList(*it, mesh->triangles, c, error, "triangles");
        else if (it.key() == "colors")
            read = ReadList(*it, mesh->colors, c, error, "colors");
        else
            error = "unknown mesh field " + it.key();
        if (!read)
            return false;
    }
    // The lists can be compared only when all are read, whatever order their keys come in.
    if (!mesh->IsValid())
        return error = "triangles, texture coordinates or colours do not fit the vertices", false;
    v = std::move(mesh);
    return true;
}

} // namespace engine
