#pragma once
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/vyx/VyxBehaviour.h"

class ActiveObjectSelector;
class AudioManager;
class ParrotMofli;
class TalkBacker;

// The parrot: it listens with the talk-back, shows its speaking pose while the child's words play back higher,
// and a touch startles it, which stops the talk-back until both it and the mascot have calmed down.
class ParrotBody : public VyxBehaviour
{
    ENGINE_TYPE(ParrotBody, VyxBehaviour)
public:
    // Also the index of the pose each state shows.
    enum class State
    {
        Normal = 0,
        Touch = 1,
        Listen = 2,
        Talk = 3,
        Free = 4,
    };

    static constexpr float TOUCH_SECONDS = 1.8f;

    State currentState = State::Normal;
    engine::Ref<ParrotMofli> mofli;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    bool talk = false;          // a touch reaction is running
    float ActionElapsed = 0.0f; // seconds left of the touch reaction

    void ChangeState(State state);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnInputStart();
    void OnOutputStart();
    void OnOutputEnd();
    void BothTo(State state);

    engine::Ref<TalkBacker> _talkBacker; // the one whose events this parrot listens to
    engine::Ref<AudioManager> _audio;    // read for the tool bar's sound switch
};

ENGINE_ENUM_NAMES(ParrotBody::State, {ParrotBody::State::Normal, "Normal"}, {ParrotBody::State::Touch, "Touch"},
                  {ParrotBody::State::Listen, "Listen"}, {ParrotBody::State::Talk, "Talk"},
                  {ParrotBody::State::Free, "Free"})
