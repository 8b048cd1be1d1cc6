#include "engine/physics3d/BoxCollider3D.h"

#include "BulletMath.h"

#include "engine/object/TypeBuilder.h"

namespace engine
{
namespace
{
constexpr float MIN_HALF_EXTENT = 1e-4f;
}

ENGINE_DEFINE_TYPE(BoxCollider3D)

void BoxCollider3D::Describe(TypeBuilder<BoxCollider3D>& type)
{
    type.Field("size", &BoxCollider3D::_size);
}

void BoxCollider3D::SetSize(glm::vec3 size)
{
    if (size != _size)
        _size = size, Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider3D::MakeShape(glm::vec3 scale)
{
    const glm::vec3 half = glm::abs(_size * scale) * 0.5f;
    if (!BulletMath::Finite(half))
        return nullptr;
    // A flat box (a card lying in a plane) is still a shape; one with no extent at all is not.
    if (half.x < MIN_HALF_EXTENT && half.y < MIN_HALF_EXTENT && half.z < MIN_HALF_EXTENT)
        return nullptr;
    auto box = std::make_unique<btBoxShape>(BulletMath::ToBt(glm::max(half, glm::vec3(MIN_HALF_EXTENT))));
    box->setMargin(0.0f);
    return box;
}

} // namespace engine
