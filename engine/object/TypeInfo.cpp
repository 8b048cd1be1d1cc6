/*
 * Implements lookup over class descriptions, the registry that finds them by name, calls by
 * operation name, and the JSON readers shared by field codecs. Lookups walk the base chain from
 * the derived class upward and report which class declared the match, because its closures need
 * the object's address as that class. Readers return false or null with a message in error, which
 * outer readers can prefix with a field name or an index.
 */
#include "engine/object/TypeInfo.h"

#include "engine/object/Component.h"
#include "engine/object/FieldCodec.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Log.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <mutex>

namespace engine
{
namespace
{

// A function-local static, so registrars in other source files can use it before this file's own
// globals are initialized. The transparent comparator allows lookup by string_view without
// building a string.
std::map<std::string, const TypeInfo*, std::less<>>& Registry()
{
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}

// Reads two digits per channel: "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha left at
// 1. The length check guarantees whole pairs, so the parse stays inside the text. On failure v is
// untouched.
bool ReadHexColor(const std::string& text, Color& v, std::string& error)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return error = "expected #rrggbb or #rrggbbaa", false;
    float channels[4] = {v.r, v.g, v.b, 1.0f};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c)
    {
        unsigned byte = 0;
        const char* digits = text.data() + i;
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return error = "bad hex digit in " + text, false;
        channels[c] = static_cast<float>(byte) / 255.0f;
    }
    v = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

} // namespace

void FieldContext::Problem(std::string_view message)
{
    Log::RuntimeError(std::string(File()) + ": " + std::string(message));
}

// Count and types must match exactly, with no conversions: a float is refused where an int is
// declared.
bool OperationInfo::Accepts(std::span<const std::type_index> types) const
{
    return std::equal(params.begin(), params.end(), types.begin(), types.end());
}

// Compares addresses, which relies on each class having a single TypeInfo. A class counts as its
// own kind.
bool TypeInfo::IsA(const TypeInfo& other) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other)
            return true;
    return false;
}

// The most derived match wins, so a field hides one of the same name in a base. The owner is
// written only on a hit; use its self function to get the address for the field's closures.
const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field)
            {
                if (owner)
                    *owner = t;
                return &f;
            }
    return nullptr;
}

// Matches by name alone. If a class describes two operations under one name, the first is found
// whatever its parameters.
const OperationInfo* TypeInfo::FindOperation(std::string_view operation, const TypeInfo** owner) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OperationInfo& op : t->operations)
            if (op.name == operation)
            {
                if (owner)
                    *owner = t;
                return &op;
            }
    return nullptr;
}

// Collects the chain from derived to base, then walks it backwards. A name described in both a
// base and a derived class appears twice, each time with its own owner.
std::vector<std::pair<const FieldInfo*, const TypeInfo*>> TypeInfo::AllFields() const
{
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base)
        chain.push_back(t);
    std::vector<std::pair<const FieldInfo*, const TypeInfo*>> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields)
            out.emplace_back(&f, *it);
    return out;
}

void TypeRegistry::Register(const TypeInfo& type)
{
    auto& registry = Registry();
    const auto [it, added] = registry.emplace(type.name, &type);
    // Registering the same description again is silent. For two different ones the first stays and
    // the second is only logged.
    if (!added && it->second != &type)
        Log::RuntimeError("two classes are registered as " + type.name);
}

const TypeInfo* TypeRegistry::Find(std::string_view name)
{
    const auto& registry = Registry();
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name)
{
    const TypeInfo* type = Find(name);
    return type && type->create ? type->create() : nullptr;
}

// The map is sorted, so the result is in name order and does not depend on the order of
// registration.
std::vector<const TypeInfo*> TypeRegistry::All()
{
    std::vector<const TypeInfo*> out;
    for (const auto& [name, type] : Registry())
        out.push_back(type);
    return out;
}

bool CallOperation(Object& target, std::string_view operation, std::span<const ArgRef> args)
{
    const TypeInfo* owner = nullptr;
    const OperationInfo* op = target.Type().FindOperation(operation, &owner);
    if (!op)
        return false;
    std::vector<std::type_index> types;
    types.reserve(args.size());
    for (const ArgRef& a : args)
        types.push_back(a.type);
    // The operation's closure casts the arguments without checking, so this test has to come
    // before the call.
    if (!op->Accepts(types))
        return false;
    // Self comes from the owner, not the target's own class, because the closure casts to the
    // class that described the operation and the two addresses can differ. A returned Routine is
    // dropped.
    op->call(owner->self(target), args);
    return true;
}

namespace codec_detail
{

// The 24 spare bytes cover the four characters of punctuation plus the 20 digits of the largest
// 64-bit index.
std::string AtIndex(std::size_t index, const std::string& error)
{
    std::string out;
    out.reserve(error.size() + 24);
    out += '[';
    out += std::to_string(index);
    out += "]: ";
    out += error;
    return out;
}

// A list must supply exactly as many numbers as out holds, while an object may name just some:
// {"y": 2} over (1, 5, 3) gives (1, 2, 3). Since out can be partly written on failure, the codecs
// below pass a local array. Names must not be longer than out, as a name's position is used as the
// index.
bool ReadFloats(const nlohmann::json& j, std::span<float> out, std::span<const char* const> names, std::string& error)
{
    if (j.is_array())
    {
        if (j.size() != out.size())
            return error = "expected " + std::to_string(out.size()) + " numbers", false;
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            if (!j[i].is_number())
                return error = "expected numbers", false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object())
    {
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            const auto name = std::find_if(names.begin(), names.end(), [&](const char* n) { return it.key() == n; });
            if (name == names.end())
                return error = "unknown member " + it.key(), false;
            if (!it->is_number())
                return error = it.key() + " is not a number", false;
            out[static_cast<std::size_t>(name - names.begin())] = it->get<float>();
        }
        return true;
    }
    return error = "expected a list of numbers", false;
}

Object* ReadReference(const nlohmann::json& j, const TypeInfo* wanted, bool wantsObject, FieldContext& c,
                      std::string& error)
{
    std::string path;
    std::string component;
    if (j.is_string())
        path = j.get<std::string>();
    else if (j.is_object() && j.contains("ref") && j["ref"].is_string())
    {
        path = j["ref"].get<std::string>();
        if (j.contains("component"))
        {
            if (!j["component"].is_string())
                return error = "component must be a class name", nullptr;
            component = j["component"].get<std::string>();
        }
    }
    else
        return error = "expected {\"ref\": path}", nullptr;

    // A named component takes the path below even when an object is wanted, and the component
    // itself is returned.
    if (wantsObject && component.empty())
        return c.ResolveObject(path, error);
    const TypeInfo* type = component.empty() ? wanted : TypeRegistry::Find(component);
    if (!type)
        return error = component.empty() ? "reference needs a component class" : "unknown class " + component, nullptr;
    // With no wanted class, any registered class is accepted.
    if (wanted && !type->IsA(*wanted))
        return error = type->name + " is not a " + wanted->name, nullptr;
    return c.ResolveComponent(path, *type, error);
}

} // namespace codec_detail

// A "w" key selects the quaternion form, where missing members keep their current value. Otherwise
// the value is Euler angles, where missing ones are 0. A list is always read as three angles, so
// four numbers fail.
bool FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& v, FieldContext&, std::string& error)
{
    if (j.is_object() && j.contains("w"))
    {
        static constexpr std::array<const char*, 4> names{"x", "y", "z", "w"};
        std::array<float, 4> q{v.x, v.y, v.z, v.w};
        if (!codec_detail::ReadFloats(j, q, names, error))
            return false;
        // The glm constructor takes w first, while the array holds it last.
        v = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
        return true;
    }
    static constexpr std::array<const char*, 3> names{"x", "y", "z"};
    std::array<float, 3> e{};
    if (!codec_detail::ReadFloats(j, e, names, error))
        return false;
    // Degrees, applied z first, then x, then y.
    const glm::vec3 r = glm::radians(glm::vec3(e[0], e[1], e[2]));
    // The rightmost factor acts first, hence the reversed order here. It must agree with the
    // rotation order Transform documents. For (0, 90, 0) the x and z factors are identity, and
    // forward +z turns to +x.
    v = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return true;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, FieldContext&, std::string& error)
{
    if (j.is_string())
        return ReadHexColor(j.get<std::string>(), v, error);
    static constexpr std::array<const char*, 4> names{"r", "g", "b", "a"};
    std::array<float, 4> c{v.r, v.g, v.b, v.a};
    if (j.is_array() && j.size() == 3)
    {
        // Three numbers mean an opaque color, whereas an object without "a" keeps the current
        // alpha. The spans are cut to three so that the length check in ReadFloats passes.
        c[3] = 1.0f;
        if (!codec_detail::ReadFloats(j, std::span<float>(c.data(), 3), std::span(names.data(), 3), error))
            return false;
    }
    else if (!codec_detail::ReadFloats(j, c, names, error))
        return false;
    v = Color(c[0], c[1], c[2], c[3]);
    return true;
}

} // namespace engine
