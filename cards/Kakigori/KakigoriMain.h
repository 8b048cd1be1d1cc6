#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <memory>

class EaserMove;
class KakigoriHandle;
class KakigoriIce;
class KakigoriMofli;
class KakigoriUtsuwa;
class SequencialObjectController;

// The shaved-ice card's phases: shave by the crank, slide to the table, pour and eat, slide back.
class KakigoriMain : public engine::Behaviour
{
    ENGINE_TYPE(KakigoriMain, engine::Behaviour)
public:
    enum class State
    {
        None = 0,
        Shaving = 1,
        MoveToEating = 2,
        Eating = 3,
        MoveToShaving = 4,
    };

    // A bit set: a mix is the or of the kinds poured.
    enum class SyrupType
    {
        None = 0,
        Berry = 1,
        Lemon = 2,
        Orange = 3,
        Hawaii = 4,
        Grape = 5,
        Melon = 6,
        Black = 7,
    };

    static constexpr float EATING_SIDE_X = 20.0f;

    engine::Ref<KakigoriMofli> mofli;
    engine::Ref<KakigoriHandle> handle; // the crank
    engine::Ref<KakigoriIce> ice;
    engine::Ref<KakigoriUtsuwa> utsuwa;
    engine::Ref<SequencialObjectController> flakeSequence;
    float flakeSeqThreshold = 0.0f;   // crank degrees a frame above which flakes fall
    float shaveSoundThreshold = 0.0f; // crank degrees per scrape; 0 is silent
    engine::Ref<EaserMove> modeGroupMove;
    std::shared_ptr<engine::AudioClip> modeChangeClip;
    std::shared_ptr<engine::AudioClip> shaveClip;
    State reservedState = State::None;
    State currentState = State::None;
    float needHandleRot = 1620.0f; // four and a half turns fill the cup
    float totalHandleRot = 0.0f;

    float makeRate() const { return totalHandleRot / needHandleRot; }

    void ChangState(State state) { reservedState = state; }
    void OnHandleRotate(float angle);
    void OnHandleRelease() {}
    void OnUtsuwaSyrupPour(SyrupType currentSyrupType);
    void OnUtsuwaEat(int eatCount, bool finish);

protected:
    void Start() override;
    void Update() override;

private:
    void StartState(State state);
    void EndState(State state);
    void UpdateState(State state);
    void UpdateFlakes();
    void PlaySE(const std::shared_ptr<engine::AudioClip>& clip) const;
};

constexpr KakigoriMain::SyrupType operator|(KakigoriMain::SyrupType a, KakigoriMain::SyrupType b)
{
    return static_cast<KakigoriMain::SyrupType>(static_cast<int>(a) | static_cast<int>(b));
}

ENGINE_ENUM_NAMES(KakigoriMain::State, {KakigoriMain::State::None, "None"}, {KakigoriMain::State::Shaving, "Shaving"},
                  {KakigoriMain::State::MoveToEating, "MoveToEating"}, {KakigoriMain::State::Eating, "Eating"},
                  {KakigoriMain::State::MoveToShaving, "MoveToShaving"})
ENGINE_ENUM_NAMES(KakigoriMain::SyrupType, {KakigoriMain::SyrupType::None, "None"},
                  {KakigoriMain::SyrupType::Berry, "Berry"}, {KakigoriMain::SyrupType::Lemon, "Lemon"},
                  {KakigoriMain::SyrupType::Orange, "Orange"}, {KakigoriMain::SyrupType::Hawaii, "Hawaii"},
                  {KakigoriMain::SyrupType::Grape, "Grape"}, {KakigoriMain::SyrupType::Melon, "Melon"},
                  {KakigoriMain::SyrupType::Black, "Black"})
