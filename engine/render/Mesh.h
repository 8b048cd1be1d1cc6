#pragma once
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"
#include "engine/render/Bounds.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine
{

// Triangles built at run time, in the object's local space.
class Mesh
{
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    // Three vertex indices each, clockwise as seen from the front: the side that cross(b - a, c - a) points to.
    std::vector<int> triangles;
    std::vector<Color> colors; // optional, one a vertex
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;

    void RecalculateNormals();
    Bounds LocalBounds() const { return Bounds::Enclosing(vertices); }
    // Indices that point past the vertices make the mesh undrawable rather than read out of range.
    bool IsValid() const;
};

// A mesh field reads {"vertices": [[x, y, z], ...], "uv": [[u, v], ...], "triangles": [0, 1, 2, ...],
// "colors": [...]} or a generated primitive, {"primitive": "sphere", "segments": 32, "rings": 16} (also "quad"
// and "cube", see MeshPrimitive); null is none. Copies share the mesh, as scene objects do.
template <>
struct FieldCodec<std::shared_ptr<Mesh>>
{
    static constexpr const char* NAME = "mesh";
    static bool Read(const nlohmann::json& j, std::shared_ptr<Mesh>& v, FieldContext& c, std::string& error);
};

} // namespace engine
