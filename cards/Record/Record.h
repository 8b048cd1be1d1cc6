#pragma once
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/vyx/VyxBehaviour.h"

class RecordBig;

namespace engine
{
class SpriteRenderer;
}

// A record in its sleeve: carried from the rack and dropped near the turntable it is set there and its disc shows.
class Record : public VyxBehaviour
{
    ENGINE_TYPE(Record, VyxBehaviour)
public:
    enum class State
    {
        Set = 0,     // on the turntable
        Release = 1, // in the rack or being carried
    };
    static constexpr float SET_DISTANCE = 1.8f; // from the turntable spot
    static constexpr float SET_SCALE = 1.1f;    // the disc's on the turntable

    State currentState = State::Release;
    engine::Ref<RecordBig> big;
    engine::Ref<engine::GameObject> playRecordRoot; // the turntable spot
    engine::Ref<engine::GameObject> recordRoot;     // its home in the rack
    engine::Ref<engine::SpriteRenderer> sRenderer;  // the sleeve

    void ChangeState(State state);
    void ForceResetRecord();
    RecordBig* GetBig() const { return big.Get(); }

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MoveTo(const engine::GameObject& place);
};

ENGINE_ENUM_NAMES(Record::State, {Record::State::Set, "Set"}, {Record::State::Release, "Release"})
