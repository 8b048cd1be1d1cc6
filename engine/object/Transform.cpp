/*
 * Keeps position, rotation and scale relative to the parent and derives world values from the
 * chain of parents. The world matrix is a cache: setters of local values end in MarkDirty, which
 * invalidates the whole subtree, and LocalToWorld rebuilds it on demand. World setters convert to
 * local values first, so they depend on the current parent. SetParent moves ownership between the
 * child and root lists of GameObject and Scene, then lets Lifecycle update scene and active state.
 */
#include "engine/object/Transform.h"

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{
ENGINE_DEFINE_TYPE(Transform)

void Transform::Describe(TypeBuilder<Transform>& type)
{
    type.Field("localPosition", &Transform::_localPosition)
        .Field("localRotation", &Transform::_localRotation)
        .Field("localScale", &Transform::_localScale);
}

namespace
{

float WrapDegrees(float degrees)
{
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below; the result lies in [0, 360).
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360.
    if (a >= 360.0f || a == 0.0f)
        a = 0.0f; // also folds -0
    return a;
}

float SafeInverse(float s)
{
    // A flattened axis maps back to 0 instead of infinity or NaN.
    return s == 0.0f ? 0.0f : 1.0f / s;
}

} // namespace

glm::quat Transform::EulerToQuat(glm::vec3 degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first: z, then x, then y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(glm::quat rotation)
{
    // R = Ry * Rx * Rz; m[c][r] is column c, row r.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the value just past 1, where asin gives NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so z stays 0 and y takes both: (90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(d.x), WrapDegrees(d.y), WrapDegrees(d.z)};
}

void Transform::MarkDirty()
{
    _dirty = true;
    hasChanged = true;
    ++_version;
    GameObject& go = GetGameObject();
    // Children are visited even when already dirty, because hasChanged and _version must record
    // this change in them as well.
    for (const auto& child : go._children)
        child->GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 position)
{
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation)
{
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const
{
    return QuatToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees)
{
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetLocalScale(glm::vec3 scale)
{
    _localScale = scale;
    MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const
{
    if (_dirty)
    {
        // Scale applies first, then rotation, then translation. The parent call below refreshes
        // stale ancestors on the way, so this matrix is built on current ones.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        const Transform* parent = Parent();
        _world = parent ? parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _world;
}

glm::vec3 Transform::Position() const
{
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 position)
{
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(glm::quat rotation)
{
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const
{
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees)
{
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    // A per-axis product without rotation: under a rotated, unevenly scaled parent it can differ
    // from the scaling in LocalToWorld.
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseLocalPoint(glm::vec3 parentSpace) const
{
    // Reverses the steps of LocalToWorld: at position 10 with scale 2 and no rotation, 14 becomes
    // (14 - 10) / 2 = 2.
    const glm::vec3 unrotated = glm::inverse(_localRotation) * (parentSpace - _localPosition);
    return unrotated * glm::vec3(SafeInverse(_localScale.x), SafeInverse(_localScale.y), SafeInverse(_localScale.z));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const
{
    // Undo each level from the root down rather than inverting the world matrix, which is singular when a
    // scale is 0.
    const Transform* parent = Parent();
    return InverseLocalPoint(parent ? parent->InverseTransformPoint(world) : world);
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const
{
    return Rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const
{
    return glm::inverse(Rotation()) * world;
}
glm::vec3 Transform::TransformVector(glm::vec3 local) const
{
    // The 3x3 part drops translation but keeps scale, unlike TransformDirection, which preserves
    // length.
    return glm::mat3(LocalToWorld()) * local;
}

void Transform::Translate(glm::vec3 delta, bool worldSpace)
{
    // In either case the distance is in world units: a local delta is rotated but not scaled.
    if (worldSpace)
        SetPosition(Position() + delta);
    else
        SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, bool worldSpace)
{
    const glm::quat q = EulerToQuat(eulerDegrees);
    // Left multiplication turns about world axes, right multiplication about the object's own.
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(_localRotation * q);
}

Transform* Transform::Parent() const
{
    const GameObject* parent = GetGameObject()._parent;
    return parent ? parent->_transform : nullptr;
}

std::size_t Transform::ChildCount() const
{
    return GetGameObject()._children.size();
}

Transform* Transform::GetChild(std::size_t index) const
{
    const GameObject* child = GetGameObject().Child(index);
    return child ? child->_transform : nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    const GameObject* found = GetGameObject().FindChild(path);
    return found ? found->_transform : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // Starts at this transform, so it counts as its own child; SetParent uses that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor)
            return true;
    return false;
}

Transform* Transform::Root() const
{
    Transform* t = const_cast<Transform*>(this);
    while (Transform* p = t->Parent())
        t = p;
    return t;
}

} // namespace engine

namespace engine
{

// The list that owns this object; null for a root outside any scene.
std::vector<std::unique_ptr<GameObject>>* Transform::Siblings() const
{
    GameObject& go = GetGameObject();
    if (go._parent)
        return &go._parent->_children;
    if (go._scene)
        return &go._scene->_roots;
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject& go = GetGameObject();
    GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
    if (newParent == go._parent)
        return;
    if (parent && parent->IsChildOf(*this))
    {
        Log::RuntimeError("cannot put " + go.Path() + " under its own descendant");
        return;
    }
    auto* siblings = Siblings();
    if (!siblings)
    {
        Log::RuntimeError("cannot reparent " + go.Name() + ": it belongs to no scene");
        return;
    }
    // Read before the links change, since they are computed through the old parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    const auto it = std::find_if(siblings->begin(), siblings->end(), [&](const auto& o) { return o.get() == &go; });
    // Ownership is taken out first; erasing a filled slot would delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings->erase(it);
    Scene* scene = newParent ? newParent->_scene : go._scene;
    go._parent = newParent;
    if (newParent)
        newParent->_children.push_back(std::move(owned));
    else
        scene->_roots.push_back(std::move(owned));
    // The subtree's world matrices depend on the new parent even when the local values stay.
    MarkDirty();

    if (worldPositionStays)
    {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scaled by 3 becomes 2 locally; a zero parent scale
        // gives 0 rather than a division by zero.
        SetLocalScale({parentScale.x == 0 ? 0 : scale.x / parentScale.x,
                       parentScale.y == 0 ? 0 : scale.y / parentScale.y,
                       parentScale.z == 0 ? 0 : scale.z / parentScale.z});
    }
    // Last, so callbacks it runs see the final parent and placement.
    Lifecycle::Adopted(go, scene);
}

std::size_t Transform::GetSiblingIndex() const
{
    const auto* siblings = Siblings();
    if (!siblings)
        return 0;
    const GameObject& go = GetGameObject();
    const auto it = std::find_if(siblings->begin(), siblings->end(), [&](const auto& o) { return o.get() == &go; });
    return static_cast<std::size_t>(it - siblings->begin());
}

void Transform::SetSiblingIndex(std::size_t index)
{
    auto* siblings = Siblings();
    if (!siblings)
        return;
    const std::size_t from = GetSiblingIndex();
    // The index counts positions after the move and is clamped to the end: in A B C D, moving A to
    // 2 gives B C A D.
    const std::size_t to = std::min(index, siblings->size() - 1);
    if (from == to)
        return;
    std::unique_ptr<GameObject> owned = std::move((*siblings)[from]);
    siblings->erase(siblings->begin() + static_cast<std::ptrdiff_t>(from));
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
}

void Transform::SetAsLastSibling()
{
    if (const auto* siblings = Siblings())
        SetSiblingIndex(siblings->size() - 1);
}

} // namespace engine
