/*
 * Answers ray and overlap queries against the Box2D world and forwards its settings. A query first
 * rejects unusable input, then syncs the world, lets Box2D's tree find candidate fixtures, filters
 * them through Accepts and merges fixtures into colliders before sorting. Shapes too small for
 * Box2D fall back to point or ray queries, and the single-result calls take the first entry of the
 * full list.
 */
#include "engine/physics2d/Physics2D.h"

#include "PhysicsWorld2D.h"
#include "ShapeBuilder2D.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/internal/Box2DMath.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Box2D's ray cast needs a finite end; this is far beyond any scene.
constexpr float LONGEST_RAY = 100000.0f;

// Fixtures carry their collider in the user data; a fixture without one gives null, which Accepts
// turns away.
Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool Accepts(b2Fixture* fixture, const QueryFilter2D& filter, bool hitTriggers)
{
    const Collider2D* collider = ColliderOf(fixture);
    if (!collider || !fixture->GetBody()->IsEnabled())
        return false;
    if (fixture->IsSensor() && !hitTriggers)
        return false;
    // The range check comes before the shift, since shifting a 32-bit value by a negative amount
    // or by 32 and more is undefined. With the default mask, layer 2 is refused.
    const int layer = collider->GetGameObject().Layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(filter.layerMask) >> layer) & 1u);
}

// Box2D's tree reports in no useful order, so ids make results repeatable.
bool ByCreation(const Collider2D* a, const Collider2D* b)
{
    return a->Id() < b->Id();
}

// Queries fetch the world through here so that changes made since the last step are in it before
// Box2D searches.
PhysicsWorld2D& SyncedWorld()
{
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    world.Sync();
    return world;
}

// Every accepted collider whose shapes overlap `shape` (placed by `xf`), once each, in creation order.
std::vector<Collider2D*> Overlapping(const b2Shape& shape, const b2Transform& xf, const QueryFilter2D& filter)
{
    PhysicsWorld2D& world = SyncedWorld();
    const bool triggers = filter.hitTriggers.value_or(world.queriesHitTriggers);
    struct Query final : b2QueryCallback
    {
        const b2Shape* shape;
        const b2Transform* xf;
        const QueryFilter2D* filter;
        bool triggers;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override
        {
            if (!Accepts(fixture, *filter, triggers))
                return true;
            Collider2D* collider = ColliderOf(fixture);
            // A collider can have several fixtures, and a chain is reported once for each edge
            // whose box is touched. This also spares the exact test for colliders already found.
            if (std::find(found.begin(), found.end(), collider) != found.end())
                return true;
            // The tree compares bounding boxes, so each child shape is tested exactly. A chain has
            // one child per edge, and one overlap is enough.
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
                if (b2TestOverlap(shape, 0, fixture->GetShape(), child, *xf, fixture->GetBody()->GetTransform()))
                {
                    found.push_back(collider);
                    break;
                }
            // Returning true keeps the search going; false would end it after this fixture.
            return true;
        }
    } query;
    query.shape = &shape;
    query.xf = &xf;
    query.filter = &filter;
    query.triggers = triggers;
    b2AABB box;
    // The box is taken with the shape already placed, as the tree works in world space.
    shape.ComputeAABB(&box, xf, 0);
    world.World().QueryAABB(&query, box);
    std::sort(query.found.begin(), query.found.end(), ByCreation);
    return query.found;
}

Collider2D* First(const std::vector<Collider2D*>& all)
{
    return all.empty() ? nullptr : all.front();
}
} // namespace

Rigidbody2D* RaycastHit2D::Rigidbody() const
{
    return collider ? collider->AttachedRigidbody() : nullptr;
}

glm::vec2 Physics2D::Gravity()
{
    return PhysicsWorld2D::Get().Gravity();
}

void Physics2D::SetGravity(glm::vec2 gravity)
{
    PhysicsWorld2D::Get().SetGravity(gravity);
}

bool Physics2D::QueriesHitTriggers()
{
    return PhysicsWorld2D::Get().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit)
{
    PhysicsWorld2D::Get().queriesHitTriggers = hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                QueryFilter2D filter)
{
    // Infinity passes as a distance and is cut to the longest ray below, while NaN needs its own
    // test because it fails every comparison.
    if (!Box2DMath::Finite(origin) || !Box2DMath::Finite(direction) || std::isnan(distance) || distance < 0.0f)
        return {};
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    std::vector<RaycastHit2D> hits;
    // The point query syncs the world itself, so this branch returns before the sync below. A zero
    // distance lands here too, whatever the direction.
    if (length < 1e-9f || distance == 0.0f)
    {
        // Box2D cannot cast a ray of no length: this is a point query.
        for (Collider2D* c : OverlapPointAll(origin, filter))
            hits.push_back({c, origin, -direction, 0.0f, 0.0f});
        return hits;
    }
    PhysicsWorld2D& world = SyncedWorld();
    const bool triggers = filter.hitTriggers.value_or(world.queriesHitTriggers);
    const float reach = std::min(distance, LONGEST_RAY);
    // The direction is normalized first, so its length does not matter: (3, 4) with distance 10
    // ends at origin + (6, 8).
    const glm::vec2 end = origin + direction / length * reach;
    struct Cast final : b2RayCastCallback
    {
        const QueryFilter2D* filter;
        bool triggers;
        float reach;
        std::vector<RaycastHit2D>* hits;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
        {
            // For Box2D, -1 means ignore this fixture and carry on with the ray unshortened.
            if (!Accepts(fixture, *filter, triggers))
                return -1.0f;
            Collider2D* collider = ColliderOf(fixture);
            // A collider made of several fixtures or edges can be hit more than once; the hit
            // nearest the origin is kept.
            const auto same =
                std::find_if(hits->begin(), hits->end(), [&](const RaycastHit2D& h) { return h.collider == collider; });
            // Box2D gives a fraction of the ray as cast, so it is scaled by the shortened reach:
            // 0.00005 on an endless ray is 0.00005 * 100000 = 5 units.
            const RaycastHit2D hit{collider, Box2DMath::ToGlm(point), Box2DMath::ToGlm(normal), fraction * reach,
                                   fraction};
            if (same == hits->end())
                hits->push_back(hit);
            else if (fraction < same->fraction)
                *same = hit;
            return 1.0f; // keep going: every hit is wanted
        }
    } cast;
    cast.filter = &filter;
    cast.triggers = triggers;
    cast.reach = reach;
    cast.hits = &hits;
    world.World().RayCast(&cast, Box2DMath::ToB2(origin), Box2DMath::ToB2(end));
    // Box2D reports hits in no distance order, so Raycast depends on this sort to find the nearest
    // in front.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b)
              { return a.fraction < b.fraction || (a.fraction == b.fraction && ByCreation(a.collider, b.collider)); });
    return hits;
}

// Costs as much as RaycastAll, since the whole list is gathered and sorted for its first entry.
RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, QueryFilter2D filter)
{
    const std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, filter);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, QueryFilter2D filter)
{
    if (!Box2DMath::Finite(point))
        return {};
    PhysicsWorld2D& world = SyncedWorld();
    const bool triggers = filter.hitTriggers.value_or(world.queriesHitTriggers);
    struct Query final : b2QueryCallback
    {
        b2Vec2 point;
        const QueryFilter2D* filter;
        bool triggers;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override
        {
            Collider2D* collider = ColliderOf(fixture);
            // TestPoint is the exact test after the box search. Chains have no inside, so Box2D
            // answers false for them and a point query does not find an edge collider.
            if (Accepts(fixture, *filter, triggers) && fixture->TestPoint(point) &&
                std::find(found.begin(), found.end(), collider) == found.end())
                found.push_back(collider);
            return true;
        }
    } query;
    query.point = Box2DMath::ToB2(point);
    query.filter = &filter;
    query.triggers = triggers;
    b2AABB box;
    // The small margin just gives the tree a box with some area; it does not widen the result,
    // because TestPoint uses the point itself.
    box.lowerBound = query.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = query.point + b2Vec2(1e-4f, 1e-4f);
    world.World().QueryAABB(&query, box);
    std::sort(query.found.begin(), query.found.end(), ByCreation);
    return query.found;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, QueryFilter2D filter)
{
    return First(OverlapPointAll(point, filter));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 centre, float radius, QueryFilter2D filter)
{
    if (!Box2DMath::Finite(centre) || !std::isfinite(radius))
        return {};
    // A negative radius counts as its size, so -2 searches like 2. One that ValidRadius refuses
    // becomes a point query at the centre.
    radius = std::fabs(radius);
    if (!ShapeBuilder2D::ValidRadius(radius))
        return OverlapPointAll(centre, filter);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf;
    // The circle's own centre stays at its local origin; the transform moves it into place.
    xf.Set(Box2DMath::ToB2(centre), 0.0f);
    return Overlapping(circle, xf, filter);
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 centre, float radius, QueryFilter2D filter)
{
    return First(OverlapCircleAll(centre, radius, filter));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(glm::vec2 centre, glm::vec2 size, float angle, QueryFilter2D filter)
{
    if (!Box2DMath::Finite(centre) || !Box2DMath::Finite(size) || !std::isfinite(angle))
        return {};
    const glm::vec2 half = glm::abs(size) * 0.5f;
    // Halves below the weld distance are too thin for a Box2D polygon. Both thin means a point,
    // one thin means a line along the other side.
    if (half.x < ShapeBuilder2D::WELD_DISTANCE || half.y < ShapeBuilder2D::WELD_DISTANCE)
    {
        if (half.x < ShapeBuilder2D::WELD_DISTANCE && half.y < ShapeBuilder2D::WELD_DISTANCE)
            return OverlapPointAll(centre, filter);
        // A flat box is a line: a ray both ways from its centre finds what it crosses.
        const float turn = glm::radians(angle);
        // The line follows the longer side after turning. Size (4, 0) at 90 degrees gives axis (0,
        // 1) and reach 2, so the rays run from the centre to 2 above and 2 below.
        const glm::vec2 axis =
            half.x > half.y ? glm::vec2(std::cos(turn), std::sin(turn)) : glm::vec2(-std::sin(turn), std::cos(turn));
        const float reach = std::max(half.x, half.y);
        // A Box2D ray does not report a polygon or circle it starts inside, so colliders
        // containing the centre are gathered by a point query first.
        std::vector<Collider2D*> found = OverlapPointAll(centre, filter);
        for (const glm::vec2 dir : {axis, -axis})
            for (const RaycastHit2D& hit : RaycastAll(centre, dir, reach, filter))
                if (std::find(found.begin(), found.end(), hit.collider) == found.end())
                    found.push_back(hit.collider);
        // The rays append in order of distance, so the merged list is sorted again to match the
        // other overlap queries.
        std::sort(found.begin(), found.end(), ByCreation);
        return found;
    }
    b2PolygonShape box;
    // SetAsBox takes half sizes: a box of size (4, 2) is passed as 2 and 1.
    box.SetAsBox(half.x, half.y);
    b2Transform xf;
    xf.Set(Box2DMath::ToB2(centre), glm::radians(angle));
    return Overlapping(box, xf, filter);
}

Collider2D* Physics2D::OverlapBox(glm::vec2 centre, glm::vec2 size, float angle, QueryFilter2D filter)
{
    return First(OverlapBoxAll(centre, size, angle, filter));
}

// Zero, negative and non-finite times are ignored, leaving the world as it was.
void Physics2D::Simulate(float seconds)
{
    if (std::isfinite(seconds) && seconds > 0.0f)
        PhysicsWorld2D::Get().Step(seconds);
}

} // namespace engine
