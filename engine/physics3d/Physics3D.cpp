/*
 * Answers ray queries and passes gravity and manual steps on to the current application's Bullet
 * world. A ray is checked, the world is synced so that poses written to transforms count, and
 * Bullet runs the test with a callback that filters by layer and trigger. The Bullet object found
 * is then turned back into a collider, with the point, normal and distance of the hit. Invalid
 * input yields an empty hit or leaves the world as it was.
 */
#include "engine/physics3d/Physics3D.h"

#include "BulletMath.h"
#include "PhysicsWorld3D.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics3d/Collider3D.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
constexpr float LONGEST_RAY = 100000.0f;

struct Cast final : btCollisionWorld::ClosestRayResultCallback
{
    Cast(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A body's first child stands for the whole compound here: AttachShapes takes the children
        // from one object, so they share its layer.
        const Collider3D* collider = PhysicsWorld3D::ColliderOf(object, 0);
        if (!collider || !collider->IsActiveAndEnabled())
            return false;
        const int layer = collider->GetGameObject().Layer();
        // Layers outside 0 to 31 have no bit in the mask and are never hit. Layer 3 with mask 8
        // passes, as 8 >> 3 leaves bit 0 set.
        if (layer < 0 || layer >= 32 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0)
            return false;
        return hitTriggers || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Bullet only offers results nearer than the nearest so far: the last one wins.
        triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_shapePart : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int layerMask = ~0;
    bool hitTriggers = true;
    int triangle = -1;
    int part = -1;
};
} // namespace

GameObject* RaycastHit3D::Object() const
{
    return collider ? &collider->GetGameObject() : nullptr;
}

glm::vec3 Physics3D::Gravity()
{
    return BulletMath::ToGlm(PhysicsWorld3D::Get().World().getGravity());
}

void Physics3D::SetGravity(glm::vec3 gravity)
{
    if (BulletMath::Finite(gravity))
        PhysicsWorld3D::Get().World().setGravity(BulletMath::ToBt(gravity));
}

RaycastHit3D Physics3D::Raycast(const Ray3D& ray, float maxDistance, int layerMask, std::optional<bool> hitTriggers)
{
    const float length = std::sqrt(glm::dot(ray.direction, ray.direction));
    if (!BulletMath::Finite(ray.origin) || !BulletMath::Finite(ray.direction) || !(length > 1e-9f) ||
        std::isnan(maxDistance) || maxDistance <= 0.0f)
        return {};
    PhysicsWorld3D& world = PhysicsWorld3D::Get();
    world.Sync();
    // The default infinite distance would give an infinite end point, so the ray is cut to a
    // finite reach.
    const float reach = std::min(maxDistance, LONGEST_RAY);
    const glm::vec3 end = ray.origin + ray.direction / length * reach;
    Cast cast(BulletMath::ToBt(ray.origin), BulletMath::ToBt(end));
    cast.layerMask = layerMask;
    cast.hitTriggers = hitTriggers.value_or(world.queriesHitTriggers);
    world.World().rayTest(cast.m_rayFromWorld, cast.m_rayToWorld, cast);
    if (!cast.hasHit())
        return {};
    // On a body, Bullet's compound test reports the child index as the triangle index, so
    // cast.triangle picks the collider there and a mesh triangle elsewhere.
    const bool onBody = cast.m_collisionObject->getUserIndex() == 1;
    RaycastHit3D hit;
    // A body's shape is a compound: its part index names the collider.
    hit.collider = PhysicsWorld3D::ColliderOf(cast.m_collisionObject, onBody ? cast.triangle : 0);
    if (!hit.collider)
        return {};
    hit.point = BulletMath::ToGlm(cast.m_hitPointWorld);
    hit.normal = glm::normalize(BulletMath::ToGlm(cast.m_hitNormalWorld));
    // The fraction runs along the clamped ray: 0.25 of a reach of 40 is a distance of 10.
    hit.distance = cast.m_closestHitFraction * reach;
    if (!onBody && hit.collider->TextureCoord(cast.triangle, hit.point, hit.textureCoord))
        hit.triangleIndex = hit.collider->SourceTriangle(cast.triangle);
    return hit;
}

RaycastHit3D Physics3D::Raycast(const Transform& from, float length, int layerMask, std::optional<bool> hitTriggers)
{
    return Raycast(Ray3D{from.Position(), from.Forward()}, length, layerMask, hitTriggers);
}

void Physics3D::Simulate(float seconds)
{
    if (std::isfinite(seconds) && seconds > 0.0f)
        PhysicsWorld3D::Get().Step(seconds);
}

} // namespace engine
