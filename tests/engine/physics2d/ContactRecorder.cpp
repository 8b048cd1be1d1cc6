/*
 * Turns contact callbacks into entries stamped with the current frame count, and can ask for the
 * other object's destruction on enter. The names are copied out before that request, so the stored
 * text does not depend on the other object.
 */
#include "Physics2DFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(ContactRecorder)

void ContactRecorder::Describe(engine::TypeBuilder<ContactRecorder>&) {}

void ContactRecorder::Record(const std::string& what, const engine::Collision2D& c)
{
    entries.push_back({what, c.gameObject->Name(), c.relativeVelocity, c.contacts,
                       static_cast<std::uint64_t>(engine::Time::frameCount())});
    // Written before the destroy below, so the line is there whatever follows.
    if (outliving)
        outliving->push_back(what + " " + c.gameObject->Name());
    if (what == "collisionEnter" && destroyOtherOnEnter)
        engine::Destroy(*c.gameObject);
}

void ContactRecorder::RecordTrigger(const std::string& what, engine::Collider2D& other)
{
    // A trigger callback brings just a collider, so velocity and contacts stay empty.
    entries.push_back(
        {what, other.GetGameObject().Name(), {}, {}, static_cast<std::uint64_t>(engine::Time::frameCount())});
    if (what == "triggerEnter" && destroyOtherOnEnter)
        engine::Destroy(other.GetGameObject());
}
