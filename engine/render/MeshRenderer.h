#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

class Mesh;

// Draws its object's MeshFilter mesh with the material's main texture and colour.
class MeshRenderer final : public Renderer
{
    ENGINE_TYPE(MeshRenderer, Renderer)
public:
    Bounds GetBounds() const override;
    void Render(DrawList& list) const override;

private:
    const Mesh* DrawnMesh() const;
};

} // namespace engine
