#pragma once

#include "engine/object/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

// Placement of an object relative to its parent. Rotation order is z, then x, then y; Euler angles read back in
// degrees, each in [0, 360). A local scale of 0 on any axis is allowed: world-to-local conversions treat the
// flattened axis as 0 instead of dividing by it.
class Transform final : public Component
{
    ENGINE_TYPE(Transform, Component)
public:
    Transform() = default;

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const; // world scale, ignoring skew

    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const; // rotation only
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;
    glm::vec3 TransformVector(glm::vec3 local) const; // rotation and scale
    const glm::mat4& LocalToWorld() const;

    void Translate(glm::vec3 delta, bool worldSpace = false);
    void Rotate(glm::vec3 eulerDegrees, bool worldSpace = false);

    Transform* Parent() const;
    // Keeps the world placement when asked, else the local one. Null makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const; // true for itself too
    Transform* Root() const;

    // Set whenever this placement or an ancestor's changes; whoever watches clears it.
    bool hasChanged = true;
    // Counts the changes of this placement or an ancestor's; for watchers that must not clear `hasChanged`.
    std::uint64_t Version() const { return _version; }

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat rotation); // each angle in [0, 360)

    void MarkDirtyFromParent() { MarkDirty(); }

private:
    void MarkDirty();
    std::vector<std::unique_ptr<GameObject>>* Siblings() const;
    glm::vec3 InverseLocalPoint(glm::vec3 parentSpace) const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable bool _dirty = true;
    std::uint64_t _version = 0;
};

} // namespace engine
