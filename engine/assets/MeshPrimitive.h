#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine
{

// A generated mesh in its object's local space, one unit across and centred on the origin. Triangles run
// clockwise as seen from their front, the side their normals point to.
struct MeshGeometry
{
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec3> normals;
    std::vector<int> triangles;
};

// The primitives a mesh or a mesh collider may name instead of listing vertices.
class MeshPrimitive
{
public:
    static constexpr int DEFAULT_SEGMENTS = 32;
    static constexpr int DEFAULT_RINGS = 16;
    static constexpr int MAX_DIVISIONS = 256;

    // A square in the xy plane facing -z (towards a camera at the default place), texture over it whole.
    static MeshGeometry Quad();
    // Each face shows the whole texture from outside.
    static MeshGeometry Cube();
    // Radius 0.5, poles on y. u runs along the longitude (0 and 1 meet at the seam on +z, 0.5 faces -z) and
    // v from the south pole (0) to the north pole (1), so a picture of the world wraps round it upright.
    static MeshGeometry Sphere(int segments = DEFAULT_SEGMENTS, int rings = DEFAULT_RINGS);

    // {"primitive": "quad" | "cube" | "sphere", "segments": 32, "rings": 16}: segments and rings (sphere only)
    // from 3 and 2 up to 256. False with the reason on anything else.
    static bool FromJson(const nlohmann::json& j, MeshGeometry& out, std::string& error);
    static bool IsPrimitive(const nlohmann::json& j); // an object naming a primitive
};

} // namespace engine
