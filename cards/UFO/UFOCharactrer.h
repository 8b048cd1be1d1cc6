#pragma once

#include "cards/UFO/IUFOOnChangeState.h"
#include "cards/UFO/UFOCharacterState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class ActiveObjectSelector;
class SequencialObjectController;
class UFOBody;
class UFOMain;

// One small character on the ring: it runs from the saucer when it comes near, rises in the beam when caught
// and then rides on the saucer until the next round.
class UFOCharactrer : public engine::Behaviour, public IUFOOnChangeState
{
    ENGINE_TYPE(UFOCharactrer, engine::Behaviour)
public:
    static constexpr float VEL_MAX = 0.2f;  // units a frame
    static constexpr float POS_ACC = 0.01f; // units a frame, a frame
    static constexpr float WILL_RUN_DISTANCE_FROM_UFO = 5.0f;
    static constexpr float DISTANCE_RANDOM_RATE = 2.0f;
    static constexpr float SPAWN_RANGE = 10.0f;
    static constexpr float CATCHED_RISE = 0.01f; // units a frame
    static constexpr int ESCAPE_LOOK = 0;
    static constexpr int CATCHED_LOOK = 1;
    static constexpr int ON_UFO_LOOK = 2;

    UFOCharacterState curCharacterState = UFOCharacterState::ESCAPE;
    float curPos = 0.0f;
    float catchedY = 0.0f;
    float curVel = 0.0f;
    bool isPlayAnimation = false;
    bool willRun = false;
    float willRunDistance = 0.0f;
    bool isFirstTime = true;

    void ChangeCharacterState(UFOCharacterState state);
    void OnChangeState(UFOState prevState, UFOState nextState) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    UFOMain* Main();
    UFOBody* Body();
    void Place(float x, float y);
    void PlayRunLook();
    ActiveObjectSelector* Selector();

    engine::Ref<UFOMain> _main;
    engine::Ref<UFOBody> _body;
    engine::Ref<ActiveObjectSelector> _selector;
    engine::Ref<SequencialObjectController> _sequence;
};
