#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/object/Behaviour.h"

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class StateMachineBehaviour;

// Where a layer's state machine stands.
struct AnimatorStateInfo
{
    std::string name; // the state's name; empty when the animator has no controller
    std::string layerName;
    std::string tag;
    int shortNameHash = 0;
    int fullPathHash = 0;        // of "Layer.State"
    float normalizedTime = 0.0f; // passes 1 and keeps growing, looping or not
    float length = 0.0f;         // seconds of one pass
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const; // "State" or "Layer.State"
    bool IsTag(std::string_view stateTag) const { return !name.empty() && tag == stateTag; }
};

// Runs a controller's state machine on its object: parameters drive transitions, states pose the object and
// its children through their clips and fire the clips' events. Advances after the per-frame callbacks. Being
// disabled holds it where it is; deactivating its object restarts it from the entry states unless it keeps its
// state on disable.
class Animator final : public Behaviour
{
    ENGINE_TYPE(Animator, Behaviour)
public:
    static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f; // multiplies every state's speed
    // Switching the object off and on again resumes each layer's state at the time it had, parameters kept.
    bool keepStateOnDisable = false;

    // Replaces the controller and restarts.
    void SetController(std::shared_ptr<AnimatorController> value);
    // Back to the entry states and the parameters' defaults.
    void Rebind();

    // Bindable by name from scene data (buttons, events), hence the string.
    void SetTrigger(const std::string& parameter);
    void ResetTrigger(const std::string& parameter);
    void SetBool(std::string_view parameter, bool value);
    void SetInteger(std::string_view parameter, int value);
    void SetFloat(std::string_view parameter, float value);
    bool GetBool(std::string_view parameter) const;
    int GetInteger(std::string_view parameter) const;
    float GetFloat(std::string_view parameter) const;

    // Makes a state current at once. Layer -1: the first layer that has the state. KEEP_TIME: from its start,
    // or where it is when it is already current. The next step poses it there without moving on.
    void Play(std::string_view state, int layer = -1, float normalizedTime = KEEP_TIME);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    static int StringToHash(std::string_view text) { return AnimatorController::StringToHash(text); }

    // One step of `seconds`: time, events, transitions, pose. The animation system calls it each frame.
    void Advance(float seconds);

    // Animators that are enabled on active objects, in the order they became so.
    static const std::vector<Animator*>& Running();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer
    {
        int state = -1;
        float time = 0.0f; // seconds in the state, unwrapped
        bool hold = false; // posed where Play put it; moves on from the next step
        std::vector<int> lastSteps;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours; // per state
    };

    int Parameter(std::string_view name, AnimatorParameterType type, std::string_view call) const;
    void Warn(const std::string& message) const;
    void Enter(std::size_t layer, int state, float time);
    void Exit(std::size_t layer);
    bool TryTransitions(std::size_t layer, float previousNormalized);
    bool ConditionsHold(const AnimatorTransition& transition, float previous, float current, bool loop) const;
    void FireEvents(const AnimatorState& state, float from, float to);
    void CallEvent(const AnimationClip& clip, const AnimationEvent& event);
    void Pose(std::size_t layer);
    AnimatorStateInfo Info(std::size_t layer) const;

    std::shared_ptr<AnimatorController> _built; // the controller the layers were made for
    std::vector<Layer> _layers;
    std::vector<std::vector<Layer>> _retired; // replaced by a rebind, kept until no callback can be in them
    std::vector<float> _values;               // parameter values; bools and triggers as 0 or 1
    bool _restartOnEnable = true;
    mutable std::set<std::string> _warned; // each problem is reported once per animator
};

} // namespace engine
