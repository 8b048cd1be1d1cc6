/*
 * Steps layered state machines and writes their poses onto a game object. Advance drives it: layer
 * by layer it adds time, fires the clip events in the span just passed, runs the update callbacks,
 * tries transitions and then poses. Rebind turns the authored controller into runtime layers and
 * parameter values, which the setters and Play change between steps. Events and state callbacks
 * can call back in and swap the controller, so Play, Advance and TryTransitions hold a copy of
 * `_built` to notice it. `_layers` and `_values` are indexed by `_built`; the public `controller`
 * may run ahead until the next Rebind.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

namespace engine
{
namespace
{

// A function-local static is made on first use, so the list exists whenever the first animator is
// enabled, whatever the order in which other statics are set up.
std::vector<Animator*>& RunningList()
{
    static std::vector<Animator*> running;
    return running;
}

// For warnings. The words are the same ones a controller's JSON uses for a parameter's type; "?"
// covers a value outside the enum.
const char* TypeName(AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

ENGINE_DEFINE_TYPE(Animator)

void Animator::Describe(TypeBuilder<Animator>& type)
{
    type.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("ResetTrigger", &Animator::ResetTrigger)
        .Operation("Rebind", &Animator::Rebind);
}

// An info without a state has an empty name and matches nothing, not even an empty query.
bool AnimatorStateInfo::IsName(std::string_view stateName) const
{
    if (name.empty())
        return false;
    if (stateName == name)
        return true;
    // The length test comes first, so that the index of the dot is in range. With layer "Base" and
    // state "Run", "Base.Run" has 4 + 1 + 3 = 8 characters and its dot at index 4.
    return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
           stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

Animator::Animator() = default;

// The list holds raw pointers, so an animator takes itself out here too; after a normal disable
// this finds nothing and changes nothing.
Animator::~Animator()
{
    auto& running = RunningList();
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
}

const std::vector<Animator*>& Animator::Running()
{
    return RunningList();
}

// The first enable rebinds because `_restartOnEnable` starts out true. A later one also does so
// when `controller` was assigned directly in the meantime, since the layers would still belong to
// the old one.
void Animator::OnEnable()
{
    RunningList().push_back(this);
    if (_restartOnEnable || _built != controller)
        Rebind();
    _restartOnEnable = false;
}

void Animator::OnDisable()
{
    auto& running = RunningList();
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    // Switching the component off keeps its place; switching its object off starts it over next time.
    _restartOnEnable = !keepStateOnDisable && !GetGameObject().ActiveInHierarchy();
}

void Animator::SetController(std::shared_ptr<AnimatorController> value)
{
    controller = std::move(value);
    Rebind();
}

// Builds everything for all layers before entering any state, because an enter callback may read
// parameters or call Play on another layer. Moving the old layers into `_retired` leaves their
// elements at the same addresses, so a loop in Enter or Exit that is still walking the old
// behaviours stays valid.
void Animator::Rebind()
{
    _built = controller;
    // A state behaviour may ask for this from inside its own callback: its layer lives on until the next step.
    _retired.push_back(std::move(_layers));
    _layers.clear();
    _values.clear();
    if (!_built)
        return;
    // Values follow the order of the controller's parameters, so one index serves both lists. A
    // trigger starts unset even if a default was authored for it.
    for (const AnimatorParameter& p : _built->parameters)
        _values.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    _layers.resize(_built->layers.size());
    for (std::size_t i = 0; i < _layers.size(); ++i)
        for (const AnimatorState& state : _built->layers[i].states)
        {
            // One list is added per state, even an empty one, so that `behaviours` can be indexed
            // by the state's number. The instances belong to this animator and are made anew by
            // each rebind.
            auto& made = _layers[i].behaviours.emplace_back();
            for (const std::string& name : state.behaviours)
                if (auto behaviour = StateMachineBehaviour::Create(name))
                    made.push_back(std::move(behaviour));
        }
    for (std::size_t i = 0; i < _layers.size(); ++i)
        Enter(i, _built->layers[i].entry, 0.0f);
}

// The whole text is the key: the same problem met again in each step is logged once, while another
// parameter or clip name counts as a new one. Rebinding does not forget what was reported.
void Animator::Warn(const std::string& message) const
{
    if (_warned.insert(message).second)
        Log::RuntimeWarning("Animator on '" + GetGameObject().Name() + "': " + message);
}

// Turns a name into an index into `_values`, or warns and gives -1, on which setters do nothing
// and getters return false or zero. It looks in `_built`, so parameters of a controller just
// assigned to the field are found only after the next rebind. `call` is used for the message
// alone.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, std::string_view call) const
{
    if (!_built)
    {
        Warn(std::string(call) + " without a controller");
        return -1;
    }
    const int index = _built->FindParameter(name);
    if (index < 0)
    {
        Warn("no parameter '" + std::string(name) + "'");
        return -1;
    }
    if (_built->parameters[static_cast<std::size_t>(index)].type != type)
    {
        Warn(std::string(call) + ": parameter '" + std::string(name) + "' is not a " + TypeName(type));
        return -1;
    }
    return index;
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger is called or the
// animator rebinds.
void Animator::SetTrigger(const std::string& parameter)
{
    if (const int i = Parameter(parameter, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        _values[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(const std::string& parameter)
{
    if (const int i = Parameter(parameter, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        _values[static_cast<std::size_t>(i)] = 0.0f;
}

void Animator::SetBool(std::string_view parameter, bool value)
{
    if (const int i = Parameter(parameter, AnimatorParameterType::Bool, "SetBool"); i >= 0)
        _values[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

// Kept as a float like the other values, which is exact up to 16777216 in magnitude; GetInteger
// rounds it back.
void Animator::SetInteger(std::string_view parameter, int value)
{
    if (const int i = Parameter(parameter, AnimatorParameterType::Int, "SetInteger"); i >= 0)
        _values[static_cast<std::size_t>(i)] = static_cast<float>(value);
}

void Animator::SetFloat(std::string_view parameter, float value)
{
    if (const int i = Parameter(parameter, AnimatorParameterType::Float, "SetFloat"); i >= 0)
        _values[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view parameter) const
{
    const int i = Parameter(parameter, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _values[static_cast<std::size_t>(i)] > 0.5f;
}

int Animator::GetInteger(std::string_view parameter) const
{
    const int i = Parameter(parameter, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(std::lround(_values[static_cast<std::size_t>(i)])) : 0;
}

float Animator::GetFloat(std::string_view parameter) const
{
    const int i = Parameter(parameter, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _values[static_cast<std::size_t>(i)] : 0.0f;
}

// Leaves the current state and enters the named one without looking at transitions or conditions.
// Exit callbacks run before enter callbacks, as in a transition.
void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    // A freshly assigned controller is built first, so that the name is looked up in its states
    // and not in the old ones.
    if (_built != controller)
        Rebind();
    if (!_built)
        return Warn("Play without a controller");
    for (std::size_t li = 0; li < _layers.size(); ++li)
    {
        if (layer >= 0 && li != static_cast<std::size_t>(layer))
            continue;
        const auto& states = _built->layers[li].states;
        const auto it =
            std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state; });
        if (it == states.end())
            continue;
        const int index = static_cast<int>(it - states.begin());
        Layer& current = _layers[li];
        const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
        // Asking for the current state with KEEP_TIME changes nothing: no callbacks run, the time
        // stays and the next step is not held.
        if (keep && current.state == index)
            return;
        // The argument is a fraction of the state's length: 0.5 in a state of 2 seconds starts at
        // 1 second. NaN counts as the start.
        const float time = keep || std::isnan(normalizedTime) ? 0.0f : normalizedTime * it->Length();
        const std::shared_ptr<AnimatorController> built = _built;
        Exit(li);
        if (_built != built) // an exit callback replaced the controller
            return;
        Enter(li, index, time);
        // Must follow Enter, which clears the flag.
        _layers[li].hold = true;
        return;
    }
    Warn("no state '" + std::string(state) + "'" + (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size())
    {
        Warn("no layer " + std::to_string(layer));
        return {};
    }
    return Info(static_cast<std::size_t>(layer));
}

// Builds a copy, so callbacks can keep it after the layer has moved on. Time is not wrapped: 3
// seconds into a state of 2 seconds gives 1.5.
AnimatorStateInfo Animator::Info(std::size_t layer) const
{
    AnimatorStateInfo info;
    const Layer& l = _layers[layer];
    if (!_built || l.state < 0)
        return info;
    const AnimatorLayer& authored = _built->layers[layer];
    const AnimatorState& state = authored.states[static_cast<std::size_t>(l.state)];
    info.name = state.name;
    info.layerName = authored.name;
    info.tag = state.tag;
    info.shortNameHash = state.nameHash;
    info.fullPathHash = StringToHash(authored.name + "." + state.name);
    info.length = state.Length();
    info.normalizedTime = l.time / info.length;
    info.speed = state.speed * speed;
    info.loop = state.loop;
    return info;
}

// The state is switched before the callbacks run, so they already see the new one through the
// animator. Forgetting the last steps makes the next pose write the discrete values afresh; the
// old indices belonged to another clip's bindings or an earlier visit.
void Animator::Enter(std::size_t layer, int state, float time)
{
    Layer& l = _layers[layer];
    l.state = state;
    l.time = time;
    l.hold = false;
    l.lastSteps.clear();
    const AnimatorStateInfo info = Info(layer);
    for (const auto& behaviour : l.behaviours[static_cast<std::size_t>(state)])
        behaviour->OnStateEnter(*this, info, static_cast<int>(layer));
}

// Leaves the layer's state as it is, so callbacks still see the state being left; Enter overwrites
// it afterwards.
void Animator::Exit(std::size_t layer)
{
    const Layer& l = _layers[layer];
    if (l.state < 0)
        return;
    const AnimatorStateInfo info = Info(layer);
    for (const auto& behaviour : l.behaviours[static_cast<std::size_t>(l.state)])
        behaviour->OnStateExit(*this, info, static_cast<int>(layer));
}

void Animator::Advance(float seconds)
{
    if (_built != controller)
        Rebind();
    // Any rebind above has returned along with its enter callbacks, so no loop is still inside the
    // retired layers.
    _retired.clear();
    const std::shared_ptr<AnimatorController> built = _built; // kept alive while events run
    for (std::size_t i = 0; built && i < _layers.size(); ++i)
    {
        const AnimatorState& state = built->layers[i].states[static_cast<std::size_t>(_layers[i].state)];
        // Taken before the time moves: ConditionsHold needs both ends of the step to tell whether
        // an exit time was crossed.
        const float previous = _layers[i].time / state.Length();
        // A held step skips time and events only; update callbacks, transitions and the pose still
        // follow, so a transition can leave the played state at once.
        if (_layers[i].hold)
            _layers[i].hold = false;
        else
        {
            const float from = _layers[i].time;
            _layers[i].time += seconds * speed * state.speed;
            FireEvents(state, from, _layers[i].time);
            // An event may have switched this animator off or given it another controller.
            if (!IsActiveAndEnabled() || _built != built)
                return;
        }
        const AnimatorStateInfo info = Info(i);
        for (const auto& behaviour : _layers[i].behaviours[static_cast<std::size_t>(_layers[i].state)])
            behaviour->OnStateUpdate(*this, info, static_cast<int>(i));
        if (_built != built)
            return;
        // At most one transition per layer is taken in a step. The pose comes after it, so a newly
        // entered state shows in the same step.
        TryTransitions(i, previous);
        if (_built != built)
            return;
        Pose(i);
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& transition, float previous, float current, bool loop) const
{
    // For a loop with exit time 0.75, going from 1.7 to 1.8 gives a last crossing of 1.75, which
    // lies after 1.7, so it passes; going on to 1.9 fails, as 1.75 is already behind. The
    // conditions must therefore hold in the very step that crosses. Without a loop, or from 1
    // upwards, the test stays true once the time is reached.
    if (transition.hasExitTime)
    {
        const float exit = transition.exitTime;
        if (loop && exit < 1.0f)
        {
            // A looping state reaches an exit time below 1 once in every pass.
            const float crossed = exit + std::floor(current - exit);
            if (current < exit || crossed <= previous)
                return false;
        }
        else if (current < exit)
            return false;
    }
    // All must hold; an empty list leaves the decision to the exit time.
    for (const AnimatorCondition& c : transition.conditions)
    {
        const float value = _values[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode)
        {
        case AnimatorConditionMode::If:
            holds = value > 0.5f;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value <= 0.5f;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Both sides are rounded, as the values are floats: a threshold of 2.6 compares as 3.
            holds = std::lround(value) == std::lround(c.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            holds = std::lround(value) != std::lround(c.threshold);
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Transitions from any state come before the state's own, and within each list the first that
// holds wins, so authored order is priority.
bool Animator::TryTransitions(std::size_t layer, float previous)
{
    const AnimatorLayer& authored = _built->layers[layer];
    const int from = _layers[layer].state;
    const AnimatorState& state = authored.states[static_cast<std::size_t>(from)];
    const float current = _layers[layer].time / state.Length();
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : authored.anyState)
        if ((t.destination != from || t.canTransitionToSelf) && ConditionsHold(t, previous, current, state.loop))
        {
            taken = &t;
            break;
        }
    for (std::size_t i = 0; !taken && i < state.transitions.size(); ++i)
        if (ConditionsHold(state.transitions[i], previous, current, state.loop))
            taken = &state.transitions[i];
    if (!taken)
        return false;
    // Uses up just the triggers the taken transition tested; others stay set for later layers and
    // steps. Doing it before the callbacks lets one of them set the trigger again.
    for (const AnimatorCondition& c : taken->conditions)
        if (_built->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            _values[static_cast<std::size_t>(c.parameter)] = 0.0f;
    const AnimatorState& destination = authored.states[static_cast<std::size_t>(taken->destination)];
    const std::shared_ptr<AnimatorController> built = _built;
    Exit(layer);
    if (_built == built) // an exit callback may have replaced the controller
        Enter(layer, taken->destination, taken->offset * destination.Length());
    return true;
}

// The span includes `from` and excludes `to`, so an event exactly on a step's end fires once, in
// the next step. Standing still or running backwards fires nothing.
void Animator::FireEvents(const AnimatorState& state, float from, float to)
{
    if (!state.clip || state.clip->events.empty() || to <= from)
        return;
    const AnimationClip& clip = *state.clip;
    const float length = clip.length;
    const bool wraps = state.loop && length > 0.0f;
    // A looping step may cover several passes. With a length of 2 and an event at 0.5, a step from
    // 1.9 to 2.6 visits passes 0 and 1: 0.5 is already past, 2.5 fires.
    const int firstPass = wraps ? static_cast<int>(std::floor(from / length)) : 0;
    const int lastPass = wraps ? static_cast<int>(std::floor(to / length)) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEvent& event : clip.events)
        {
            const float at = event.time + static_cast<float>(pass) * (wraps ? length : 0.0f);
            if (at < from || at >= to)
                continue;
            CallEvent(clip, event);
            if (!IsActiveAndEnabled())
                return;
        }
}

// Offers the event to each component of the object, not just to the first that takes it. Handles
// are collected up front because a receiver may add or remove components while the loop runs.
void Animator::CallEvent(const AnimationClip& clip, const AnimationEvent& event)
{
    std::vector<std::shared_ptr<ObjectHandle>> receivers;
    for (const auto& component : GetGameObject().Components())
        receivers.push_back(component->Handle());
    static const nlohmann::json none;
    const nlohmann::json& argument = event.argument ? *event.argument : none;
    const int whole = argument.is_number_integer() ? argument.get<int>() : 0;
    const float number = argument.is_number() ? argument.get<float>() : 0.0f;
    const std::string text = argument.is_string() ? argument.get<std::string>() : "";
    bool received = false;
    for (const auto& handle : receivers)
    {
        if (!handle->object)
            continue;
        Object& target = *handle->object;
        bool called = false;
        // Tries the closest argument type first and stops at the first success, so a component is
        // called at most once. An integer 3 is tried as int, then as float 3.0, then without an
        // argument; 1.5 starts at float.
        if (argument.is_number_integer())
            called = CallOperation(target, event.function, std::array{ArgRef{typeid(int), &whole}});
        if (!called && argument.is_number())
            called = CallOperation(target, event.function, std::array{ArgRef{typeid(float), &number}});
        if (!called && argument.is_string())
            called = CallOperation(target, event.function, std::array{ArgRef{typeid(std::string), &text}});
        if (!called)
            called = CallOperation(target, event.function);
        received = received || called;
    }
    if (!received)
        Warn("event '" + event.function + "' of clip '" + clip.name + "' has no receiver");
}

void Animator::Pose(std::size_t layer)
{
    Layer& l = _layers[layer];
    const AnimatorState& state = _built->layers[layer].states[static_cast<std::size_t>(l.state)];
    if (!state.clip)
        return;
    const AnimationClip& clip = *state.clip;
    float at = 0.0f;
    if (clip.length > 0.0f)
    {
        // Looping wraps, otherwise the pose stays at the clip's end. The remainder keeps its sign,
        // so with a length of 2 a time of -0.5 stays -0.5 and is lifted to 1.5.
        at = state.loop ? std::fmod(l.time, clip.length) : std::clamp(l.time, 0.0f, clip.length);
        if (at < 0.0f)
            at += clip.length;
    }
    clip.Sample(GetGameObject(), at, l.lastSteps,
                [&](const AnimationBinding& b) { Warn("clip '" + clip.name + "' animates missing " + b.Describe()); });
}

} // namespace engine
