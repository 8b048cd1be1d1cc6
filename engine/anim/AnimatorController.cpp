/*
 * Reads a controller from JSON and resolves its names to indices, so that the running animator
 * looks up no states or parameters by name when it steps. The order matters: parameters and clips
 * are read before layers, and a layer's state names before its states, since later parts refer to
 * earlier ones. Each reader returns false with a message in `error`, and its callers put the
 * layer, state or transition in front of it. A failure anywhere drops the whole controller.
 */
#include "engine/anim/AnimatorController.h"

#include "JsonFields.h"

#include "engine/anim/StateMachineBehaviour.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <map>

namespace engine
{
namespace
{

using ClipMap = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

struct ModeName
{
    std::string_view name;
    AnimatorConditionMode mode;
};
// Authored spellings of the modes, matched exactly, including case.
constexpr std::array<ModeName, 6> MODES{{{"if", AnimatorConditionMode::If},
                                         {"ifNot", AnimatorConditionMode::IfNot},
                                         {"greater", AnimatorConditionMode::Greater},
                                         {"less", AnimatorConditionMode::Less},
                                         {"equals", AnimatorConditionMode::Equals},
                                         {"notEqual", AnimatorConditionMode::NotEqual}}};

// Keeps out pairs that would make no sense when conditions are tested. A trigger can only be asked
// whether it is set. Floats get no equality, because that test rounds both sides and would call
// 1.4 equal to 1.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Trigger:
        return mode == AnimatorConditionMode::If;
    case AnimatorParameterType::Bool:
        return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
    case AnimatorParameterType::Float:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    case AnimatorParameterType::Int:
        return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

// The order of the list becomes the parameter's index, which conditions and the animator's values
// rely on.
bool ReadParameters(const nlohmann::json& data, AnimatorController& controller, std::string& error)
{
    const nlohmann::json* list = JsonFields::List(data, "parameters", error);
    if (!list)
        return false;
    for (const auto& p : *list)
    {
        AnimatorParameter parameter;
        std::string type;
        // The comma expression stores the message and then yields false. `error` must be empty on
        // entry, since an empty one is taken to mean that the entry was not an object.
        if (!p.is_object() || !JsonFields::String(p, "name", parameter.name, error) ||
            !JsonFields::String(p, "type", type, error))
            return error = "parameter: " + (error.empty() ? "must be an object" : error), false;
        static constexpr std::array<std::pair<std::string_view, AnimatorParameterType>, 4> types{
            {{"float", AnimatorParameterType::Float},
             {"int", AnimatorParameterType::Int},
             {"bool", AnimatorParameterType::Bool},
             {"trigger", AnimatorParameterType::Trigger}}};
        const auto it = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.first == type; });
        if (parameter.name.empty() || it == types.end())
            return error = "parameter " + parameter.name + ": needs a name and a type (float, int, bool, trigger)",
                   false;
        parameter.type = it->second;
        if (const auto d = p.find("default"); d != p.end())
        {
            if (!d->is_number() && !d->is_boolean())
                return error = "parameter " + parameter.name + ": default must be a number or a bool", false;
            // All types share one float: true becomes 1 and false 0, whatever the parameter's
            // type.
            parameter.defaultValue = d->is_boolean() ? (d->get<bool>() ? 1.0f : 0.0f) : d->get<float>();
        }
        // Checked before the parameter is added, or it would find itself. A second one of the same
        // name could not be reached, as the lookup returns the first.
        if (controller.FindParameter(parameter.name) >= 0)
            return error = "parameter " + parameter.name + " is declared twice", false;
        controller.parameters.push_back(std::move(parameter));
    }
    return true;
}

// Needs the controller's parameters to be complete, because the name is replaced by its index
// here.
bool ReadCondition(const nlohmann::json& c, const AnimatorController& controller, AnimatorCondition& out,
                   std::string& error)
{
    std::string parameter;
    std::string mode;
    if (!c.is_object() || !JsonFields::String(c, "parameter", parameter, error) ||
        !JsonFields::String(c, "mode", mode, error) || !JsonFields::Number(c, "threshold", out.threshold, error))
        return error = "condition: " + (error.empty() ? "must be an object" : error), false;
    out.parameter = controller.FindParameter(parameter);
    if (out.parameter < 0)
        return error = "condition on unknown parameter " + parameter, false;
    const AnimatorParameterType type = controller.parameters[static_cast<std::size_t>(out.parameter)].type;
    // A condition may leave out its mode: floats then use "greater", ints "equals", bools and
    // triggers "if".
    if (mode.empty())
        mode = type == AnimatorParameterType::Float ? "greater" : type == AnimatorParameterType::Int ? "equals" : "if";
    const auto it = std::find_if(MODES.begin(), MODES.end(), [&](const ModeName& m) { return m.name == mode; });
    if (it == MODES.end() || !ModeFits(it->mode, type))
        return error = "condition on " + parameter + ": mode " + mode + " does not fit its type", false;
    out.mode = it->mode;
    return true;
}

// `stateNames` maps the names of the layer's states to their indices, so a transition cannot lead
// into another layer.
bool ReadTransition(const nlohmann::json& t, const AnimatorController& controller, const nlohmann::json& stateNames,
                    AnimatorTransition& out, std::string& error)
{
    std::string to;
    if (!t.is_object() || !JsonFields::String(t, "to", to, error) ||
        !JsonFields::Boolean(t, "hasExitTime", out.hasExitTime, error) ||
        !JsonFields::Number(t, "exitTime", out.exitTime, error) ||
        !JsonFields::Number(t, "duration", out.duration, error) ||
        !JsonFields::Number(t, "offset", out.offset, error) ||
        !JsonFields::Boolean(t, "canTransitionToSelf", out.canTransitionToSelf, error))
        return error = "transition: " + (error.empty() ? "must be an object" : error), false;
    const auto target = stateNames.find(to);
    if (target == stateNames.end())
        return error = "transition to unknown state " + to, false;
    out.destination = target->get<int>();
    const nlohmann::json* conditions = JsonFields::List(t, "conditions", error);
    if (!conditions)
        return false;
    for (const auto& c : *conditions)
    {
        AnimatorCondition condition;
        // Messages grow from the inside out, as in "transition to Run: condition on unknown
        // parameter pace".
        if (!ReadCondition(c, controller, condition, error))
            return error = "transition to " + to + ": " + error, false;
        out.conditions.push_back(condition);
    }
    // With nothing to wait for, it would hold in the first step after entry and the state would be
    // left at once.
    if (out.conditions.empty() && !out.hasExitTime)
        return error = "transition to " + to + " has neither conditions nor an exit time", false;
    return true;
}

// Accepts null for a state without a clip, an object for a clip written in place, or a string. A
// string is looked up among the controller's own clips first and loaded as a resource path if it
// is not there, so an own clip hides a resource of the same name.
bool ReadClip(const nlohmann::json& value, const ClipMap& clips, std::shared_ptr<const AnimationClip>& out,
              std::string& error)
{
    if (value.is_null())
        return true;
    if (value.is_object())
        return (out = AnimationClip::Parse(value, error)) != nullptr;
    if (!value.is_string())
        return error = "clip must be a clip, a clip's name or a resource path", false;
    const std::string name = value.get<std::string>();
    // States that name the same clip share one object.
    if (const auto it = clips.find(name); it != clips.end())
        return out = it->second, true;
    return (out = LoadAsset<AnimationClip>(name, error)) != nullptr;
}

bool ReadState(const nlohmann::json& s, const AnimatorController& controller, const ClipMap& clips,
               const nlohmann::json& stateNames, AnimatorState& state, std::string& error)
{
    // The result can be ignored: ReadLayer has already made sure that the name is a non-empty
    // string.
    JsonFields::String(s, "name", state.name, error);
    const auto clip = s.find("clip");
    if ((clip != s.end() && !ReadClip(*clip, clips, state.clip, error)))
        return false;
    // The clip sets the starting value and the state's own "loop" may override it, so this has to
    // stand after the clip is read and before the fields below.
    state.loop = state.clip && state.clip->loop;
    if (!JsonFields::Number(s, "speed", state.speed, error) || !JsonFields::Boolean(s, "loop", state.loop, error) ||
        !JsonFields::String(s, "tag", state.tag, error))
        return false;
    const nlohmann::json* transitions = JsonFields::List(s, "transitions", error);
    // Read only if the first list was fine, so one null test covers both and the first message is
    // kept.
    const nlohmann::json* behaviours = transitions ? JsonFields::List(s, "behaviours", error) : nullptr;
    if (!behaviours)
        return false;
    for (const auto& t : *transitions)
    {
        AnimatorTransition transition;
        if (!ReadTransition(t, controller, stateNames, transition, error))
            return false;
        state.transitions.push_back(std::move(transition));
    }
    for (const auto& b : *behaviours)
    {
        // Checked at load, so that a misspelt name stops the controller here instead of being
        // skipped when the animator creates its behaviours. The value is dumped because it may not
        // be a string.
        if (!b.is_string() || !StateMachineBehaviour::IsRegistered(b.get<std::string>()))
            return error = "unknown state behaviour " + b.dump(), false;
        state.behaviours.push_back(b.get<std::string>());
    }
    return true;
}

// Goes over the states twice: once to number their names, once to read them. States are added in
// the same order, so a number in `names` is also the index in `layer.states`.
bool ReadLayer(const nlohmann::json& l, const AnimatorController& controller, const ClipMap& clips,
               AnimatorLayer& layer, std::string& error)
{
    if (!l.is_object() || !JsonFields::String(l, "name", layer.name, error))
        return error = "layer: " + (error.empty() ? "must be an object" : error), false;
    const nlohmann::json* states = JsonFields::List(l, "states", error);
    const nlohmann::json* any = states ? JsonFields::List(l, "anyState", error) : nullptr;
    if (!any)
        return error = "layer " + layer.name + ": " + error, false;
    // Names first, so that transitions may point forward.
    nlohmann::json names = nlohmann::json::object();
    for (const auto& s : *states)
    {
        // A missing name, a name of another type and an entry that is no object all become an
        // empty name and share the message below.
        const std::string name = s.is_object() && s.contains("name") && s["name"].is_string() ? s["name"] : "";
        if (name.empty() || names.contains(name))
            return error = "layer " + layer.name + ": every state needs a name of its own (" + name + ")", false;
        // The right side is evaluated first, so the size does not yet count the new name: the
        // first state gets 0, the second 1.
        names[name] = static_cast<int>(names.size());
    }
    // The default entry below takes the front of the list, and a layer at run time needs a state
    // to stand in.
    if (names.empty())
        return error = "layer " + layer.name + " has no states", false;
    for (const auto& s : *states)
    {
        AnimatorState state;
        if (!ReadState(s, controller, clips, names, state, error))
            return error = "state " + state.name + ": " + error, false;
        state.nameHash = AnimatorController::StringToHash(state.name);
        layer.states.push_back(std::move(state));
    }
    // The first state is the entry unless another is named.
    std::string entry = layer.states.front().name;
    if (!JsonFields::String(l, "entry", entry, error) || !names.contains(entry))
        return error = "layer " + layer.name + ": unknown entry state " + entry, false;
    layer.entry = names[entry].get<int>();
    for (const auto& t : *any)
    {
        AnimatorTransition transition;
        if (!ReadTransition(t, controller, names, transition, error))
            return error = "layer " + layer.name + ": any state: " + error, false;
        layer.anyState.push_back(std::move(transition));
    }
    return true;
}

// Fills `controller` as it goes and may leave it half filled on failure; Parse then throws it
// away.
bool ReadController(const nlohmann::json& data, AnimatorController& controller, std::string& error)
{
    if (!data.is_object())
        return error = "a controller must be an object", false;
    if (!JsonFields::String(data, "name", controller.name, error) || !ReadParameters(data, controller, error))
        return false;
    ClipMap clips;
    if (const auto it = data.find("clips"); it != data.end())
    {
        if (!it->is_object())
            return error = "clips must map names to clips", false;
        for (auto c = it->begin(); c != it->end(); ++c)
        {
            // Clips are found by their key in this map, even if they carry another name of their
            // own. The key becomes the name only where none was given, so that messages can tell
            // which clip is meant.
            auto clip = AnimationClip::Parse(c.value(), error);
            if (!clip)
                return false;
            if (clip->name.empty())
                clip->name = c.key();
            clips[c.key()] = std::move(clip);
        }
    }
    const nlohmann::json* layers = JsonFields::List(data, "layers", error);
    if (!layers)
        return false;
    for (const auto& l : *layers)
    {
        AnimatorLayer layer;
        if (!ReadLayer(l, controller, clips, layer, error))
            return false;
        controller.layers.push_back(std::move(layer));
    }
    // A missing or empty list ends here, not in an animator without layers.
    if (controller.layers.empty())
        return error = "a controller needs a layer", false;
    return true;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view file,
                                                              std::string& error)
{
    // The last argument turns exceptions off: bad text gives a discarded value, which is tested
    // below.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    auto controller = std::make_shared<AnimatorController>();
    if (data.is_discarded())
        error = "not valid JSON";
    else if (ReadController(data, *controller, error))
        return controller;
    error = std::string(file) + ": " + error;
    return nullptr;
}

// Compares names one by one and returns the first match, or -1. The animator's setters and getters
// come through here on each call.
int AnimatorController::FindParameter(std::string_view parameter) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::StringToHash(std::string_view text)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : text)
    {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and give
        // another hash there. The multiplication wraps at 32 bits by design, and the result may be
        // negative as an int.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

template <>
std::shared_ptr<AnimatorController> LoadAsset<AnimatorController>(std::string_view path, std::string& error)
{
    std::string text;
    std::string file(path);
    if (!JsonFields::ReadAsset(file, text, error))
        return nullptr;
    auto controller = AnimatorController::Parse(text, file, error);
    // An unnamed controller takes the last part of its path, with the extension: "anim/hero.json"
    // gives "hero.json". Without a slash, npos + 1 is 0 and the whole path is used.
    if (controller && controller->name.empty())
        controller->name = std::string(path.substr(path.find_last_of('/') + 1));
    return controller;
}

} // namespace engine
