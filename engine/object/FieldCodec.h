/*
 * Turns JSON values into typed C++ fields and copies such fields between objects, with the codec
 * picked by field type at compile time. Read returns false and puts the reason in error; list and
 * array codecs call the codec of their element, so types nest and the error gains an index at each
 * level. Copy is optional: CopyFieldValue uses it where a codec has one, which is how references
 * deep inside containers reach the remapping in the Ref codec.
 */
#pragma once

#include "engine/object/FieldReader.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Rect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

// How one field type is read from scene data and copied into an instantiated copy (FieldCodec is declared in
// TypeFwd.h). The codecs read through FieldReader.h, so this header does not compile the JSON library.

template <typename T>
concept HasFieldCodec = requires(const nlohmann::json& j, T& v, FieldContext& c, std::string& e)
{
    {
        // A type qualifies when its codec's Read accepts these four arguments and returns exactly
        // bool; a type without a codec gives false here rather than a compile error.
        FieldCodec<T>::Read(j, v, c, e)
        } -> std::same_as<bool>;
};

// Copies one field from an original to its clone. A std::vector<Ref<T>> goes through the vector's
// Copy, which comes back here for each element and reaches the Ref's Copy; an int has no Copy and
// is simply assigned.
template <typename T>
void CopyFieldValue(const T& original, T& copy, const CloneContext& context)
{
    if constexpr (requires { FieldCodec<T>::Copy(original, copy, context); })
        FieldCodec<T>::Copy(original, copy, context);
    else
        copy = original;
}

namespace codec_detail
{
// Callers pass one name per float, in the same order, and fill out with the current values first.
bool ReadFloats(const nlohmann::json& j, std::span<float> out, std::span<const char* const> names, std::string& error);
} // namespace codec_detail

template <>
struct FieldCodec<bool>
{
    static constexpr const char* NAME = "bool";
    static bool Read(const nlohmann::json& j, bool& v, FieldContext&, std::string& error)
    {
        return field::ReadBool(j, v, error);
    }
};

// Covers the integral types other than bool, which has its own codec above because it reads true
// and false.
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T>
{
    static constexpr const char* NAME = "integer";
    static bool Read(const nlohmann::json& j, T& v, FieldContext&, std::string& error)
    {
        // Read at one fixed width, so that all integer types can share the same out-of-line
        // reader, then converted to the field's type.
        long long value = 0;
        if (!field::ReadInteger(j, value, error))
            return false;
        v = static_cast<T>(value);
        return true;
    }
};

template <std::floating_point T>
struct FieldCodec<T>
{
    static constexpr const char* NAME = "number";
    static bool Read(const nlohmann::json& j, T& v, FieldContext&, std::string& error)
    {
        // Whole numbers pass this test too, so 3 is read as 3.0. The comma operator in the return
        // sets the message first and then yields false, a form used throughout these codecs.
        if (!field::IsNumber(j))
            return error = "expected a number", false;
        if constexpr (std::is_same_v<T, float>)
            v = field::Float(j);
        else
            v = static_cast<T>(field::Double(j));
        return true;
    }
};

template <>
struct FieldCodec<std::string>
{
    static constexpr const char* NAME = "string";
    static bool Read(const nlohmann::json& j, std::string& v, FieldContext&, std::string& error)
    {
        return field::ReadString(j, v, error);
    }
};

// Vectors read as [x, y, ...] or {"x": .., "y": ..}; missing members keep their defaults.
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>>
{
    static constexpr const char* NAME = N == 2 ? "vector2" : N == 3 ? "vector3" : "vector4";
    static bool Read(const nlohmann::json& j, glm::vec<N, float, glm::defaultp>& v, FieldContext&, std::string& error)
    {
        static constexpr std::array<const char*, 4> names{"x", "y", "z", "w"};
        std::array<float, 4> values{};
        // Starting from the current components is what lets absent ones keep their defaults.
        // Working on a copy also means a failed read leaves v as it was.
        for (glm::length_t i = 0; i < N; ++i)
            values[i] = v[i];
        // Both spans are cut to N, so a two-component vector offers only x and y.
        if (!codec_detail::ReadFloats(j, std::span<float>(values.data(), N), std::span(names.data(), N), error))
            return false;
        for (glm::length_t i = 0; i < N; ++i)
            v[i] = values[i];
        return true;
    }
};

template <>
struct FieldCodec<glm::ivec2>
{
    static constexpr const char* NAME = "vector2int";
    static bool Read(const nlohmann::json& j, glm::ivec2& v, FieldContext& c, std::string& error)
    {
        // Goes through the float codec to accept the same two notations. The conversion back drops
        // fractions toward zero: [2.7, -1.5] becomes (2, -1).
        glm::vec2 f(v);
        if (!FieldCodec<glm::vec2>::Read(j, f, c, error))
            return false;
        v = glm::ivec2(f);
        return true;
    }
};

// Euler degrees [x, y, z] or a quaternion {"x","y","z","w"}.
template <>
struct FieldCodec<glm::quat>
{
    static constexpr const char* NAME = "rotation";
    static bool Read(const nlohmann::json& j, glm::quat& v, FieldContext& c, std::string& error);
};

// [r, g, b, a], {"r": ..}, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color>
{
    static constexpr const char* NAME = "colour";
    static bool Read(const nlohmann::json& j, Color& v, FieldContext& c, std::string& error);
};

template <>
struct FieldCodec<Rect>
{
    static constexpr const char* NAME = "rectangle";
    static bool Read(const nlohmann::json& j, Rect& v, FieldContext&, std::string& error)
    {
        static constexpr std::array<const char*, 4> names{"x", "y", "width", "height"};
        // The order here must match names above and the rebuilding of the Rect below, since values
        // are paired by position. As with vectors, v changes only on success.
        std::array<float, 4> values{v.x, v.y, v.width, v.height};
        if (!codec_detail::ReadFloats(j, values, names, error))
            return false;
        v = Rect{values[0], values[1], values[2], values[3]};
        return true;
    }
};

template <typename E>
requires std::is_enum_v<E>
struct FieldCodec<E>
{
    static constexpr const char* NAME = "enum";
    static bool Read(const nlohmann::json& j, E& v, FieldContext&, std::string& error)
    {
        // Numbers are accepted for any enum, while names work only for one that satisfies
        // NamedEnum; for other enums a string falls through to the error at the end.
        if (field::IsInteger(j))
        {
            v = static_cast<E>(field::Integer(j));
            return true;
        }
        if constexpr (NamedEnum<E>)
        {
            if (field::IsString(j))
            {
                const std::string name = field::String(j);
                // The match is exact, including case, and the first entry with the name wins.
                for (const auto& entry : EnumNames(E{}))
                    if (name == entry.name)
                        return v = entry.value, true;
                return error = "no enum value named " + name, false;
            }
        }
        return error = "expected an enum value", false;
    }
};

template <typename T>
struct FieldCodec<std::vector<T>>
{
    static constexpr const char* NAME = "list";
    static bool Read(const nlohmann::json& j, std::vector<T>& v, FieldContext& c, std::string& error)
    {
        if (!field::IsArray(j))
            return error = "expected a list", false;
        // Elements are read into a new list that replaces v only once all have succeeded, so an
        // error at one element leaves the old list intact. Each element starts from T's default,
        // not from what v held at that index.
        std::vector<T> out(field::Size(j));
        for (std::size_t i = 0; i < out.size(); ++i)
            if (!FieldCodec<T>::Read(field::At(j, i), out[i], c, error))
                return error = codec_detail::AtIndex(i, error), false;
        v = std::move(out);
        return true;
    }
    static void Copy(const std::vector<T>& original, std::vector<T>& copy, const CloneContext& context)
    {
        // Resizing first makes the copy exactly as long as the original, even if its constructor
        // had filled in more or fewer elements.
        copy.resize(original.size());
        for (std::size_t i = 0; i < original.size(); ++i)
            CopyFieldValue(original[i], copy[i], context);
    }
};

template <typename T, std::size_t N>
struct FieldCodec<std::array<T, N>>
{
    static constexpr const char* NAME = "array";
    static bool Read(const nlohmann::json& j, std::array<T, N>& v, FieldContext& c, std::string& error)
    {
        // A shorter list is fine: with N = 4 and two values given, v[0] and v[1] are set and the
        // other two keep their defaults. Reading is done in place, so elements before a failing
        // one stay changed.
        if (!field::IsArray(j) || field::Size(j) > N)
            return error = "expected a list of at most " + std::to_string(N), false;
        for (std::size_t i = 0; i < field::Size(j); ++i)
            if (!FieldCodec<T>::Read(field::At(j, i), v[i], c, error))
                return error = codec_detail::AtIndex(i, error), false;
        return true;
    }
    static void Copy(const std::array<T, N>& original, std::array<T, N>& copy, const CloneContext& context)
    {
        for (std::size_t i = 0; i < N; ++i)
            CopyFieldValue(original[i], copy[i], context);
    }
};

// A component class named by its exact class name ("component types" fields compare classes exactly).
template <>
struct FieldCodec<const TypeInfo*>
{
    static constexpr const char* NAME = "component type";
    static bool Read(const nlohmann::json& j, const TypeInfo*& v, FieldContext&, std::string& error)
    {
        if (!field::IsString(j))
            return error = "expected a class name", false;
        const std::string name = field::String(j);
        // Find returns null for an unregistered name, and v then holds null as well as the read
        // failing.
        v = TypeRegistry::Find(name);
        if (!v)
            return error = "unknown class " + name, false;
        return true;
    }
};

// A reference reads {"ref": "path/in/file"} (an object) or {"ref": "path", "component": "Class"}; null is none.
// Objects a copy was made of are remapped to their copies.
class GameObject;
class Component;
namespace codec_detail
{
Object* ReadReference(const nlohmann::json& j, const TypeInfo* wanted, bool wantsObject, FieldContext& c,
                      std::string& error);
}

// Reads and remaps a reference to T. T must be a complete type wherever this is instantiated,
// because both methods use dynamic_cast to it.
template <typename T>
struct FieldCodec<Ref<T>>
{
    static constexpr const char* NAME = "reference";
    static bool Read(const nlohmann::json& j, Ref<T>& v, FieldContext& c, std::string& error)
    {
        // An explicit null clears the reference and counts as success, unlike a target that cannot
        // be resolved, which fails below.
        if (field::IsNull(j))
            return v.Reset(), true;
        const TypeInfo* wanted = nullptr;
        // Types without a StaticType leave wanted null, so for them the dynamic_cast below is the
        // check on the type.
        if constexpr (requires { T::StaticType(); })
            wanted = &T::StaticType();
        Object* target = codec_detail::ReadReference(j, wanted, std::is_same_v<T, GameObject>, c, error);
        if (!target)
            return false;
        T* typed = dynamic_cast<T*>(target);
        if (!typed)
            return error = "reference is not of the field's type", false;
        v.Reset(typed);
        return true;
    }
    static void Copy(const Ref<T>& original, Ref<T>& copy, const CloneContext& context)
    {
        T* target = original.Get();
        // A target inside the cloned tree has a counterpart in the context, and the copy points to
        // that. A target outside it has none, so the copy shares the original's target: a door
        // referring to its own handle gets the new handle, but one referring to a global light
        // keeps the same light.
        Object* mapped = context.CopyOf(target);
        copy.Reset(mapped ? dynamic_cast<T*>(mapped) : target);
    }
};

} // namespace engine
