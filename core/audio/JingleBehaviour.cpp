/*
 * Keeps its object on the main camera's x and y every frame, fires the animator's trigger when
 * OnLoad is called and destroys the object on JingleEnd. Both calls are registered as named
 * operations.
 */
#include "core/audio/JingleBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(JingleBehaviour)

void JingleBehaviour::Describe(engine::TypeBuilder<JingleBehaviour>& type)
{
    type.Operation("OnLoad", &JingleBehaviour::OnLoad).Operation("JingleEnd", &JingleBehaviour::JingleEnd);
}

void JingleBehaviour::Update()
{
    if (const engine::Camera* camera = engine::Camera::Main())
    {
        const glm::vec3 eye = camera->GetTransform().Position();
        // z stays 0: a camera at (3, 2, -10) puts the object at (3, 2, 0).
        GetTransform().SetPosition({eye.x, eye.y, 0.0f});
    }
}

void JingleBehaviour::OnLoad()
{
    if (engine::Animator* animator = GetGameObject().GetComponent<engine::Animator>())
        animator->SetTrigger(LOADED_TRIGGER);
    else
        engine::Log::RuntimeWarning(GetGameObject().Path() + ": JingleBehaviour has no animator to play");
}

void JingleBehaviour::JingleEnd()
{
    engine::Destroy(GetGameObject());
}
