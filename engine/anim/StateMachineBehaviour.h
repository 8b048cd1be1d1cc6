#pragma once

#include <memory>
#include <string_view>

namespace engine
{

class Animator;
struct AnimatorStateInfo;

// Code attached to a state of a controller by class name; each animator gets its own instance per state.
// Register a class with ENGINE_STATE_BEHAVIOUR(Class) in its .cpp.
class StateMachineBehaviour
{
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {} // each step in the state
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}

    using Factory = std::unique_ptr<StateMachineBehaviour> (*)();
    static void Register(std::string_view name, Factory factory);
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name); // null for an unknown name
    static bool IsRegistered(std::string_view name);
};

template <typename T>
struct StateBehaviourRegistrar
{
    explicit StateBehaviourRegistrar(std::string_view name)
    {
        StateMachineBehaviour::Register(
            name, []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); });
    }
};

} // namespace engine

#define ENGINE_STATE_BEHAVIOUR(Class)                                                                                  \
    namespace                                                                                                          \
    {                                                                                                                  \
    const ::engine::StateBehaviourRegistrar<Class> g_stateBehaviour##Class(#Class);                                    \
    }
