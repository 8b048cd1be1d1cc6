/*
 * Draws one template from a list, instantiates it at a random point of a rectangle and hands the
 * copy on to be pushed. Placement and push reuse the static helpers of ObjectEmitter, so both
 * emitters share one anchor rule and one force rule. Nothing is kept between calls.
 */
#include "touch/emit/ObjectsAreaEmitter.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/emit/ObjectEmitter.h"

#include <string>

ENGINE_DEFINE_TYPE(ObjectsAreaEmitter)

void ObjectsAreaEmitter::Describe(engine::TypeBuilder<ObjectsAreaEmitter>& type)
{
    type.Field("emitObjs", &ObjectsAreaEmitter::emitObjs)
        .Field("emitPos", &ObjectsAreaEmitter::emitPos)
        .Field("emitDir", &ObjectsAreaEmitter::emitDir)
        .Field("emitDirRandom", &ObjectsAreaEmitter::emitDirRandom)
        .Field("emitPower", &ObjectsAreaEmitter::emitPower)
        .Field("emitPowerRandom", &ObjectsAreaEmitter::emitPowerRandom)
        .Field("emitArea", &ObjectsAreaEmitter::emitArea)
        .Operation("Emit", &ObjectsAreaEmitter::Emit);
}

engine::GameObject* ObjectsAreaEmitter::Emit()
{
    if (emitObjs.empty())
    {
        engine::Log::Warning("ObjectsAreaEmitter: " + GetGameObject().Path() + " has no emitObjs to throw");
        return nullptr;
    }
    // The upper bound is exclusive: three templates give an index of 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(emitObjs.size()));
    const std::shared_ptr<engine::GameObject>& original = emitObjs[static_cast<std::size_t>(index)];
    // An empty slot can be drawn; that call then yields nothing and does not draw again.
    if (!original)
    {
        engine::Log::Warning("ObjectsAreaEmitter: " + GetGameObject().Path() + " has no template at emitObjs[" +
                             std::to_string(index) + "]");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*original);
    // Halving keeps the area centred on the anchor: a width of 4 gives offsets from -2 to 2.
    const float dx = engine::Random::Range(-emitArea.x / 2.0f, emitArea.x / 2.0f);
    const float dy = engine::Random::Range(-emitArea.y / 2.0f, emitArea.y / 2.0f);
    copy.GetTransform().SetPosition(ObjectEmitter::BasePosition(*this, emitPos) + glm::vec3(dx, dy, 0.0f));
    ObjectEmitter::Push(copy, emitDir, emitDirRandom, emitPower, emitPowerRandom);
    return &copy;
}
