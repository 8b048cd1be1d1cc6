/*
 * Turns handler entries from scene JSON into bound handlers and later calls them by operation
 * name. Reading resolves the target, finds the operation on its type, then either converts the
 * bound values or checks that the operation accepts the list's argument types. Calling looks the
 * target up afresh each time and passes the stored values or the caller's. Loading failures return
 * false with a text in error; a call that cannot be made goes to the runtime log.
 */
#include "engine/runtime/HandlerList.h"

#include "engine/object/Component.h"
#include "engine/object/FieldCodec.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

namespace engine
{
namespace handler_detail
{

void Call(const BoundHandler& handler, std::span<const ArgRef> dynamicArgs)
{
    // A target that no longer resolves ends the call silently; only a failed operation is logged.
    Object* target = handler.target.Get();
    if (!target)
        return;
    bool called = false;
    if (handler.dynamic)
        called = CallOperation(*target, handler.operation, dynamicArgs);
    else
    {
        std::vector<ArgRef> bound;
        bound.reserve(handler.arguments.size());
        for (const auto& argument : handler.arguments)
            bound.push_back(argument->Get());
        called = CallOperation(*target, handler.operation, bound);
    }
    if (!called)
        Log::RuntimeError("handler " + target->Type().name + "." + handler.operation + " could not be called");
}

namespace
{

std::string Plural(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// The bound values of "argument" (one) or "arguments" (a list), each read as its parameter's type.
bool ReadArguments(const nlohmann::json& entry, const OperationInfo& op, const std::string& name, BoundHandler& out,
                   FieldContext& context, std::string& error)
{
    const bool one = entry.contains("argument");
    const bool several = entry.contains("arguments");
    if (one && several)
        return error = name + ": give either argument or arguments", false;
    if (several && !entry["arguments"].is_array())
        return error = name + ": arguments must be a list", false;
    // All forms become one list: "argument": 5 and "arguments": [5] read alike, while "argument":
    // [1, 2] stays a single list value. Neither key gives an empty list, which fits an operation
    // without parameters.
    const nlohmann::json values = several ? entry["arguments"]
                                  : one   ? nlohmann::json::array({entry["argument"]})
                                          : nlohmann::json::array();
    if (values.size() != op.params.size())
    {
        if (values.empty())
            return error = name + " needs an argument (" + Plural(op.params.size()) + ")", false;
        if (op.params.empty())
            return error = name + " takes no bound argument", false;
        return error = name + " takes " + Plural(op.params.size()) + ", not " + std::to_string(values.size()), false;
    }
    out.arguments.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        // The reader table may be shorter than the parameter list or hold empty entries, so both
        // are ruled out before the call below.
        if (i >= op.readArguments.size() || !op.readArguments[i])
            return error = name + ": argument " + std::to_string(i + 1) + " cannot be given in scene data", false;
        // The reader's own text in error is kept and prefixed; positions count from 1, so index 0
        // is reported as "argument 1".
        if (!op.readArguments[i](values[i], out.arguments[i], context, error))
            return error = name + ": argument " + std::to_string(i + 1) + ": " + error, false;
    }
    return true;
}

} // namespace

// Fills out step by step, so after a false return it may hold a target and operation without
// usable arguments; the caller must discard it.
bool Read(const nlohmann::json& entry, BoundHandler& out, std::span<const std::type_index> dynamicTypes,
          FieldContext& context, std::string& error)
{
    if (!entry.is_object() || !entry.contains("target") || !entry.contains("operation") ||
        !entry["operation"].is_string())
        return error = "a handler needs a target and an operation", false;
    const nlohmann::json& target = entry["target"];
    const bool namesComponent = target.is_object() && target.contains("component");
    Object* resolved = codec_detail::ReadReference(target, nullptr, !namesComponent, context, error);
    if (!resolved)
        return false;
    out.target.Reset(resolved);
    out.operation = entry["operation"].get<std::string>();
    const std::string name = resolved->Type().name + "." + out.operation;
    const OperationInfo* op = resolved->Type().FindOperation(out.operation);
    if (!op)
        return error = resolved->Type().name + " has no operation " + out.operation, false;
    const auto dynamic = entry.find("dynamic");
    if (dynamic != entry.end() && !dynamic->is_boolean())
        return error = name + ": dynamic must be true or false", false;
    out.dynamic = dynamic != entry.end() && dynamic->get<bool>();
    if (!out.dynamic)
        return ReadArguments(entry, *op, name, out, context, error);
    if (entry.contains("argument") || entry.contains("arguments"))
        return error = name + ": a dynamic handler takes no bound argument", false;
    // Checked at load, so a mismatch is reported with the scene data instead of at the first
    // invocation.
    if (!op->Accepts(dynamicTypes))
        return error = name + " does not take the list's arguments", false;
    return true;
}

} // namespace handler_detail
} // namespace engine
