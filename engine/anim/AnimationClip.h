#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Curve.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;
class TypeInfo;

enum class AnimatedProperty
{
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
    Field // a field of a component, found through its class's description
};

// One animated value of the object or one of its children.
struct AnimationBinding
{
    std::string path; // child path below the animated object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::Field;
    std::string component; // class name, for Field
    std::string field;     // field name, for Field
    int channel = -1;      // x/r = 0 ... w/a = 3 of a vector or colour field; -1: the whole field
    char channelName = 0;  // as authored: 'x' or 'r', ...
    Curve curve;           // continuous values
    struct Step
    {
        float time = 0.0f;
        // Read into the field as scene data reads it: a sprite's resource path, a bool. Never null; held by pointer
        // so that the many files that reach clips through the animator need not compile the JSON library.
        std::shared_ptr<const nlohmann::json> value;
    };
    std::vector<Step> steps; // discrete values, used instead of the curve when present

    std::string Describe() const; // "Face/SpriteRenderer.color.a", for messages
    int StepAt(float time) const; // index of the step in force; -1 before the first
};

// At a time of the clip, calls a bindable operation by name on the animated object's components.
struct AnimationEvent
{
    float time = 0.0f;
    std::string function;
    std::shared_ptr<const nlohmann::json> argument; // null or a JSON null: none; else a number or a string
};

// Curves of properties over time, and events. Clips are authored in JSON, inside a controller or alone.
class AnimationClip
{
public:
    std::string name;
    float length = 0.0f; // seconds; the last key or event unless given
    bool loop = false;
    std::vector<AnimationBinding> bindings;
    std::vector<AnimationEvent> events; // sorted by time

    // Null with the problem in `error` for bad data.
    static std::shared_ptr<AnimationClip> Parse(const nlohmann::json& data, std::string& error);

    // Called for a binding whose object, component or field is not there; the pose skips it.
    using MissingTarget = std::function<void(const AnimationBinding& binding)>;
    // Writes the pose at `time` seconds (already wrapped into the clip) below `root`. `lastSteps` holds, per
    // binding, the discrete step last written so that an unchanged step is not read again.
    void Sample(GameObject& root, float time, std::vector<int>& lastSteps, const MissingTarget& missing) const;
};

template <>
inline constexpr bool IS_ASSET<AnimationClip> = true;
template <>
std::shared_ptr<AnimationClip> LoadAsset<AnimationClip>(std::string_view path, std::string& error);

} // namespace engine
