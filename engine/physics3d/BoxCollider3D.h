/*
 * A box given by its full edge lengths before scaling; changing them marks the collider dirty, and
 * MakeShape applies them at the next rebuild.
 */
#pragma once

#include "engine/physics3d/Collider3D.h"

#include <glm/vec3.hpp>

namespace engine
{

class BoxCollider3D final : public Collider3D
{
    ENGINE_TYPE(BoxCollider3D, Collider3D)
public:
    BoxCollider3D() = default;
    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) override;

private:
    glm::vec3 _size{1.0f};
};

} // namespace engine
