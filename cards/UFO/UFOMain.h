#pragma once

#include "cards/UFO/IUFOOnChangeState.h"
#include "cards/UFO/UFOState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class UFOBody;
class UFOCharactrer;

// Keeps the game's phase and tells every part of each change. The world is a ring of 30 units that scrolls under
// the saucer, so every position is drawn relative to the saucer's.
class UFOMain : public engine::Behaviour, public IUFOOnChangeState
{
    ENGINE_TYPE(UFOMain, engine::Behaviour)
public:
    static constexpr float CATCH_SUCCEED_DISTANCE = 1.0f;
    static constexpr float CATCH_SUCCEED_SECONDS = 2.0f;
    static constexpr float END_TO_START_SECONDS = 5.0f;
    static constexpr float RING_LENGTH = 30.0f;

    UFOState curState = UFOState::START;
    float elapsedSeconds = 0.0f;

    void ChangeState(UFOState nextState);
    float CalculatePosition(float curPos);
    float CalculateDistance(float pos1, float pos2);
    bool CalculateIsDiretctionRight(float pos1, float pos2);
    bool CheckSucceedingCatch(float tgtPos);

    void OnChangeState(UFOState prevState, UFOState nextState) override;

    UFOBody* Body();

    // The scene's controller and saucer, looked up into `cache` the first time they are needed.
    static UFOMain* Find(engine::Ref<UFOMain>& cache);
    static UFOBody* Find(engine::Ref<UFOBody>& cache);
    const std::vector<engine::Ref<UFOCharactrer>>& Charactrers();

protected:
    // The first START goes out when the controller is created: a find made then sees every part of the scene,
    // created yet or not, and the first START keeps the positions the characters draw at their creation.
    void Awake() override { ChangeState(UFOState::START); }
    void Update() override;

private:
    engine::Ref<UFOBody> _body;
    std::vector<engine::Ref<UFOCharactrer>> _charactrers;
    bool _charactrersFound = false;
};
