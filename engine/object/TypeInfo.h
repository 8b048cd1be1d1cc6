#pragma once

#include "engine/object/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine
{

class Component;
class GameObject;
class Routine;

// What a field reader asks of whoever is loading: the scene loader resolves paths within its file.
class FieldContext
{
public:
    virtual ~FieldContext() = default;
    virtual std::string_view File() const = 0;
    virtual GameObject* ResolveObject(std::string_view path, std::string& error) = 0;
    virtual Component* ResolveComponent(std::string_view path, const TypeInfo& type, std::string& error) = 0;
    // A part of the value being read was left out and the rest loads (a bad entry of a handler list): one
    // logged line that says where.
    virtual void Problem(std::string_view message);
};

// Maps each object of a hierarchy being copied to its copy, so references inside the copy point into it.
class CloneContext
{
public:
    std::unordered_map<const Object*, Object*> copies;

    Object* CopyOf(const Object* original) const
    {
        const auto it = copies.find(original);
        return it == copies.end() ? nullptr : it->second;
    }
};

// One argument handed to an operation: the caller's value, by address, with its type.
struct ArgRef
{
    std::type_index type;
    const void* value;
};

struct FieldInfo
{
    std::string name;
    std::string typeName;
    // `self` is the address of the class that declared the field (TypeInfo::self gives it).
    std::function<bool(void* self, const nlohmann::json& value, FieldContext& context, std::string& error)> read;
    std::function<void(const void* original, void* copy, const CloneContext& context)> copy;
    // Typed access for animation curves and tools: `get` points at the member; `set` assigns a value of the
    // field's own type, or a float to a numeric or bool field. False when the type does not fit.
    std::function<ArgRef(void* self)> get;
    std::function<bool(void* self, const ArgRef& value)> set;
};

// A bound argument read from scene data. An object argument is held weakly and read as none once it is gone.
class BoundArgument
{
public:
    virtual ~BoundArgument() = default;
    virtual ArgRef Get() = 0; // valid until the next call
};

struct OperationInfo
{
    std::string name;
    std::vector<std::type_index> params;
    std::vector<std::string> paramNames;
    bool returnsRoutine = false;
    // Types were checked by the caller (Accepts); the arguments are read as the parameter types.
    std::function<void(void* self, std::span<const ArgRef> args)> call;
    std::function<Routine(void* self, std::span<const ArgRef> args)> callRoutine;
    // One per parameter: reads a bound argument from scene data into a value `call` accepts; empty where the
    // parameter's type cannot be written in scene data.
    std::vector<std::function<bool(const nlohmann::json& value, std::shared_ptr<BoundArgument>& out,
                                   FieldContext& context, std::string& error)>>
        readArguments;

    bool Accepts(std::span<const std::type_index> types) const;
};

// The one description of a class: its name, base, public fields and bindable operations. The scene loader,
// templates, handler lists, messages and delayed calls read only this.
class TypeInfo
{
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr; // null for abstract classes and non-components
    void* (*self)(Object& object) = nullptr;          // the object's address as this class
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    int dispatchOrder = 0; // lower first, among an object's components (pointer dispatch)

    bool IsA(const TypeInfo& other) const;
    // Searches this class, then its bases; `owner` receives the class that declared it.
    const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
    const OperationInfo* FindOperation(std::string_view operation, const TypeInfo** owner = nullptr) const;
    // Every field of the class and its bases, bases first, each with the class that declared it.
    std::vector<std::pair<const FieldInfo*, const TypeInfo*>> AllFields() const;
};

class TypeRegistry
{
public:
    static void Register(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::unique_ptr<Component> Create(std::string_view name); // null for an unknown or abstract class
    static std::vector<const TypeInfo*> All();
};

// The description every class gets before its Describe adds fields and operations: name, base, factory, self.
template <typename T>
void InitTypeInfo(TypeInfo& info, const char* name)
{
    info.name = name;
    if constexpr (requires { T::Super::StaticType(); })
    {
        info.base = &T::Super::StaticType();
        info.dispatchOrder = info.base->dispatchOrder;
    }
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    info.self = [](Object& object) -> void* { return static_cast<T*>(&object); };
}

// Calls a bindable operation by name on an object; false when its class has no such operation or the arguments
// do not fit. Logs nothing: callers decide whether a miss is an error.
bool CallOperation(Object& target, std::string_view operation, std::span<const ArgRef> args = {});

} // namespace engine
