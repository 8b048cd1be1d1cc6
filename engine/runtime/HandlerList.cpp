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
    Object* target = handler.target.Get();
    if (!target)
        return;
    bool called = false;
    if (handler.dynamic)
        called = CallOperation(*target, handler.operation, dynamicArgs);
    else if (handler.argument)
    {
        const ArgRef arg = handler.argument->Get();
        called = CallOperation(*target, handler.operation, std::span<const ArgRef>(&arg, 1));
    }
    else
        called = CallOperation(*target, handler.operation);
    if (!called)
        Log::RuntimeError("handler " + target->Type().name + "." + handler.operation + " could not be called");
}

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
    const OperationInfo* op = resolved->Type().FindOperation(out.operation);
    if (!op)
        return error = resolved->Type().name + " has no operation " + out.operation, false;
    out.dynamic = entry.value("dynamic", false);
    if (out.dynamic)
    {
        if (!op->Accepts(dynamicTypes))
            return error = out.operation + " does not take the list's arguments", false;
        return true;
    }
    if (entry.contains("argument"))
    {
        if (op->params.size() != 1 || !op->readArgument)
            return error = out.operation + " takes no bound argument", false;
        return op->readArgument(entry["argument"], out.argument, context, error);
    }
    if (!op->params.empty())
        return error = out.operation + " needs an argument", false;
    return true;
}

} // namespace handler_detail
} // namespace engine
