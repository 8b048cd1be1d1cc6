/*
 * Backs the animation tests with a puppet whose fields and operations are reachable by name, and
 * with two state behaviours. One counts state changes on the puppet, the other swaps the
 * animator's controller from a slot the test fills first.
 */
#include "Puppet.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(Puppet)

void Puppet::Describe(engine::TypeBuilder<Puppet>& type)
{
    type.Field("t", &Puppet::t)
        .Field("color", &Puppet::color)
        .Field("offset", &Puppet::offset)
        .Field("label", &Puppet::label)
        .Operation("Ping", &Puppet::Ping)
        .Operation("Hit", &Puppet::Hit)
        .Operation("Say", &Puppet::Say);
}

void ProbeBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    // With no Puppet found, the event goes uncounted instead of failing.
    if (auto* puppet = animator.GetComponentInParent<Puppet>())
        ++puppet->enters;
}

void ProbeBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    if (auto* puppet = animator.GetComponentInParent<Puppet>())
        ++puppet->exits;
}

ENGINE_STATE_BEHAVIOUR(ProbeBehaviour)

std::shared_ptr<engine::AnimatorController>& SwapBehaviour::Next()
{
    // One slot for the whole process: it starts null and keeps its controller until a test
    // replaces it.
    static std::shared_ptr<engine::AnimatorController> next;
    return next;
}

void SwapBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    animator.SetController(Next());
}

ENGINE_STATE_BEHAVIOUR(SwapBehaviour)
