/*
 * Generates quad, cube and sphere geometry, either directly or from a JSON description. The quad
 * and cube are put together from separate four-cornered faces, while the sphere is a grid of rings
 * whose vertices neighbouring triangles share. The JSON path checks the kind and its members
 * before generating, so `out` changes only on success.
 */
#include "engine/assets/MeshPrimitive.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// Four corners from bottom-left, anticlockwise as seen from the front; two triangles clockwise from it.
void AddFace(MeshGeometry& mesh, const glm::vec3 (&corners)[4], glm::vec3 normal)
{
    // Taken before the corners are added, so the indices are offset past earlier faces: for a
    // cube's second face it is 4, giving 4, 7, 6 and 4, 6, 5.
    const int base = static_cast<int>(mesh.vertices.size());
    static constexpr glm::vec2 UV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k)
    {
        mesh.vertices.push_back(corners[k]);
        mesh.uv.push_back(UV[k]);
        mesh.normals.push_back(normal);
    }
    for (const int k : {0, 3, 2, 0, 2, 1})
        mesh.triangles.push_back(base + k);
}

bool ReadDivisions(const nlohmann::json& j, const char* key, int minimum, int& out, std::string& error)
{
    // An absent key leaves `out` alone, so the caller's default stands.
    const auto it = j.find(key);
    if (it == j.end())
        return true;
    // The range is checked as long long, before narrowing, so a number too big for int is refused
    // instead of wrapping into range.
    if (!it->is_number_integer() || it->get<long long>() < minimum ||
        it->get<long long>() > MeshPrimitive::MAX_DIVISIONS)
        return error = std::string(key) + ": expected a whole number from " + std::to_string(minimum) + " to " +
                       std::to_string(MeshPrimitive::MAX_DIVISIONS),
               false;
    out = it->get<int>();
    return true;
}

} // namespace

MeshGeometry MeshPrimitive::Quad()
{
    MeshGeometry mesh;
    AddFace(mesh, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 0, -1});
    return mesh;
}

MeshGeometry MeshPrimitive::Cube()
{
    // Faces do not share vertices, since each corner needs a different normal and texture
    // coordinate per face: 24 vertices and 36 indices in all.
    MeshGeometry mesh;
    // Each face by its outward axis and the axes of its texture's right and up as seen from outside.
    const glm::vec3 faces[6][3] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                                   {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const auto& [normal, right, up] : faces)
    {
        const glm::vec3 centre = normal * 0.5f;
        const glm::vec3 r = right * 0.5f;
        const glm::vec3 u = up * 0.5f;
        AddFace(mesh, {centre - r - u, centre + r - u, centre + r + u, centre - r + u}, normal);
    }
    return mesh;
}

MeshGeometry MeshPrimitive::Sphere(int segments, int rings)
{
    // Direct callers get out-of-range counts clamped, whereas FromJson refuses them. Fewer than 3
    // segments or 2 rings would enclose no volume.
    segments = std::clamp(segments, 3, MAX_DIVISIONS);
    rings = std::clamp(rings, 2, MAX_DIVISIONS);
    MeshGeometry mesh;
    const float pi = glm::pi<float>();
    // Ring 0 is the north pole; each ring repeats its first vertex at the seam so u can reach 1.
    for (int j = 0; j <= rings; ++j)
    {
        const float theta = pi * static_cast<float>(j) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i)
        {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float phi = 2.0f * pi * u;
            // On the equator u = 0 gives +z, u = 0.25 gives -x and u = 0.5 gives -z. The vector
            // has unit length, so it serves as the normal and, halved, as the position.
            const glm::vec3 n{-std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
            mesh.vertices.push_back(n * 0.5f);
            mesh.normals.push_back(n);
            mesh.uv.push_back({u, 1.0f - static_cast<float>(j) / static_cast<float>(rings)});
        }
    }
    // A ring holds segments + 1 vertices because of the seam, so with 32 segments ring 1 starts at
    // index 33. This must match the order in which the loops above add vertices.
    const auto at = [segments](int i, int j) { return j * (segments + 1) + i; };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i)
        {
            // The triangle that would touch a pole with two of its corners has no area and is left out.
            if (j > 0)
                mesh.triangles.insert(mesh.triangles.end(), {at(i, j + 1), at(i, j), at(i + 1, j)});
            // In the last band both lower corners lie on the south pole, so this triangle is
            // skipped there. The defaults give 32 * 15 * 2 = 960 triangles.
            if (j < rings - 1)
                mesh.triangles.insert(mesh.triangles.end(), {at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)});
        }
    return mesh;
}

bool MeshPrimitive::IsPrimitive(const nlohmann::json& j)
{
    return j.is_object() && j.contains("primitive");
}

bool MeshPrimitive::FromJson(const nlohmann::json& j, MeshGeometry& out, std::string& error)
{
    if (!IsPrimitive(j) || !j["primitive"].is_string())
        return error = "primitive: expected \"quad\", \"cube\" or \"sphere\"", false;
    const std::string kind = j["primitive"].get<std::string>();
    // Divisions are accepted for a sphere only, so a cube with "segments" fails. This runs before
    // the kind is checked, so an unknown kind with extra members is reported by its first extra
    // member.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "primitive" && (kind != "sphere" || (it.key() != "segments" && it.key() != "rings")))
            return error = "unknown field " + it.key() + " of a " + kind + " primitive", false;
    if (kind == "quad")
        out = Quad();
    else if (kind == "cube")
        out = Cube();
    else if (kind == "sphere")
    {
        int segments = DEFAULT_SEGMENTS;
        int rings = DEFAULT_RINGS;
        if (!ReadDivisions(j, "segments", 3, segments, error) || !ReadDivisions(j, "rings", 2, rings, error))
            return false;
        out = Sphere(segments, rings);
    }
    else
        return error = "unknown primitive " + kind + " (expected quad, cube or sphere)", false;
    return true;
}

} // namespace engine
