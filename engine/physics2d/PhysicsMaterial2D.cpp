/*
 * Holds a material's friction and bounciness and reads a material from JSON. Both values pass
 * through NonNegative on the way in, whether from the constructor or a setter, so a material
 * cannot hold a negative or non-finite one. A JSON string resolves to the shared instance in the
 * current PhysicsSettings, so those must be loaded before such a field is read.
 */
#include "engine/physics2d/PhysicsMaterial2D.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine
{
namespace
{
// Turns NaN, infinity and negatives into 0: -0.5 gives 0, while 1.5 passes, as there is no upper
// limit.
float NonNegative(float value)
{
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}
} // namespace

PhysicsMaterial2D::PhysicsMaterial2D(std::string_view name, float friction, float bounciness)
    : _name(name), _friction(NonNegative(friction)), _bounciness(NonNegative(bounciness))
{
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Create(std::string_view name, float friction, float bounciness)
{
    return std::make_shared<PhysicsMaterial2D>(name, friction, bounciness);
}

void PhysicsMaterial2D::SetFriction(float friction)
{
    _friction = NonNegative(friction);
    // Counts calls, not differences: setting the same value again still bumps the version.
    ++_version;
}

void PhysicsMaterial2D::SetBounciness(float bounciness)
{
    _bounciness = NonNegative(bounciness);
    ++_version;
}

bool FieldCodec<std::shared_ptr<PhysicsMaterial2D>>::Read(const nlohmann::json& j,
                                                          std::shared_ptr<PhysicsMaterial2D>& v, FieldContext&,
                                                          std::string& error)
{
    if (j.is_null())
        return v.reset(), true;
    if (j.is_string())
    {
        // The field shares the settings' own object, so a later SetFriction on it reaches every
        // other holder.
        v = PhysicsSettings::Current().FindMaterial(j.get<std::string>());
        if (!v)
            return error = "no physics material named " + j.get<std::string>(), false;
        return true;
    }
    if (!j.is_object())
        return error = "expected a material name or record", false;
    std::string name = "material";
    float friction = PhysicsMaterial2D::DEFAULT_FRICTION;
    float bounciness = 0.0f;
    // Strict on purpose: an unknown key or a wrongly typed value fails the whole record, and v
    // keeps what it had.
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        if (it.key() == "name" && it->is_string())
            name = it->get<std::string>();
        else if (it.key() == "friction" && it->is_number())
            friction = it->get<float>();
        else if (it.key() == "bounciness" && it->is_number())
            bounciness = it->get<float>();
        else
            return error = "bad material member " + it.key(), false;
    }
    v = PhysicsMaterial2D::Create(name, friction, bounciness);
    return true;
}

} // namespace engine
