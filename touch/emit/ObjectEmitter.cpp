/*
 * Copies a template object, places the copy and pushes it, with a random spread on direction and
 * strength. Emit runs the steps in that order and returns the copy, or null with a warning when no
 * template is set.
 */
#include "touch/emit/ObjectEmitter.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <cmath>

ENGINE_DEFINE_TYPE(ObjectEmitter)

void ObjectEmitter::Describe(engine::TypeBuilder<ObjectEmitter>& type)
{
    type.Field("emitObj", &ObjectEmitter::emitObj)
        .Field("emitPos", &ObjectEmitter::emitPos)
        .Field("emitDir", &ObjectEmitter::emitDir)
        .Field("emitDirRandom", &ObjectEmitter::emitDirRandom)
        .Field("emitPower", &ObjectEmitter::emitPower)
        .Field("emitPowerRandom", &ObjectEmitter::emitPowerRandom)
        .Operation("Emit", &ObjectEmitter::Emit);
}

engine::GameObject* ObjectEmitter::Emit()
{
    if (!emitObj)
    {
        engine::Log::Warning("ObjectEmitter: " + GetGameObject().Path() + " has no emitObj to throw");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*emitObj);
    copy.GetTransform().SetPosition(BasePosition(*this, emitPos));
    Push(copy, emitDir, emitDirRandom, emitPower, emitPowerRandom);
    return &copy;
}

glm::vec3 ObjectEmitter::BasePosition(const engine::Component& emitter, const engine::Ref<engine::Transform>& anchor)
{
    // Without an anchor the emitter's own position is used.
    return anchor ? anchor->Position() : emitter.GetTransform().Position();
}

void ObjectEmitter::Push(engine::GameObject& copy, float dir, float dirRandom, float power, float powerRandom)
{
    // A copy without a body is still placed and returned, just not pushed.
    engine::Rigidbody2D* body = copy.GetComponent<engine::Rigidbody2D>();
    if (!body)
        return;
    // The random amount is the full width, so half goes to each side; angles are radians, 0
    // pointing along +x.
    const float angle = dir + engine::Random::Range(-dirRandom / 2.0f, dirRandom / 2.0f);
    // Power 10 with 4 random gives 8 to 12; a random amount above twice the power can turn the
    // push around.
    const float strength = power + engine::Random::Range(-powerRandom / 2.0f, powerRandom / 2.0f);
    body->AddForce(glm::vec2(std::cos(angle), std::sin(angle)) * strength);
}
