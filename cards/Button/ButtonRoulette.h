#pragma once

#include "cards/Button/ButtonButtonBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <optional>

namespace engine
{
class PointerEventData;
} // namespace engine

// The roulette: puts the board back to rest and sends a highlight round the buttons; the one it stops at switches on.
class ButtonRoulette : public ButtonButtonBase
{
    ENGINE_TYPE(ButtonRoulette, ButtonButtonBase)
public:
    static constexpr const char* POSE_ON = "rou-rou_on";
    static constexpr const char* POSE_REST = "rou-rou_normal";
    static constexpr const char* POSE_BLASTED = "rou-rou_bom";

    std::shared_ptr<engine::AudioClip> blinkClip;
    std::optional<AudioHandle> blinkSEHandle;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<engine::GameObject> flashImage;
    engine::RoutineHandle switchOnCorourine;
    engine::RoutineHandle rouletteCoroutine; // the board's sweep, run on this button so that its reset stops it

    void OnTouchBegan(engine::PointerEventData* eventData);
    void OnTouchEnd(engine::PointerEventData* eventData);

    void Explode() override;
    void SetFlashImage(bool active) override;
    void SwitchOn() override;
    void Reset() override;
    void Test() override;

protected:
    void Start() override;

private:
    engine::Routine SwitchOnRoutine();
};
