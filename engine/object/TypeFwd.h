#pragma once

#include <concepts>
#include <span>
#include <type_traits>

namespace engine
{

class TypeInfo;
template <typename T>
class TypeBuilder;
template <typename T>
class RecordBuilder;
// How one field type is read from scene data and copied; see FieldCodec.h. A type that is not listed there
// gets its codec beside its own declaration (assets, records, enums).
template <typename T>
struct FieldCodec;

// Plain records used as field types: struct Foo { float a; static void DescribeRecord(RecordBuilder<Foo>&); };
// their codec is in TypeBuilder.h.
template <typename T>
concept DescribedRecord = requires(RecordBuilder<T>& b)
{
    T::DescribeRecord(b);
};

// Enumerations: a class declares its names with ENGINE_ENUM_NAMES; then a name or a value reads.
template <typename E>
struct EnumName
{
    E value;
    const char* name;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e)
{
    {
        EnumNames(e)
        } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <typename E>
requires NamedEnum<E>
const char* EnumToString(E value)
{
    for (const auto& entry : EnumNames(E{}))
        if (entry.value == value)
            return entry.name;
    return "?";
}

} // namespace engine

// In a class body: declares the class's description. Its .cpp includes engine/object/TypeBuilder.h, defines
// `void Class::Describe(TypeBuilder<Class>&)` and says ENGINE_DEFINE_TYPE(Class) in the class's namespace.
#define ENGINE_TYPE(Class, BaseClass)                                                                                  \
public:                                                                                                                \
    using Super = BaseClass;                                                                                           \
    static const ::engine::TypeInfo& StaticType();                                                                     \
    const ::engine::TypeInfo& Type() const override                                                                    \
    {                                                                                                                  \
        return StaticType();                                                                                           \
    }                                                                                                                  \
    static void Describe(::engine::TypeBuilder<Class>& type);                                                          \
                                                                                                                       \
private:

// Names of an enumeration's values for scene data: ENGINE_ENUM_NAMES(Mode, {Mode::A, "A"}, {Mode::B, "B"})
#define ENGINE_ENUM_NAMES(Enum, ...)                                                                                   \
    inline std::span<const ::engine::EnumName<Enum>> EnumNames(Enum)                                                   \
    {                                                                                                                  \
        static constexpr ::engine::EnumName<Enum> names[] = {__VA_ARGS__};                                             \
        return names;                                                                                                  \
    }
