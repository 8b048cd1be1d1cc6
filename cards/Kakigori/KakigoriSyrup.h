#pragma once

#include "cards/Kakigori/KakigoriMain.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"

class SequencialObjectController;
class VyxRotationSnap;

// One syrup bottle: held, it tips over; its mouth pours into the cup.
class KakigoriSyrup : public VyxBehaviour
{
    ENGINE_TYPE(KakigoriSyrup, VyxBehaviour)
public:
    static constexpr float POUR_ROTATION = 180.0f;

    KakigoriMain::SyrupType syrupType = KakigoriMain::SyrupType::None;
    engine::Ref<VyxRotationSnap> rotationSnap;
    engine::Ref<SequencialObjectController> pouringEffectController;

    void PlayPouringEffect(engine::Color color);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Routine FindSnapAfterFlyIn();
};
