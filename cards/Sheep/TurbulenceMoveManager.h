#pragma once

#include "cards/Sheep/SheepMain.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{
class Transform;
}

class TurbulenceMove;

// Sends the pieces fluttering out from the centre while the sheep is being shorn, and freezes them when it is bare.
class TurbulenceMoveManager : public engine::Behaviour
{
    ENGINE_TYPE(TurbulenceMoveManager, engine::Behaviour)
public:
    engine::Ref<engine::Transform> center;
    std::vector<engine::Ref<TurbulenceMove>> turbulenceMoves; // empty: the pieces below, taken on first use
    std::vector<glm::vec2> defPosition;                       // each piece's world position at creation
    engine::Ref<SheepMain> main;
    float maxAmp = 0.8f;
    float minAmp = 0.2f;
    float maxFreq = 6.0f;
    float minFreq = 2.0f;
    float mag = 2.4f;
    float speed = 2.0f;

    const std::vector<engine::Ref<TurbulenceMove>>& Pieces();

    void OnChangeState(SheepMain::SheepState state);
    void Setup();
    void Play();
    void Stop();

protected:
    void Awake() override;

private:
    bool _piecesTaken = false;
};
