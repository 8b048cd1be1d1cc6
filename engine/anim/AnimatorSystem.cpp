#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

#include <memory>
#include <vector>

namespace engine
{

AnimatorSystem::AnimatorSystem(Application& app) : _app(app)
{
    _app.AddSystem(*this);
}

AnimatorSystem::~AnimatorSystem()
{
    _app.RemoveSystem(*this);
}

void AnimatorSystem::Animate()
{
    // Events may switch animators on or off, or destroy them, while the list is walked.
    std::vector<std::shared_ptr<ObjectHandle>> running;
    for (Animator* animator : Animator::Running())
        running.push_back(animator->Handle());
    const float seconds = Time::deltaTime();
    for (const auto& handle : running)
        if (auto* animator = static_cast<Animator*>(handle->object); animator && animator->IsActiveAndEnabled())
            animator->Advance(seconds);
}

} // namespace engine
