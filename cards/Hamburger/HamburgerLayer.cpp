/*
 * Remembers where a layer stands at Start and returns it there, at rest, when the hamburger is
 * rebuilt.
 */
#include "cards/Hamburger/HamburgerLayer.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(HamburgerLayer)

void HamburgerLayer::Describe(engine::TypeBuilder<HamburgerLayer>&) {}

void HamburgerLayer::Start()
{
    defPos = GetTransform().Position();
    body = GetComponent<engine::Rigidbody2D>();
}

void HamburgerLayer::ResetPos()
{
    GetTransform().SetPosition(defPos);
    GetTransform().SetLocalScale(glm::vec3(REBUILT_SCALE));
    if (engine::Rigidbody2D* rigid = body.Get())
    {
        // The body is moved along with the transform and stopped, so physics does not carry on
        // from the old place or speed.
        rigid->SetPosition(glm::vec2(defPos));
        rigid->SetVelocity(glm::vec2(0.0f));
    }
}
