#pragma once

#include "cards/Tambourine/TambourineMofli.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>
#include <vector>

// The tambourine, dragged about on its body: a hit sounds by where it lands; every sharp jerk jingles, and more
// than ten make the mascot dizzy.
class TambourineMain : public VyxBehaviour
{
    ENGINE_TYPE(TambourineMain, VyxBehaviour)
public:
    static constexpr double CENTRE_RADIUS = 2.8; // double: a single-precision distance of "2.8" lies just inside
    static constexpr double RING_RADIUS = 4.2;
    static constexpr float JERK_SPEED_RISE = 15.0f;
    static constexpr int DIZZY_AFTER = 10;

    std::vector<std::shared_ptr<engine::AudioClip>> HitSound; // centre, ring, rim
    std::shared_ptr<engine::AudioClip> ShakeSound;
    std::optional<AudioHandle> handle;
    int ShakeCounter = 0;
    bool PlaySE = false; // a jerk is under way: the speed still rises
    float curMagnitude = 0.0f;
    float preMagnitude = 0.0f;

    TambourineMofli* Mofli();
    // Which hit sound a touch this far from the middle plays: 0 centre, 1 ring, 2 rim.
    static int HitZone(float distance);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnter(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
    void OnTouchLeave(engine::PointerEventData& eventData) override;
    void OnTouchMove(engine::PointerEventData& eventData) override;
    void OnTouchMoveBegan(engine::PointerEventData& eventData) override;
    void OnTouchMoveEnd(engine::PointerEventData& eventData) override;

private:
    void Hit(const engine::PointerEventData& eventData);
    void Release();
    void Shake();
    engine::Routine JingleAgain();

    engine::Ref<TambourineMofli> _mofli;
};
