#pragma once

#include "engine/object/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine
{

class Rigidbody3D;

// A 3D shape on its object: part of the object's body when it has a Rigidbody3D, else a fixed shape that
// follows its transform. Its layer is its object's layer. Sizes follow the object's scale.
class Collider3D : public Behaviour
{
    ENGINE_TYPE(Collider3D, Behaviour)
public:
    ~Collider3D() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    Rigidbody3D* AttachedRigidbody() const;
    bool InWorld() const { return _shape != nullptr; }

    // The world's side.
    btCollisionShape* Shape() const { return _shape.get(); }
    btCollisionObject* Object() const { return _object.get(); } // only without a body
    void Sync();
    void DropShape();
    void BodyLeaving(const Rigidbody3D& body); // its compound goes with it; this shape is remade at the next sync
    // Texture coordinate of a point on triangle `index` of this collider's shape; false without texture data.
    virtual bool TextureCoord(int triangle, glm::vec3 worldPoint, glm::vec2& uv) const;
    virtual int SourceTriangle(int) const { return -1; } // the authored triangle behind a shape's triangle

protected:
    Collider3D();
    // The shape at the given world scale; null when degenerate.
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) = 0;
    void Changed();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebuild();
    void PlaceObject();

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};

    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object; // in the world while it exists
    glm::vec3 _builtScale{1.0f};
    glm::vec3 _placedPosition{0.0f};
    glm::quat _placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Rigidbody3D* _builtFor = nullptr;
    bool _dirty = true;
    bool _warned = false;
    bool _registered = false;
};

} // namespace engine
