#pragma once

#include "engine/render/Bounds.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine
{

// Triangles built at run time, in the object's local space.
class Mesh
{
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles; // three vertex indices each, counter-clockwise seen from the front
    std::vector<Color> colors;  // optional, one a vertex
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;

    void RecalculateNormals();
    Bounds LocalBounds() const { return Bounds::Enclosing(vertices); }
    // Indices that point past the vertices make the mesh undrawable rather than read out of range.
    bool IsValid() const;
};

} // namespace engine
