/*
 * On a press, copies the template, places the copy at the anchor and pushes its 2D body with a
 * randomised direction and strength; without a template nothing happens.
 */
#include "touch/vyx/VyxObjEmitter.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"

#include <cmath>

ENGINE_DEFINE_TYPE(VyxObjEmitter)

void VyxObjEmitter::Describe(engine::TypeBuilder<VyxObjEmitter>& type)
{
    type.Field("emitObj", &VyxObjEmitter::emitObj)
        .Field("emitPos", &VyxObjEmitter::emitPos)
        .Field("emitDir", &VyxObjEmitter::emitDir)
        .Field("emitDirRandom", &VyxObjEmitter::emitDirRandom)
        .Field("emitPower", &VyxObjEmitter::emitPower)
        .Field("emitPowerRandom", &VyxObjEmitter::emitPowerRandom);
}

void VyxObjEmitter::OnTouchBegan(engine::PointerEventData&)
{
    const engine::GameObject* original = emitObj.Get();
    if (!original)
        return;
    const engine::GameObject* anchor = emitPos ? emitPos.Get() : &GetGameObject();
    const glm::vec3 position = anchor->GetTransform().Position();
    engine::GameObject& copy = engine::Instantiate(*original);
    copy.GetTransform().SetPosition(position);
    engine::Rigidbody2D* body = copy.GetComponent<engine::Rigidbody2D>();
    // A copy without a body is still placed, just not pushed.
    if (!body)
        return;
    const float angle = emitDir + engine::Random::Range(-emitDirRandom / 2.0f, emitDirRandom / 2.0f);
    // Half the spread goes to each side: emitPower 10 with emitPowerRandom 4 gives 8 to 12.
    const float power = emitPower + engine::Random::Range(-emitPowerRandom / 2.0f, emitPowerRandom / 2.0f);
    // Angle 0 pushes along +x and pi / 2 along +y; a negative power pushes the opposite way.
    body->AddForce(glm::vec2(std::cos(angle), std::sin(angle)) * power);
}
