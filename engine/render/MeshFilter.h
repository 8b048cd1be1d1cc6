#pragma once

#include "engine/object/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine
{

// Holds the mesh its object's MeshRenderer draws (and a mesh collider reads).
class MeshFilter final : public Component
{
    ENGINE_TYPE(MeshFilter, Component)
public:
    std::shared_ptr<Mesh> mesh;
};

} // namespace engine
