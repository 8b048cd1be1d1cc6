#pragma once
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/vyx/VyxBehaviour.h"

class ActiveObjectSelector;

namespace engine
{
class Rigidbody2D;
}

// The tone arm: lowered onto the record it plays the music and is pulled in to rest on it; taken, it lifts and
// the music pauses.
class RecordBar : public VyxBehaviour
{
    ENGINE_TYPE(RecordBar, VyxBehaviour)
public:
    enum class State
    {
        Down = 0,
        Up = 1,
    };
    static constexpr float PLAY_QUATERNION_Z = 0.07f; // about 8 degrees toward the record
    static constexpr float PLAY_ANGLE = 20.0f;        // degrees the arm is pulled to while playing
    static constexpr float TORQUE_PER_DEGREE = 10000.0f / 20.0f;

    static engine::Ref<RecordBar> Instance;

    State currentState = State::Down;
    bool IsPlaying = false;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<engine::Rigidbody2D> rbody;

    // The pull on the lowered arm at `degrees`, its turn about z.
    static float Torque(bool playing, float degrees);
    // The arm's turn about z in (-180, 180].
    float Angle() const;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChangeState(State state);
};

ENGINE_ENUM_NAMES(RecordBar::State, {RecordBar::State::Down, "Down"}, {RecordBar::State::Up, "Up"})
