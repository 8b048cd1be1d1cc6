#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>

namespace engine
{
class AudioClip;
}

class ToiletEffectControllerHyper;
class VyxPositionSnap;

// The hyper mascot: while it is held it drops a dropping in every frame, with its sound restarting every tenth
// of a second and the effect turning round it.
class ToiletMofliHyper : public VyxBehaviour
{
    ENGINE_TYPE(ToiletMofliHyper, VyxBehaviour)
public:
    static constexpr int EMIT_SPACING = 0;            // frames between two droppings after the first
    static constexpr float POWER_RANDOM_LOW = 100.0f; // the power offset starts this far below emitPowerRandom

    std::shared_ptr<engine::GameObject> emitObj; // the dropping
    engine::Ref<engine::Transform> emitPos;      // none: the droppings appear at the mascot
    float emitDir = 0.0f;                        // degrees
    float emitDirRandom = 0.0f;                  // degrees, the whole spread around emitDir
    float emitPower = 0.0f;
    float emitPowerRandom = 0.0f;
    std::shared_ptr<engine::AudioClip> toilet_mofli; // the sound while held
    float soundDur = 0.1f;                           // seconds
    bool flag = true;                                // a dropping is due
    int elpseTime = 0;                               // frames since the last dropping
    bool soundFlag = true;                           // the sound is due
    float time = 0.0f;                               // seconds since the sound last became due

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnter(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Held();
    void Released();
    void Emit();

    engine::Ref<VyxPositionSnap> _positionSnap;
    engine::Ref<ToiletEffectControllerHyper> _effect;
    bool _noEmitObjLogged = false;
};
