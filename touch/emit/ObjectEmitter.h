#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <memory>

// Throws out copies of a template: each appears at the emitter's anchor and gets a push in a direction and with
// a power spread at random.
class ObjectEmitter : public engine::Behaviour
{
    ENGINE_TYPE(ObjectEmitter, engine::Behaviour)
public:
    std::shared_ptr<engine::GameObject> emitObj;
    engine::Ref<engine::Transform> emitPos; // none: copies appear at this object
    float emitDir = 0.0f;                   // radians
    float emitDirRandom = 0.0f;             // radians, the whole spread around emitDir
    float emitPower = 0.0f;
    float emitPowerRandom = 0.0f; // the whole spread around emitPower

    // The new copy; none without a template.
    engine::GameObject* Emit();

    // Where copies of an emitter appear: its anchor, or the emitter itself.
    static glm::vec3 BasePosition(const engine::Component& emitter, const engine::Ref<engine::Transform>& anchor);
    // A continuous force over the next physics step on the copy's 2D body, if it has one; the direction is drawn
    // before the power.
    static void Push(engine::GameObject& copy, float dir, float dirRandom, float power, float powerRandom);
};
