#pragma once

#include "engine/object/FieldReader.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine
{

// One entry of a handler list bound in scene data: an operation of a target's class, called with nothing, with
// bound arguments, or with the values the list is invoked with.
struct BoundHandler
{
    Ref<Object> target;
    std::string operation;
    std::vector<std::shared_ptr<BoundArgument>> arguments; // bound values, one per parameter
    bool dynamic = false;                                  // passes the caller's values
};

namespace handler_detail
{
// Calls one bound entry; logs when its target's class lacks the operation or the arguments do not fit.
void Call(const BoundHandler& handler, std::span<const ArgRef> dynamicArgs);
bool Read(const nlohmann::json& entry, BoundHandler& out, std::span<const std::type_index> dynamicTypes,
          FieldContext& context, std::string& error);
} // namespace handler_detail

// Handlers bound in scene data, called in order, then listeners added in code.
template <typename... Args>
class HandlerList
{
public:
    std::vector<BoundHandler> bound;
    Event<Args...> listeners;

    void Invoke(Args... args)
    {
        const std::array<ArgRef, sizeof...(Args)> refs{ArgRef{typeid(std::remove_cvref_t<Args>), &args}...};
        const std::vector<BoundHandler> snapshot = bound; // a handler may change the list
        for (const BoundHandler& handler : snapshot)
            handler_detail::Call(handler, refs);
        listeners.Invoke(args...);
    }
    std::size_t Count() const { return bound.size() + listeners.ListenerCount(); }
};

// [{"target": {"ref": "path", "component": "Class"}, "operation": "Name", "argument": value}], with
// "arguments": [value, ...] for several, or with "dynamic": true to pass the caller's values. An entry that does
// not fit its operation is reported through the context and left out; the others load.
template <typename... Args>
struct FieldCodec<HandlerList<Args...>>
{
    static constexpr const char* NAME = "handler list";
    static bool Read(const nlohmann::json& j, HandlerList<Args...>& v, FieldContext& c, std::string& error)
    {
        if (!field::IsArray(j))
            return error = "expected a list of handlers", false;
        const std::array<std::type_index, sizeof...(Args)> types{std::type_index(typeid(std::remove_cvref_t<Args>))...};
        std::vector<BoundHandler> out;
        out.reserve(field::Size(j));
        for (std::size_t i = 0; i < field::Size(j); ++i)
        {
            BoundHandler entry;
            std::string problem;
            if (handler_detail::Read(field::At(j, i), entry, types, c, problem))
                out.push_back(std::move(entry));
            else
                c.Problem(codec_detail::AtIndex(i, problem));
        }
        v.bound = std::move(out);
        return true;
    }
    static void Copy(const HandlerList<Args...>& original, HandlerList<Args...>& copy, const CloneContext& context)
    {
        copy.bound = original.bound;
        for (BoundHandler& h : copy.bound)
            if (Object* mapped = context.CopyOf(h.target.Get()))
                h.target.Reset(mapped);
    }
};

} // namespace engine
