/*
 * Builds animation clips from JSON and writes their values at a given time into a tree of objects.
 * LoadAsset reads and parses the text, and Parse turns it into bindings and events; errors travel
 * up as a string to which the callers add their context. Sample then finds each binding's target
 * by path and writes a transform value, the active state or a component field found by name.
 * Curves are written at each sample, while steps are written only when the step changes, which
 * needs the caller to keep the lastSteps list between samples.
 */
#include "engine/anim/AnimationClip.h"

#include "JsonFields.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Color.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <typeinfo>

namespace engine
{
namespace
{

// Animation data refers to no other object of a scene, so there is nothing to resolve.
class NoSceneContext final : public FieldContext
{
public:
    std::string_view File() const override { return "animation"; }
    GameObject* ResolveObject(std::string_view, std::string& error) override
    {
        error = "animation values cannot refer to objects";
        return nullptr;
    }
    Component* ResolveComponent(std::string_view, const TypeInfo&, std::string& error) override
    {
        error = "animation values cannot refer to components";
        return nullptr;
    }
};

int ChannelIndex(std::string_view name)
{
    // Both naming schemes share the indices 0 to 3 through the modulo: "y" and "g" each give 1.
    static constexpr std::array<std::string_view, 8> names{"x", "y", "z", "w", "r", "g", "b", "a"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i % 4);
    return -1;
}

bool ReadKeys(const nlohmann::json& keys, std::vector<std::pair<float, nlohmann::json>>& out, std::string& error)
{
    // Here and below, the comma form stores the message first and then returns the value after the
    // comma.
    if (!keys.is_array() || keys.empty())
        return error = "keys must be a non-empty list", false;
    for (const auto& key : keys)
    {
        if (key.is_array() && key.size() == 2 && key[0].is_number())
            out.emplace_back(key[0].get<float>(), key[1]);
        else if (key.is_object() && key.contains("time") && key["time"].is_number() && key.contains("value"))
            out.emplace_back(key["time"].get<float>(), key["value"]);
        else
            return error = "a key is [time, value] or {\"time\", \"value\"}", false;
    }
    // Two keys at the same time pass this check; MakeCurve gives the stretch between them a slope
    // of 0 instead of dividing by zero.
    if (!std::is_sorted(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; }))
        return error = "keys must be in time order", false;
    return true;
}

// Straight lines between keys unless tangents are given.
bool MakeCurve(const std::vector<std::pair<float, nlohmann::json>>& keys, const nlohmann::json& source, int channel,
               Curve& out, std::string& error)
{
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        float value = 0.0f;
        const nlohmann::json& v = keys[i].second;
        // With a channel, each key's value is read as a whole colour and one component of it is
        // kept. Without one, the value must be a number or a boolean, which counts as 1 or 0.
        if (channel >= 0)
        {
            Color colour;
            NoSceneContext context;
            if (!FieldCodec<Color>::Read(v, colour, context, error))
                return false;
            value = std::array<float, 4>{colour.r, colour.g, colour.b, colour.a}[static_cast<std::size_t>(channel)];
        }
        else if (v.is_number())
            value = v.get<float>();
        else if (v.is_boolean())
            value = v.get<bool>() ? 1.0f : 0.0f;
        else
            return error = "a key's value must be a number", false;
        frames.push_back(Keyframe{keys[i].first, value, 0.0f, 0.0f});
    }
    // A second pass, since a slope needs both neighbours. For keys (0, 0), (1, 2) and (3, 2) the
    // middle key gets an inTangent of 2 and an outTangent of 0; the outer ends of the curve get 0.
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        const auto slope = [&](std::size_t a, std::size_t b)
        {
            const float dt = frames[b].time - frames[a].time;
            return dt > 0.0f ? (frames[b].value - frames[a].value) / dt : 0.0f;
        };
        frames[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        frames[i].outTangent = i + 1 < frames.size() ? slope(i, i + 1) : 0.0f;
        // ReadKeys adds one entry for each element in the same order, so index i names the same
        // key in both lists. Only the object form of a key can carry tangents.
        const nlohmann::json& key = source[i];
        if (key.is_object())
        {
            if (!JsonFields::Number(key, "inTangent", frames[i].inTangent, error) ||
                !JsonFields::Number(key, "outTangent", frames[i].outTangent, error))
                return false;
        }
    }
    out = Curve(std::move(frames));
    return true;
}

struct Shorthand
{
    std::string_view name;
    AnimatedProperty property;
};

// Names that stand for exactly one transform value or the active state. "rotation" alone means the
// turn about z; "scale", "color", "alpha" and "sprite" are handled in ReadBinding before this
// table is searched.
constexpr std::array<Shorthand, 11> TRANSFORM_PROPERTIES{{
    {"position.x", AnimatedProperty::PositionX},
    {"position.y", AnimatedProperty::PositionY},
    {"position.z", AnimatedProperty::PositionZ},
    {"rotation.x", AnimatedProperty::RotationX},
    {"rotation.y", AnimatedProperty::RotationY},
    {"rotation.z", AnimatedProperty::RotationZ},
    {"rotation", AnimatedProperty::RotationZ},
    {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},
    {"scale.z", AnimatedProperty::ScaleZ},
    {"active", AnimatedProperty::Active},
}};

// One authored curve may become several bindings: "scale" drives x and y, "color" its four channels.
bool ReadBinding(const nlohmann::json& data, std::vector<AnimationBinding>& out, std::string& error)
{
    if (!data.is_object())
        return error = "a curve must be an object", false;
    AnimationBinding binding;
    std::string property;
    std::string field;
    if (!JsonFields::String(data, "path", binding.path, error) ||
        !JsonFields::String(data, "property", property, error) ||
        !JsonFields::String(data, "component", binding.component, error) ||
        !JsonFields::String(data, "field", field, error))
        return false;
    const bool stepped = data.contains("steps");
    std::vector<std::pair<float, nlohmann::json>> keys;
    // If both lists are present, "steps" wins. With neither, the source is a JSON null, which
    // ReadKeys rejects.
    const nlohmann::json& source = stepped ? data["steps"] : data.contains("keys") ? data["keys"] : nlohmann::json();
    if (!ReadKeys(source, keys, error))
        return error = (property.empty() ? field : property) + ": " + error, false;

    std::vector<std::pair<AnimatedProperty, int>> targets; // property and channel of each binding to make
    if (property.empty())
    {
        // "color.a" splits into the field "color" and channel 3. Without a dot the whole text is
        // the field and the channel is -1, meaning the whole value; an unknown letter after the
        // dot is an error.
        const std::size_t dot = field.find('.');
        binding.field = field.substr(0, dot);
        const int channel = dot == std::string::npos ? -1 : ChannelIndex(field.substr(dot + 1));
        if (binding.component.empty() || binding.field.empty() || (dot != std::string::npos && channel < 0))
            return error = "a curve needs a property, or a component and a field (\"color.a\")", false;
        targets.emplace_back(AnimatedProperty::Field, channel);
        if (channel >= 0)
            binding.channelName = field[dot + 1];
    }
    else if (property == "scale")
        targets = {{AnimatedProperty::ScaleX, -1}, {AnimatedProperty::ScaleY, -1}};
    else if (property == "color" || property == "alpha" || property == "sprite")
    {
        // These short names act on a SpriteRenderer unless the data names another component.
        if (binding.component.empty())
            binding.component = "SpriteRenderer";
        binding.field = property == "sprite" ? "sprite" : "color";
        if (property == "color")
            targets = {{AnimatedProperty::Field, 0},
                       {AnimatedProperty::Field, 1},
                       {AnimatedProperty::Field, 2},
                       {AnimatedProperty::Field, 3}};
        else
            targets.emplace_back(AnimatedProperty::Field, property == "alpha" ? 3 : -1);
    }
    else
    {
        const auto it = std::find_if(TRANSFORM_PROPERTIES.begin(), TRANSFORM_PROPERTIES.end(),
                                     [&](const Shorthand& s) { return s.name == property; });
        if (it == TRANSFORM_PROPERTIES.end())
            return error = "unknown property " + property, false;
        targets.emplace_back(it->property, -1);
    }
    // A sprite cannot be interpolated between two keys, so it can only switch at steps.
    if (property == "sprite" && !stepped)
        return error = "sprite takes steps, not keys", false;

    // Each target gets its own copy of the path, component and field; only the property, the
    // channel and the values differ.
    for (const auto& [animated, channel] : targets)
    {
        AnimationBinding made = binding;
        made.property = animated;
        made.channel = channel;
        // Gives each of the four "color" bindings its own letter, so that messages from Describe
        // tell them apart.
        if (binding.field == "color" && channel >= 0)
            made.channelName = "rgba"[channel];
        if (stepped)
            for (const auto& [time, value] : keys)
            {
                // ApplyToObject later reads transform steps as floats without checking, so other
                // values must be refused here. Values for component fields are left to the field's
                // own reader when the clip is sampled.
                const bool fits = animated == AnimatedProperty::Field || value.is_number() ||
                                  (animated == AnimatedProperty::Active && value.is_boolean());
                if (!fits)
                    return error = made.Describe() + ": a step's value must be a number", false;
                made.steps.push_back(AnimationBinding::Step{time, std::make_shared<const nlohmann::json>(value)});
            }
        // "color" keys hold whole colours and split by channel; "alpha" keys are plain numbers.
        else if (!MakeCurve(keys, source, property == "color" ? channel : -1, made.curve, error))
            return error = made.Describe() + ": " + error, false;
        out.push_back(std::move(made));
    }
    return true;
}

bool ReadEvent(const nlohmann::json& data, std::vector<AnimationEvent>& out, std::string& error)
{
    AnimationEvent event;
    if (!data.is_object() || !JsonFields::Number(data, "time", event.time, error) ||
        !JsonFields::String(data, "function", event.function, error))
        return error = "event: " + (error.empty() ? "must be an object" : error), false;
    if (event.function.empty())
        return error = "event: needs a function", false;
    if (const auto it = data.find("argument"); it != data.end())
    {
        // An explicit null is accepted and stored as a JSON null.
        if (!it->is_number() && !it->is_string() && !it->is_null())
            return error = "event " + event.function + ": argument must be a number or a string", false;
        event.argument = std::make_shared<const nlohmann::json>(*it);
    }
    out.push_back(std::move(event));
    return true;
}

} // namespace

std::string AnimationBinding::Describe() const
{
    // Indexed by the enum's value, so the order must match AnimatedProperty. Field has no entry
    // here and takes the other path below.
    static constexpr std::array<const char*, 10> names{"position.x", "position.y", "position.z", "rotation.x",
                                                       "rotation.y", "rotation.z", "scale.x",    "scale.y",
                                                       "scale.z",    "active"};
    std::string text = path.empty() ? "" : path + "/";
    if (property != AnimatedProperty::Field)
        return text + names[static_cast<std::size_t>(property)];
    text += component + "." + field;
    if (channel >= 0)
        text += std::string(".") + channelName;
    return text;
}

int AnimationBinding::StepAt(float time) const
{
    // Finds the last step at or before the time: with steps at 0, 0.5 and 1, a time of 0.7 gives 1
    // and a time of exactly 1 gives 2. Before the first step, or without steps, the result is -1.
    // The loop stops at the first later step, so it relies on the time order that ReadKeys
    // enforces.
    int index = -1;
    for (std::size_t i = 0; i < steps.size() && steps[i].time <= time; ++i)
        index = static_cast<int>(i);
    return index;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const nlohmann::json& data, std::string& error)
{
    auto clip = std::make_shared<AnimationClip>();
    if (!data.is_object())
        return error = "a clip must be an object", nullptr;
    // A negative length means that none was given; an authored 0 is kept.
    float length = -1.0f;
    if (!JsonFields::String(data, "name", clip->name, error) || !JsonFields::Number(data, "length", length, error) ||
        !JsonFields::Boolean(data, "loop", clip->loop, error))
        return nullptr;
    const nlohmann::json* curves = JsonFields::List(data, "curves", error);
    // Skipped when reading the curves failed, so the first error message is the one returned.
    const nlohmann::json* events = curves ? JsonFields::List(data, "events", error) : nullptr;
    if (!events)
        return nullptr;
    for (const auto& curve : *curves)
        if (!ReadBinding(curve, clip->bindings, error))
            return error = "clip " + clip->name + ": " + error, nullptr;
    for (const auto& event : *events)
        if (!ReadEvent(event, clip->events, error))
            return error = "clip " + clip->name + ": " + error, nullptr;
    // A stable sort keeps events with the same time in their authored order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Without an authored length the clip ends at its latest key, step or event: a last key at 1.5
    // and an event at 2 give a length of 2.
    float last = 0.0f;
    for (const auto& b : clip->bindings)
        last = std::max(
            {last, b.curve.Empty() ? 0.0f : b.curve.Keys().back().time, b.steps.empty() ? 0.0f : b.steps.back().time});
    for (const auto& e : clip->events)
        last = std::max(last, e.time);
    clip->length = length >= 0.0f ? length : last;
    return clip;
}

} // namespace engine

namespace engine
{
namespace
{

// Writes one channel of a vector or colour field, or the whole of a number or bool field.
bool SetFieldValue(const FieldInfo& field, void* self, int channel, float value)
{
    if (channel < 0)
        return field.set(self, ArgRef{typeid(float), &value});
    // A single channel is changed by reading the whole value, replacing one component and setting
    // it again, so the other components keep what they hold now.
    const ArgRef current = field.get(self);
    const auto write = [&](auto copy)
    {
        copy[channel] = value;
        return field.set(self, ArgRef{typeid(copy), &copy});
    };
    if (current.type == typeid(Color))
    {
        Color colour = *static_cast<const Color*>(current.value);
        // Ties the indices from ChannelIndex to the colour's named members.
        float* channels[] = {&colour.r, &colour.g, &colour.b, &colour.a};
        *channels[channel] = value;
        return field.set(self, ArgRef{typeid(Color), &colour});
    }
    // A channel the vector does not have, such as z on a vec2, falls through to the final false,
    // and Sample reports the binding.
    if (current.type == typeid(glm::vec2) && channel < 2)
        return write(*static_cast<const glm::vec2*>(current.value));
    if (current.type == typeid(glm::vec3) && channel < 3)
        return write(*static_cast<const glm::vec3*>(current.value));
    if (current.type == typeid(glm::vec4))
        return write(*static_cast<const glm::vec4*>(current.value));
    return false;
}

bool ApplyToField(const AnimationBinding& b, GameObject& target, float time, int step)
{
    // The type, the component and the field are looked up by name at each write; if one is not
    // found, nothing is written and the result is false.
    const TypeInfo* type = TypeRegistry::Find(b.component);
    Component* component = type ? target.GetComponent(*type) : nullptr;
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = component ? component->Type().FindField(b.field, &owner) : nullptr;
    if (!field)
        return false;
    // The field's accessors work on the object as the type that owns the field, which FindField
    // returned, so the component is converted through that type first.
    void* self = owner->self(*component);
    if (step >= 0)
    {
        // A step goes through the field's own JSON reader. The error text is dropped here; the
        // caller learns only that the write failed.
        NoSceneContext context;
        std::string error;
        return field->read(self, *b.steps[static_cast<std::size_t>(step)].value, context, error);
    }
    return SetFieldValue(*field, self, b.channel, b.curve.Evaluate(time));
}

bool ApplyToObject(const AnimationBinding& b, GameObject& target, float time, int step)
{
    if (b.property == AnimatedProperty::Active)
    {
        // A boolean step is taken as it is; numbers and curves switch on above 0.5. A straight
        // curve from 0 to 1 therefore activates the object just after its midpoint.
        const nlohmann::json* v = step >= 0 ? b.steps[static_cast<std::size_t>(step)].value.get() : nullptr;
        target.SetActive(v ? (v->is_boolean() ? v->get<bool>() : v->is_number() && v->get<float>() > 0.5f)
                           : b.curve.Evaluate(time) > 0.5f);
        return true;
    }
    const float value =
        step >= 0 ? b.steps[static_cast<std::size_t>(step)].value->get<float>() : b.curve.Evaluate(time);
    Transform& transform = target.GetTransform();
    // The comparisons and subtractions below need the position, rotation and scale values of the
    // enum to be consecutive in x, y, z order. RotationY minus RotationX gives 1, the index of y.
    const auto p = static_cast<int>(b.property);
    if (p <= static_cast<int>(AnimatedProperty::PositionZ))
    {
        // Only one component is replaced, so separate bindings for x and y can drive the same
        // transform without undoing each other.
        glm::vec3 position = transform.LocalPosition();
        position[p - static_cast<int>(AnimatedProperty::PositionX)] = value;
        transform.SetLocalPosition(position);
    }
    else if (p <= static_cast<int>(AnimatedProperty::RotationZ))
    {
        glm::vec3 euler = transform.LocalEulerAngles();
        euler[p - static_cast<int>(AnimatedProperty::RotationX)] = value;
        transform.SetLocalEulerAngles(euler);
    }
    else
    {
        glm::vec3 scale = transform.LocalScale();
        scale[p - static_cast<int>(AnimatedProperty::ScaleX)] = value;
        transform.SetLocalScale(scale);
    }
    return true;
}

} // namespace

void AnimationClip::Sample(GameObject& root, float time, std::vector<int>& lastSteps,
                           const MissingTarget& missing) const
{
    // Only new entries are filled with -1; existing ones stay. A list carried over from another
    // clip could hold matching step numbers and suppress writes, so it must be cleared first.
    lastSteps.resize(bindings.size(), -1);
    for (std::size_t i = 0; i < bindings.size(); ++i)
    {
        const AnimationBinding& b = bindings[i];
        const int step = b.steps.empty() ? -1 : b.StepAt(time);
        // Bindings with curves have step -1 and no steps, so they pass this test and are written
        // at each call.
        if (!b.steps.empty() && (step < 0 || step == lastSteps[i]))
            continue; // before the first step, or already written
        GameObject* target = b.path.empty() ? &root : root.FindChild(b.path);
        const bool written = target && (b.property == AnimatedProperty::Field ? ApplyToField(b, *target, time, step)
                                                                              : ApplyToObject(b, *target, time, step));
        if (!written)
            missing(b);
        // Stored even if the write failed, so a step with a missing target is reported once when
        // it is reached, while a curve is reported at each sample.
        lastSteps[i] = step;
    }
}

template <>
std::shared_ptr<AnimationClip> LoadAsset<AnimationClip>(std::string_view path, std::string& error)
{
    std::string text;
    std::string file(path);
    if (!JsonFields::ReadAsset(file, text, error))
        return nullptr;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded())
        return error = file + ": not valid JSON", nullptr;
    auto clip = AnimationClip::Parse(data, error);
    if (!clip)
        return error = file + ": " + error, nullptr;
    if (clip->name.empty())
    {
        // A clip without a name takes its file's: "anim/walk.json" gives "walk". Without a slash,
        // npos + 1 wraps to 0 and the whole path is used.
        const std::string base(path.substr(path.find_last_of('/') + 1));
        clip->name = base.substr(0, base.rfind(".json"));
    }
    return clip;
}

} // namespace engine
