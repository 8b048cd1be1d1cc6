/*
 * Turns a configured change of velocity into an impulse on the 2D body beside it, or warns when
 * there is none.
 */
#include "touch/motion/AddForceBehaviour.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(AddForceBehaviour)

void AddForceBehaviour::Describe(engine::TypeBuilder<AddForceBehaviour>& type)
{
    type.Field("force", &AddForceBehaviour::force).Operation("AddForce", &AddForceBehaviour::AddForce);
}

void AddForceBehaviour::AddForce()
{
    engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    if (!body)
    {
        engine::Log::Warning("AddForceBehaviour: " + GetGameObject().Path() + " has no 2D body to push");
        return;
    }
    // An impulse changes velocity by impulse over mass, so the mass cancels: force 3 on mass 2 is
    // an impulse of 6, adding 3 to the speed.
    body->AddForce(force * body->Mass(), engine::ForceMode2D::Impulse);
}
