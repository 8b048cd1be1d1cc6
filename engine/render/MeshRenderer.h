#pragma once

#include "engine/render/Renderer.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine
{

class Mesh;

// Draws its object's MeshFilter mesh with the material's main texture and colour. Faces the material's `cull`
// leaves out are dropped by their winding on the screen (clockwise is the front; a mirroring transform keeps the
// same faces in front), and the rest draw far to near, so a convex mesh needs no depth buffer.
class MeshRenderer final : public Renderer
{
    ENGINE_TYPE(MeshRenderer, Renderer)
public:
    Bounds GetBounds() const override;
    void Render(DrawList& list) const override;

private:
    const Mesh* DrawnMesh() const;
    // The kept triangles' indices, farthest first.
    std::vector<int> FacesToDraw(const DrawList& list, const Mesh& mesh, std::span<const glm::vec3> world) const;
};

} // namespace engine
