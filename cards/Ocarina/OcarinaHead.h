/*
 * Keeps touch and speech as separate flags, so the end of one brings back the look of the other.
 */
#pragma once

#include "cards/Ocarina/IOnOcarinaSoundOrStop.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

// The ocarina character's head and feet: touched, speaking or idle, touched showing first.
class OcarinaHead : public VyxBehaviour, public IOnOcarinaSoundOrStop
{
    ENGINE_TYPE(OcarinaHead, VyxBehaviour)
public:
    // Indexes into the selector on the head's own object, whose order of looks must match.
    static constexpr int HEAD_IDLE = 0;
    static constexpr int HEAD_TOUCHED = 1;
    static constexpr int HEAD_SPEAKING = 2;
    // Touch and speech share the second look of the feet.
    static constexpr int FEET_IDLE = 0;
    static constexpr int FEET_ACTIVE = 1;

    engine::Ref<ActiveObjectSelector> footsActiveObjectSelector;
    bool isTouch = false;
    bool isSoundGacho = false;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
    void OnOcarinaSoundOrStop(OcarinaState state, OcarinaSoundState soundState) override;

private:
    void Refresh();
    ActiveObjectSelector* Looks();

    // Filled on first use by Looks.
    engine::Ref<ActiveObjectSelector> _looks;
};
