#pragma once

#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

// Surface feel shared by every collider that names it. A change applies to those colliders at the next step,
// contacts already touching included.
class PhysicsMaterial2D
{
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(std::string_view name, float friction, float bounciness);

    static std::shared_ptr<PhysicsMaterial2D> Create(std::string_view name, float friction, float bounciness);

    const std::string& Name() const { return _name; }
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; } // 0 keeps no speed, 1 all of it; above 1 gains speed
    void SetBounciness(float bounciness);
    std::uint64_t Version() const { return _version; } // bumped by every change

    static constexpr float DEFAULT_FRICTION = 0.4f;

private:
    std::string _name;
    float _friction = DEFAULT_FRICTION;
    float _bounciness = 0.0f;
    std::uint64_t _version = 0;
};

// A material field reads the name of a material of the physics settings ("Rubber"), or a record
// {"name": .., "friction": .., "bounciness": ..} that makes one of its own; null is none.
template <>
struct FieldCodec<std::shared_ptr<PhysicsMaterial2D>>
{
    static constexpr const char* NAME = "physics material";
    static bool Read(const nlohmann::json& j, std::shared_ptr<PhysicsMaterial2D>& v, FieldContext& c,
                     std::string& error);
};

} // namespace engine
