/*
 * Turns the shapes a subclass hands over into Box2D fixtures and keeps them in step with the
 * object's transform, layer, material and body. Geometry setters mark the collider dirty, while
 * trigger and material changes are patched into the live fixtures. Sync then picks a body,
 * compares the current placement with the one last built, and either rebuilds or refreshes the
 * material. The body is the attached Rigidbody2D's, or a static one made here when there is none.
 * Fixtures carry their collider in their user data, and a body's user data is read as its
 * Rigidbody2D.
 */
#include "engine/physics2d/Collider2D.h"

#include "PhysicsWorld2D.h"
#include "ShapeBuilder2D.h"

#include "engine/object/GameObject.h"
#include "engine/object/SceneLocation.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/Box2DMath.h"
#include "engine/runtime/Log.h"

#include <box2d/box2d.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine
{

ENGINE_DEFINE_TYPE(Collider2D)

void Collider2D::Describe(TypeBuilder<Collider2D>& type)
{
    type.Field("isTrigger", &Collider2D::_isTrigger)
        .Field("usedByEffector", &Collider2D::_usedByEffector)
        .Field("offset", &Collider2D::_offset)
        .Field("density", &Collider2D::_density)
        .Field("sharedMaterial", &Collider2D::_sharedMaterial);
}

Collider2D::~Collider2D()
{
    // Fixtures and body go first, while their pointers still hold. The flag is still set only if
    // OnDisable has not run since the last OnEnable, so the world is not asked twice to remove
    // this collider. Find may return null, in which case there is nothing to leave.
    DestroyFixtures();
    DestroyOwnBody();
    if (_registered)
        if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
            world->Remove(*this, false);
}

void Collider2D::OnEnable()
{
    // No fixtures are made here. The dirty flag makes the first Sync look up the body and build,
    // and Sync ignores a collider that is not registered.
    _dirty = true;
    _registered = true;
    PhysicsWorld2D::Get().Add(*this);
}

void Collider2D::OnDisable()
{
    DestroyFixtures();
    DestroyOwnBody();
    _registered = false;
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
        world->Remove(*this);
}

void Collider2D::Changed()
{
    // The rebuild is left to Sync, so several setters called before it cost one rebuild.
    _dirty = true;
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
        world->RequestSync();
}

void Collider2D::SetIsTrigger(bool trigger)
{
    if (trigger == _isTrigger)
        return;
    _isTrigger = trigger;
    // Box2D can switch a live fixture between solid and sensor, so no rebuild is needed. The
    // bodies are woken because contacts between sleeping bodies are not updated. Without fixtures
    // the loops do nothing and Rebuild reads the flag later.
    for (b2Fixture* f : _fixtures)
        f->SetSensor(trigger);
    for (b2Fixture* f : _fixtures)
        f->GetBody()->SetAwake(true);
}

void Collider2D::SetUsedByEffector(bool used)
{
    // Reaches the listened flag at the next Sync.
    _usedByEffector = used;
}

void Collider2D::SetOffset(glm::vec2 offset)
{
    if (offset != _offset)
        _offset = offset, Changed();
}

void Collider2D::SetDensity(float density)
{
    // NaN, infinite and negative densities are ignored and the old value stays; zero is accepted.
    if (std::isfinite(density) && density >= 0.0f && density != _density)
        _density = density, Changed();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material)
{
    _sharedMaterial = std::move(material);
    RefreshMaterial();
}

float Collider2D::Friction() const
{
    return _sharedMaterial ? _sharedMaterial->Friction() : PhysicsMaterial2D::DEFAULT_FRICTION;
}

float Collider2D::Bounciness() const
{
    return _sharedMaterial ? _sharedMaterial->Bounciness() : 0.0f;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const
{
    return GetGameObject().GetComponentInParent<Rigidbody2D>();
}

std::vector<LocalShape2D> Collider2D::Shapes() const
{
    std::vector<LocalShape2D> shapes;
    AddShapes(shapes);
    return shapes;
}

// Chooses the body the fixtures belong on, using the attachment Sync has just looked up. An
// attached body that exists wins, and the static body is given up. An attached Rigidbody2D without
// a body yields null, on which Sync removes the fixtures. With no Rigidbody2D, a static body is
// made on first need and reused.
b2Body* Collider2D::BodyToUse()
{
    Rigidbody2D* attached = _attached;
    if (attached && attached->Body())
    {
        DestroyOwnBody();
        return attached->Body();
    }
    if (attached)
        return nullptr; // its body comes when it is enabled
    if (!_ownBody)
    {
        const Transform& t = GetTransform();
        const glm::vec3 p = t.Position();
        const float angle = Box2DMath::AngleOf(t.Rotation());
        // The user data stays zero, which is how the code that looks for an owning Rigidbody2D
        // finds none on this body.
        b2BodyDef def;
        def.type = b2_staticBody;
        // Box2D asserts on a non-finite pose, so such a position falls back to the origin and such
        // an angle to zero.
        def.position = Box2DMath::Finite(glm::vec2(p)) ? Box2DMath::ToB2(glm::vec2(p)) : b2Vec2_zero;
        def.angle = std::isfinite(angle) ? angle : 0.0f;
        _ownBody = PhysicsWorld2D::Get().World().CreateBody(&def);
        _ownSyncedPosition = p;
        _ownSyncedRotation = t.Rotation();
    }
    return _ownBody;
}

void Collider2D::DestroyOwnBody()
{
    if (!_ownBody)
        return;
    // Destroying a Box2D body frees its fixtures too, so they are removed first; otherwise the
    // fixture list would keep dangling pointers.
    DestroyFixtures();
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
        world->World().DestroyBody(_ownBody);
    _ownBody = nullptr;
}

void Collider2D::SyncOwnBody()
{
    if (!_ownBody)
        return;
    const Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    const glm::quat r = t.Rotation();
    // The comparison is exact, so an unmoved transform costs no SetTransform and wakes no
    // neighbours.
    if (p == _ownSyncedPosition && r == _ownSyncedRotation)
        return;
    _ownSyncedPosition = p;
    _ownSyncedRotation = r;
    const float angle = Box2DMath::AngleOf(r);
    // A pose Box2D cannot take is skipped and the body stays where it last was.
    if (!Box2DMath::Finite(glm::vec2(p)) || !std::isfinite(angle))
        return;
    _ownBody->SetTransform(Box2DMath::ToB2(glm::vec2(p)), angle);
    // Bodies resting on a moved static shape must notice it is gone.
    for (b2ContactEdge* e = _ownBody->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}

Collider2D::Placement Collider2D::CurrentPlacement(b2Body* body) const
{
    Placement p;
    p.body = body;
    const Transform& t = GetTransform();
    p.scale = t.LossyScale();
    p.layer = GetGameObject().Layer();
    p.trigger = _isTrigger;
    if (body && body != _ownBody)
    {
        const auto* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
        // Walks from the collider up to, but not including, the body's object, multiplying each
        // local matrix on the left. A collider at x = 1 under a child at x = 2 of the body gets a
        // translation of 3. On the body's own object the matrix stays the identity.
        if (owner && &owner->GetGameObject() != &GetGameObject())
            for (const Transform* x = &t; x && &x->GetGameObject() != &owner->GetGameObject(); x = x->Parent())
                p.relative = glm::translate(glm::mat4(1.0f), x->LocalPosition()) * glm::mat4_cast(x->LocalRotation()) *
                             glm::scale(glm::mat4(1.0f), x->LocalScale()) * p.relative;
    }
    return p;
}

bool Collider2D::SamePlacement(const Placement& p) const
{
    // Scale z is left out because shapes are flat. The trigger flag is left out too, since
    // SetIsTrigger applies it directly. Once DestroyFixtures has cleared the built body, the
    // comparison fails for any real body and forces a rebuild.
    return p.body == _built.body && p.scale.x == _built.scale.x && p.scale.y == _built.scale.y &&
           p.relative == _built.relative && p.layer == _built.layer;
}

void Collider2D::Sync(bool bodiesChanged)
{
    if (!_registered)
        return;
    // Must come before Handlers and BodyToUse, which both read the cached attachment.
    if (bodiesChanged || _dirty)
        _attached = AttachedRigidbody();
    _listened = _usedByEffector || !Handlers().empty();
    const Transform& t = GetTransform();
    // Nothing this collider stands on has moved since it last looked: the common case of a resting pile.
    if (!bodiesChanged && !_dirty && t.Version() == _checkedVersion && !_fixtures.empty() &&
        GetGameObject().Layer() == _built.layer)
    {
        // The material can change while the collider rests, so its version is still checked on
        // this short path.
        RefreshMaterial();
        return;
    }
    _checkedVersion = t.Version();
    b2Body* body = BodyToUse();
    if (!body)
    {
        DestroyFixtures();
        return;
    }
    // Must precede Rebuild, which converts world points with the body's current pose. If the
    // transform were at x = 5 and the static body still at 0, the shape would be baked 5 units off
    // and the error would stay once the body caught up.
    SyncOwnBody();
    const Placement placement = CurrentPlacement(body);
    if (_dirty || !SamePlacement(placement))
        Rebuild(body);
    else
        RefreshMaterial();
}

void Collider2D::Rebuild(b2Body* body)
{
    // Comes before the placement is stored, because it clears the built body.
    DestroyFixtures();
    _built = CurrentPlacement(body);
    _dirty = false;
    const Transform& t = GetTransform();
    // Going through world space applies scale, rotation and all parents between collider and body
    // in one step; z is dropped.
    const auto toBody = [&](glm::vec2 local)
    {
        const glm::vec3 world = t.TransformPoint(glm::vec3(local, 0.0f));
        return body->GetLocalPoint(b2Vec2(world.x, world.y));
    };
    // A Box2D circle cannot become an ellipse, so the larger axis counts, with mirroring ignored:
    // radius 0.5 at scale (2, -3) becomes 1.5.
    const float radiusScale = std::max(std::fabs(_built.scale.x), std::fabs(_built.scale.y));

    b2FixtureDef def;
    def.density = _density;
    def.friction = Friction();
    def.restitution = Bounciness();
    def.isSensor = _isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture copies the shape, so one definition can serve each piece and the local shapes
    // may go out of scope afterwards.
    const auto add = [&](const b2Shape& shape)
    {
        def.shape = &shape;
        _fixtures.push_back(body->CreateFixture(&def));
    };
    for (const LocalShape2D& shape : Shapes())
    {
        if (shape.kind == LocalShape2D::Kind::Circle && !shape.points.empty())
        {
            b2CircleShape circle;
            circle.m_p = toBody(shape.points[0]);
            circle.m_radius = shape.radius * radiusScale;
            if (ShapeBuilder2D::ValidRadius(circle.m_radius) && circle.m_p.IsValid())
                add(circle);
        }
        else if (shape.kind == LocalShape2D::Kind::Polygon)
        {
            std::vector<glm::vec2> outline;
            for (glm::vec2 p : shape.points)
                outline.push_back(Box2DMath::ToGlm(toBody(p)));
            // Box2D polygons must be convex, so one outline may become several fixtures, all
            // pointing to this collider.
            for (const auto& piece : ShapeBuilder2D::ConvexPieces(outline))
            {
                std::vector<b2Vec2> vertices;
                for (glm::vec2 v : piece)
                    vertices.push_back(Box2DMath::ToB2(v));
                b2PolygonShape polygon;
                polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
                add(polygon);
            }
        }
        else if (shape.kind == LocalShape2D::Kind::Chain)
        {
            std::vector<glm::vec2> line;
            for (glm::vec2 p : shape.points)
                line.push_back(Box2DMath::ToGlm(toBody(p)));
            const std::vector<glm::vec2> chain = ShapeBuilder2D::Chain(line);
            // Two points make a single edge, more make a chain, and fewer add nothing.
            if (chain.size() == 2)
            {
                b2EdgeShape edge;
                edge.SetTwoSided(Box2DMath::ToB2(chain[0]), Box2DMath::ToB2(chain[1]));
                add(edge);
            }
            else if (chain.size() > 2)
            {
                std::vector<b2Vec2> vertices;
                for (glm::vec2 v : chain)
                    vertices.push_back(Box2DMath::ToB2(v));
                b2ChainShape polyline;
                // The last two arguments are the ghost vertices beyond the ends; an open line has
                // no neighbours there, so its own end points are passed.
                polyline.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), vertices.front(),
                                     vertices.back());
                add(polyline);
            }
        }
    }
    _materialBuilt = _sharedMaterial.get();
    _materialVersion = _sharedMaterial ? _sharedMaterial->Version() : 0;
    _degenerate = _fixtures.empty();
    // The warned flag is not reset, so a collider that becomes sound and then degenerate again
    // stays quiet.
    if (_degenerate && !_warned)
    {
        _warned = true;
        char scale[64];
        std::snprintf(scale, sizeof scale, "%g, %g", static_cast<double>(_built.scale.x),
                      static_cast<double>(_built.scale.y));
        Log::RuntimeWarning(SceneLocation(GetGameObject()) + ": " + Type().name + " has no sound shape at scale " +
                            scale + " and stays out of the physics world until it has one");
    }
    if (auto* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
        owner->ColliderChanged();
    if (body->GetType() != b2_staticBody)
        body->SetAwake(true);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}

const std::vector<CollisionHandler2D*>& Collider2D::Handlers()
{
    GameObject& own = GetGameObject();
    // Null when the body sits on the collider's own object, so that object's handlers are not
    // listed twice.
    GameObject* bodyObject = _attached && &_attached->GetGameObject() != &own ? &_attached->GetGameObject() : nullptr;
    const auto last = [](const GameObject* go)
    { return go && !go->Components().empty() ? reinterpret_cast<std::uintptr_t>(go->Components().back().get()) : 0; };
    // A component added goes to the end, so the count and the last one tell whether the lists changed.
    const std::array<std::uintptr_t, 4> key{own.Components().size(), last(&own),
                                            bodyObject ? bodyObject->Components().size() : 0, last(bodyObject)};
    if (key == _handlerKey)
        return _handlers;
    _handlerKey = key;
    _handlers.clear();
    for (const GameObject* go : {static_cast<const GameObject*>(&own), static_cast<const GameObject*>(bodyObject)})
        if (go)
            for (const auto& c : go->Components())
                if (auto* h = dynamic_cast<CollisionHandler2D*>(c.get()))
                    _handlers.push_back(h);
    return _handlers;
}

void Collider2D::DestroyFixtures()
{
    // The fixtures all sit on one body, so the first one is enough to find it; it must be read
    // before they are destroyed.
    if (_fixtures.empty())
        return;
    b2Body* body = _fixtures.front()->GetBody();
    for (b2Fixture* f : _fixtures)
        body->DestroyFixture(f);
    _fixtures.clear();
    _built.body = nullptr;
    if (auto* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
        owner->ColliderChanged();
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}

void Collider2D::DropFixtures()
{
    // Forgets the pointers without destroying anything, because Box2D frees the fixtures together
    // with their body. The dirty flag makes the next Sync look up the attachment again and
    // rebuild.
    _fixtures.clear();
    _built.body = nullptr;
    _dirty = true;
}

void Collider2D::RefreshMaterial()
{
    const std::uint64_t version = _sharedMaterial ? _sharedMaterial->Version() : 0;
    // Both pointer and version are compared, since two different materials may carry the same
    // version number. No material counts as version 0.
    if (_sharedMaterial.get() == _materialBuilt && version == _materialVersion)
        return;
    _materialBuilt = _sharedMaterial.get();
    _materialVersion = version;
    for (b2Fixture* f : _fixtures)
    {
        f->SetFriction(Friction());
        f->SetRestitution(Bounciness());
    }
    // Touching contacts mixed the old values when they began.
    if (!_fixtures.empty())
        for (b2ContactEdge* e = _fixtures.front()->GetBody()->GetContactList(); e; e = e->next)
        {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

Rect Collider2D::Bounds() const
{
    if (_fixtures.empty())
        return {};
    // Computed from the shapes: a body that is not simulated has no broad-phase boxes.
    const b2Transform& xf = _fixtures.front()->GetBody()->GetTransform();
    b2AABB box;
    // A b2AABB starts uninitialised, so the first child's box seeds it before the others are
    // combined. Unlike OverlapPoint, this does not sync first and shows the fixtures as they
    // stand.
    _fixtures.front()->GetShape()->ComputeAABB(&box, xf, 0);
    for (b2Fixture* f : _fixtures)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
        {
            b2AABB part;
            f->GetShape()->ComputeAABB(&part, xf, child);
            box.Combine(part);
        }
    // Converts corners to corner and size: (1, 2) to (4, 6) becomes {1, 2, 3, 4}.
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const
{
    // Syncing first lets pending moves and geometry changes count. Edges and chains enclose no
    // area, so Box2D reports no point inside them.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find())
        world->Sync();
    return std::any_of(_fixtures.begin(), _fixtures.end(),
                       [&](b2Fixture* f)
                       { return f->GetBody()->IsEnabled() && f->TestPoint(Box2DMath::ToB2(worldPoint)); });
}

bool Collider2D::IsTouching(const Collider2D& other) const
{
    if (_fixtures.empty())
        return false;
    for (b2ContactEdge* e = _fixtures.front()->GetBody()->GetContactList(); e; e = e->next)
    {
        b2Contact* c = e->contact;
        const auto* a = reinterpret_cast<const Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        const auto* b = reinterpret_cast<const Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        // A contact exists as soon as the bounding boxes overlap, so the touching flag is needed
        // as well. The list covers the whole body, including its other colliders, and either
        // collider may be fixture A, so both orders are tested.
        if (c->IsTouching() && ((a == this && b == &other) || (a == &other && b == this)))
            return true;
    }
    return false;
}

} // namespace engine
