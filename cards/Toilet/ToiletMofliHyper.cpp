/*
 * Polls in every frame whether the mascot is held, and runs the droppings, the sound and the
 * effect from that. Held works through two due flags, each set again by its own counter: frames
 * for droppings, seconds for the sound. Released puts both back to due, so the next grab acts in
 * its first frame.
 */
#include "cards/Toilet/ToiletMofliHyper.h"

#include "cards/Toilet/ToiletEffectControllerHyper.h"
#include "cards/Toilet/ToiletUnkoMotion.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "touch/vyx/VyxPositionSnap.h"

ENGINE_DEFINE_TYPE(ToiletMofliHyper)

void ToiletMofliHyper::Describe(engine::TypeBuilder<ToiletMofliHyper>& type)
{
    type.Field("emitObj", &ToiletMofliHyper::emitObj)
        .Field("emitPos", &ToiletMofliHyper::emitPos)
        .Field("emitDir", &ToiletMofliHyper::emitDir)
        .Field("emitDirRandom", &ToiletMofliHyper::emitDirRandom)
        .Field("emitPower", &ToiletMofliHyper::emitPower)
        .Field("emitPowerRandom", &ToiletMofliHyper::emitPowerRandom)
        .Field("toilet_mofli", &ToiletMofliHyper::toilet_mofli)
        .Field("soundDur", &ToiletMofliHyper::soundDur);
}

void ToiletMofliHyper::Start()
{
    _positionSnap.Reset(GetComponent<VyxPositionSnap>());
    if (!_positionSnap)
        engine::Log::Warning(GetGameObject().Path() + ": the mascot has no VyxPositionSnap, so it never sits");
    _effect.Reset(ToiletEffectControllerHyper::Instance());
}

// Dropping is driven by Update while the mascot is held, so the start of a touch does nothing
// here.
void ToiletMofliHyper::OnTouchBegan(engine::PointerEventData&) {}

void ToiletMofliHyper::OnTouchEnter(engine::PointerEventData&)
{
    engine::Log::Info("OnTouchEnter");
}

void ToiletMofliHyper::Update()
{
    if (IsGrabbed())
        Held();
    else
        Released();
}

void ToiletMofliHyper::Held()
{
    ToiletEffectControllerHyper* effect = _effect.Get();
    // needEffect guards the call, so ChangeEffect is not repeated in each frame of holding while
    // it stays set.
    if (effect && !effect->needEffect)
    {
        effect->needEffect = true;
        effect->ChangeEffect();
    }
    if (flag)
    {
        flag = false;
        Emit();
    }
    if (soundFlag)
    {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySE(toilet_mofli);
        soundFlag = false;
    }
    // The count is raised before the test: a spacing of 0 makes a dropping due again for the next
    // frame, a spacing of 2 would give one in every third frame.
    if (++elpseTime > EMIT_SPACING)
    {
        elpseTime = 0;
        flag = true;
    }
    time += engine::Time::deltaTime();
    if (time >= soundDur)
    {
        // Subtracting rather than zeroing keeps the remainder, so the rhythm does not drift: with
        // soundDur 0.1 and frames of 0.03 s, the sound falls due at 0.12 and 0.02 carries over. It
        // plays in the next held frame.
        time -= soundDur;
        soundFlag = true;
    }
}

void ToiletMofliHyper::Released()
{
    if (ToiletEffectControllerHyper* effect = _effect.Get(); effect && effect->needEffect)
        effect->ActivateEffect(false);
    elpseTime = 0;
    time = 0.0f;
    flag = true;
    soundFlag = true;
}

void ToiletMofliHyper::Emit()
{
    if (!emitObj)
    {
        // Asked in every frame of holding: once is enough to tell.
        if (!_noEmitObjLogged)
            engine::Log::Error(GetGameObject().Path() + ": ToiletMofliHyper has no emitObj to drop");
        _noEmitObjLogged = true;
        return;
    }
    const engine::Transform* anchor = emitPos ? emitPos.Get() : &GetTransform();
    const float dirOffset = engine::Random::Range(-emitDirRandom / 2.0f, emitDirRandom / 2.0f);
    // This edition's power spread is lopsided: mostly below emitPower, a little above.
    const float powerOffset = engine::Random::Range(emitPowerRandom - POWER_RANDOM_LOW, emitPowerRandom / 2.0f);
    const bool seated = ToiletUnkoMotion::IsSeated(_positionSnap.Get(), glm::vec2(GetTransform().Position()));
    ToiletUnkoMotion::Emit(*emitObj, glm::vec2(anchor->Position()), emitDir + dirOffset,
                           seated ? 0.0f : emitPower + powerOffset);
}
