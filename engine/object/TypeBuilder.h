/*
 * Turns a class's member pointers into type-erased closures, so that fields can be read, copied
 * and set, and methods called, through a void pointer. ENGINE_DEFINE_TYPE defines StaticType and a
 * namespace-scope registrar; the first StaticType call runs MakeTypeInfo, which fills in name,
 * base and factory and then hands a TypeBuilder to Describe. Field and Operation append their
 * entries to that TypeInfo, and the registrar makes it findable by name. Records reuse MakeField,
 * but their field list lives in their codec and does not enter the registry.
 */
#pragma once

#include "engine/object/FieldCodec.h"
#include "engine/object/FieldReader.h"
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Routine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine
{

class Component;

namespace builder_detail
{

// The closures capture just the member pointer and cast self straight to Owner. Self must
// therefore be the address of the Owner subobject, since a void pointer carries nothing that could
// correct it.
template <typename V, typename Owner>
FieldInfo MakeField(std::string_view name, V Owner::*member)
{
    static_assert(HasFieldCodec<V>, "no FieldCodec for this field type");
    FieldInfo field;
    field.name = name;
    field.typeName = FieldCodec<V>::NAME;
    field.read = [member](void* self, const nlohmann::json& value, FieldContext& context, std::string& error)
    { return FieldCodec<V>::Read(value, static_cast<Owner*>(self)->*member, context, error); };
    field.copy = [member](const void* original, void* copy, const CloneContext& context)
    { CopyFieldValue(static_cast<const Owner*>(original)->*member, static_cast<Owner*>(copy)->*member, context); };
    field.get = [member](void* self) { return ArgRef{typeid(V), &(static_cast<Owner*>(self)->*member)}; };
    field.set = [member](void* self, const ArgRef& value)
    {
        V& target = static_cast<Owner*>(self)->*member;
        if (value.type == typeid(V))
        {
            // A field type that cannot be assigned still compiles here; setting it reports false.
            if constexpr (std::is_copy_assignable_v<V>)
            {
                target = *static_cast<const V*>(value.value);
                return true;
            }
            return false;
        }
        // Lets a float curve drive numeric, enum and bool fields. Integers and enums round to
        // nearest with halves away from zero, so 2.5 gives 3 and -2.5 gives -3; a bool turns true
        // only above 0.5, so exactly 0.5 is false. A float field was already handled by the exact
        // match above.
        if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>)
            if (value.type == typeid(float))
            {
                const float f = *static_cast<const float*>(value.value);
                if constexpr (std::is_same_v<V, bool>)
                    target = f > 0.5f;
                else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
                    target = static_cast<V>(static_cast<long long>(std::lround(f)));
                else
                    target = static_cast<V>(f);
                return true;
            }
        return false;
    };
    return field;
}

// Strips const and reference, so a parameter declared as a const reference is described and read
// as the plain type the caller passes.
template <typename P>
using Param = std::remove_cvref_t<P>;

// Casts each argument by position without checking type or count, so Accepts must have passed
// first. The tuple holds references into the caller's values, which have to stay alive until the
// call returns.
template <typename... P, std::size_t... I>
auto ReadArgs([[maybe_unused]] std::span<const ArgRef> args, std::index_sequence<I...>)
{
    return std::tuple<const Param<P>&...>(*static_cast<const Param<P>*>(args[I].value)...);
}

// Owns the value read from scene data. Get returns its address, so the ArgRef must not outlive
// this object.
template <typename A>
struct ValueArgument : BoundArgument
{
    A value{};
    ArgRef Get() override { return {typeid(A), &value}; }
};

// Looks the target up again on each Get, so a call sees its present state. The ArgRef points at
// the member current, not at the object, because an operation's pointer parameter is read as the
// address of a pointer.
template <typename O>
struct ObjectArgument : BoundArgument
{
    Ref<O> target;
    O* current = nullptr;
    ArgRef Get() override
    {
        current = target.Get();
        return {typeid(O*), &current};
    }
};

using ArgumentReader =
    std::function<bool(const nlohmann::json&, std::shared_ptr<BoundArgument>&, FieldContext&, std::string&)>;

// Reads a bound argument of type A; an object pointer is read as a reference and held weakly.
template <typename A>
ArgumentReader MakeArgumentReader()
{
    if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<A>>>)
    {
        using O = std::remove_cv_t<std::remove_pointer_t<A>>;
        return [](const nlohmann::json& value, std::shared_ptr<BoundArgument>& out, FieldContext& context,
                  std::string& error)
        {
            auto arg = std::make_shared<ObjectArgument<O>>();
            if (!FieldCodec<Ref<O>>::Read(value, arg->target, context, error))
                return false;
            // Assigned only after a successful read, so a failure leaves the caller's pointer as
            // it was.
            out = std::move(arg);
            return true;
        };
    }
    else if constexpr (HasFieldCodec<A> && std::is_default_constructible_v<A>)
        return [](const nlohmann::json& value, std::shared_ptr<BoundArgument>& out, FieldContext& context,
                  std::string& error)
        {
            auto arg = std::make_shared<ValueArgument<A>>();
            if (!FieldCodec<A>::Read(value, arg->value, context, error))
                return false;
            out = std::move(arg);
            return true;
        };
    else
        return {};
}

// T, R and P are given explicitly and Fn is deduced, which lets const and non-const methods share
// this code. Arguments reach the method as const lvalues, so one that takes a non-const reference
// does not compile.
template <typename T, typename R, typename... P, typename Fn>
OperationInfo MakeOperation(std::string_view name, Fn fn)
{
    OperationInfo op;
    op.name = name;
    (op.params.emplace_back(typeid(Param<P>)), ...);
    (op.paramNames.emplace_back(typeid(Param<P>).name()), ...);
    if constexpr (std::is_same_v<R, Routine>)
    {
        op.returnsRoutine = true;
        op.callRoutine = [fn](void* self, std::span<const ArgRef> args) -> Routine
        {
            auto values = ReadArgs<P...>(args, std::index_sequence_for<P...>{});
            return std::apply([&](const auto&... a) { return (static_cast<T*>(self)->*fn)(a...); }, values);
        };
        // A routine operation can also be invoked through call, but the returned Routine is
        // destroyed as the lambda ends. Callers that need it must use callRoutine.
        op.call = [fn](void* self, std::span<const ArgRef> args)
        {
            auto values = ReadArgs<P...>(args, std::index_sequence_for<P...>{});
            Routine discarded =
                std::apply([&](const auto&... a) { return (static_cast<T*>(self)->*fn)(a...); }, values);
        };
    }
    else
    {
        // callRoutine stays empty on this path; check returnsRoutine before invoking it.
        op.call = [fn](void* self, std::span<const ArgRef> args)
        {
            auto values = ReadArgs<P...>(args, std::index_sequence_for<P...>{});
            std::apply([&](const auto&... a) { (void)(static_cast<T*>(self)->*fn)(a...); }, values);
        };
    }
    (op.readArguments.push_back(MakeArgumentReader<Param<P>>()), ...);
    return op;
}

} // namespace builder_detail

// Fills a class's TypeInfo from its Describe function: d.Field("speed", &Foo::speed); d.Operation("Jump", &Foo::Jump).
template <typename T>
class TypeBuilder
{
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <typename V, typename Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& Field(std::string_view name, V Owner::*member)
    {
        // An inherited member has a pointer type that names the base, so it is cast to a member of
        // T. The closure then expects a T address, which is what the self function of this same
        // TypeInfo yields.
        _info.fields.push_back(builder_detail::MakeField<V, T>(name, static_cast<V T::*>(member)));
        return *this;
    }

    template <typename R, typename C, typename... P>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string_view name, R (C::*fn)(P...))
    {
        _info.operations.push_back(builder_detail::MakeOperation<T, R, P...>(name, static_cast<R (T::*)(P...)>(fn)));
        return *this;
    }

    // A const method has a different pointer type and would not match the overload above.
    template <typename R, typename C, typename... P>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string_view name, R (C::*fn)(P...) const)
    {
        _info.operations.push_back(
            builder_detail::MakeOperation<T, R, P...>(name, static_cast<R (T::*)(P...) const>(fn)));
        return *this;
    }

    // Components whose class says so are dispatched pointer events before the object's others.
    TypeBuilder& DispatchOrder(int order)
    {
        _info.dispatchOrder = order;
        return *this;
    }

private:
    TypeInfo& _info;
};

// Must run once per T, because a second run would append all fields and operations again; the
// static in StaticType ensures that. InitTypeInfo calls the base's StaticType, so the base is
// described first. Describe must not call its own class's StaticType, whose static is still being
// initialized. Lookups hand out pointers into the vectors, so nothing may be added after this
// returns.
template <typename T>
const TypeInfo& MakeTypeInfo(const char* name)
{
    static TypeInfo info;
    InitTypeInfo<T>(info, name);
    TypeBuilder<T> builder(info);
    T::Describe(builder);
    return info;
}

// Registers during static initialization. The order across source files is unspecified, which
// works because both StaticType and the registry are built on first use.
template <typename T>
struct TypeRegistrar
{
    TypeRegistrar() { TypeRegistry::Register(T::StaticType()); }
};

// Plain records used as field types: struct Foo { float a; static void DescribeRecord(RecordBuilder<Foo>&); };
template <typename T>
class RecordBuilder
{
public:
    explicit RecordBuilder(std::vector<FieldInfo>& fields) : _fields(fields) {}
    template <typename V>
    RecordBuilder& Field(std::string_view name, V T::*member)
    {
        _fields.push_back(builder_detail::MakeField<V, T>(name, member));
        return *this;
    }

private:
    std::vector<FieldInfo>& _fields;
};

template <DescribedRecord T>
struct FieldCodec<T>
{
    static constexpr const char* NAME = "record";
    // Built on first use and then shared by all reads and copies of this record type.
    static const std::vector<FieldInfo>& Fields()
    {
        static const std::vector<FieldInfo> fields = []
        {
            std::vector<FieldInfo> out;
            RecordBuilder<T> builder(out);
            T::DescribeRecord(builder);
            return out;
        }();
        return fields;
    }
    // Fields missing from the JSON keep the value already in v. Reading writes straight into v, so
    // after a failure the fields read earlier stay changed.
    static bool Read(const nlohmann::json& j, T& v, FieldContext& c, std::string& error)
    {
        if (!field::IsObject(j))
            return error = "expected a record", false;
        for (const FieldInfo& info : Fields())
        {
            const nlohmann::json* value = field::Find(j, info.name);
            // Prefixes the field name at each level, so a bad value in a nested record reads like
            // "outer: inner: expected numbers".
            if (value && !info.read(&v, *value, c, error))
                return error = info.name + ": " + error, false;
        }
        // Catches misspelled keys, which the loop above would silently skip. It runs last, so the
        // known fields have already been written when it fails.
        for (const std::string& key : field::Keys(j))
        {
            const bool known =
                std::any_of(Fields().begin(), Fields().end(), [&](const FieldInfo& f) { return f.name == key; });
            if (!known)
                return error = "unknown field " + key, false;
        }
        return true;
    }
    // The whole assignment carries over members that DescribeRecord does not list. The field
    // copies must come after it, since they use the context to redirect references and the
    // assignment would overwrite their result.
    static void Copy(const T& original, T& copy, const CloneContext& context)
    {
        copy = original;
        for (const FieldInfo& field : Fields())
            field.copy(&original, &copy, context);
    }
};

} // namespace engine

// Class must be an unqualified name, because it is pasted into the registrar's identifier. The
// same text becomes the registered name, without its namespace, so equal class names in two
// namespaces collide in the registry.
#define ENGINE_DEFINE_TYPE(Class)                                                                                      \
    const ::engine::TypeInfo& Class::StaticType()                                                                      \
    {                                                                                                                  \
        static const ::engine::TypeInfo& info = ::engine::MakeTypeInfo<Class>(#Class);                                 \
        return info;                                                                                                   \
    }                                                                                                                  \
    namespace                                                                                                          \
    {                                                                                                                  \
    const ::engine::TypeRegistrar<Class> g_register##Class;                                                            \
    }
