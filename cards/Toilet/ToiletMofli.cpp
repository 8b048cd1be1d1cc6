/*
 * Turns each touch on the mascot into one dropping. The touch handler draws a random direction and
 * power, asks ToiletUnkoMotion whether the mascot sits, and has it copy and push the template. The
 * seat test depends on the snap component that Start looks up.
 */
#include "cards/Toilet/ToiletMofli.h"

#include "cards/Toilet/ToiletUnkoMotion.h"
#include "engine/assets/Asset.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/vyx/VyxPositionSnap.h"

ENGINE_DEFINE_TYPE(ToiletMofli)

void ToiletMofli::Describe(engine::TypeBuilder<ToiletMofli>& type)
{
    type.Field("emitObj", &ToiletMofli::emitObj)
        .Field("emitPos", &ToiletMofli::emitPos)
        .Field("emitDir", &ToiletMofli::emitDir)
        .Field("emitDirRandom", &ToiletMofli::emitDirRandom)
        .Field("emitPower", &ToiletMofli::emitPower)
        .Field("emitPowerRandom", &ToiletMofli::emitPowerRandom);
}

void ToiletMofli::Start()
{
    _positionSnap.Reset(GetComponent<VyxPositionSnap>());
    if (!_positionSnap)
        engine::Log::Warning(GetGameObject().Path() + ": the mascot has no VyxPositionSnap, so it never sits");
}

void ToiletMofli::OnTouchBegan(engine::PointerEventData&)
{
    if (!emitObj)
    {
        engine::Log::Error(GetGameObject().Path() + ": ToiletMofli has no emitObj to drop");
        return;
    }
    const engine::Transform* anchor = emitPos ? emitPos.Get() : &GetTransform();
    // Half the spread lies on either side: emitDir 90 with emitDirRandom 30 gives 75 to 105
    // degrees.
    const float dirOffset = engine::Random::Range(-emitDirRandom / 2.0f, emitDirRandom / 2.0f);
    const float powerOffset = engine::Random::Range(-emitPowerRandom / 2.0f, emitPowerRandom / 2.0f);
    // The seat is judged by the mascot's own position, even when emitPos puts the dropping
    // elsewhere. Seated means zero power, so the drawn direction has no effect.
    const bool seated = ToiletUnkoMotion::IsSeated(_positionSnap.Get(), glm::vec2(GetTransform().Position()));
    ToiletUnkoMotion::Emit(*emitObj, glm::vec2(anchor->Position()), emitDir + dirOffset,
                           seated ? 0.0f : emitPower + powerOffset);
}
