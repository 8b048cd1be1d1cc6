#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f; // ints and bools stored as numbers
};

enum class AnimatorConditionMode
{
    If,    // bool or trigger set
    IfNot, // bool clear
    Greater,
    Less,
    Equals, // ints
    NotEqual
};

struct AnimatorCondition
{
    int parameter = 0; // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// Taken at once when its conditions hold (and, with an exit time, once the source state's normalised time has
// reached it). A transition's duration is read but not blended: the destination takes over in that step.
struct AnimatorTransition
{
    int destination = 0; // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised
    float duration = 0.0f;
    float offset = 0.0f;              // normalised time the destination starts at
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState
{
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> clip; // may be null: the state then lasts one second and poses nothing
    float speed = 1.0f;
    bool loop = false;
    std::string tag;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::string> behaviours; // state behaviour classes, made per animator

    float Length() const { return clip && clip->length > 0.0f ? clip->length : 1.0f; }
};

struct AnimatorLayer
{
    std::string name;
    std::vector<AnimatorState> states;
    int entry = 0;
    std::vector<AnimatorTransition> anyState; // checked before the current state's own
};

// A state machine of animation clips, shared by every animator that uses it. Authored as JSON.
class AnimatorController
{
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Null with "<file>: <problem>" in `error` for bad data.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string_view file, std::string& error);

    int FindParameter(std::string_view parameter) const; // -1 when there is none
    // Any stable name hash: states are compared by hash only with other hashes from here.
    static int StringToHash(std::string_view text);
};

template <>
inline constexpr bool IS_ASSET<AnimatorController> = true;
template <>
std::shared_ptr<AnimatorController> LoadAsset<AnimatorController>(std::string_view path, std::string& error);

} // namespace engine
