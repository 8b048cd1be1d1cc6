#pragma once

#include "cards/Piano/PianoMofliState.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

class ActiveObjectSelector;
class PianoMain;

// The piano's mascot: a tap wakes it or sends it back to sleep, which swaps every key's sound set; it listens
// while a key is pressed. Its selector's objects are the poses by index.
class PianoMofli : public VyxBehaviour
{
    ENGINE_TYPE(PianoMofli, VyxBehaviour)
public:
    static constexpr int POSE_SLEEP = 0;
    static constexpr int POSE_SLEEP_LISTENING = 1;
    static constexpr int POSE_WAKEUP = 2;
    static constexpr int POSE_WAKEUP_LISTENING = 3;

    PianoMofliState state = PianoMofliState::SLEEP;

    void WakeUp();
    void Sleep();
    void StartListeningSound();
    void StopListeningSound();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

private:
    void ShowPose(int pose);
    ActiveObjectSelector* Selector();
    PianoMain* Main();

    engine::Ref<ActiveObjectSelector> _selector;
    engine::Ref<PianoMain> _main;
};
