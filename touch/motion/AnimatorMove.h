#pragma once

#include "engine/object/Behaviour.h"

#include <glm/vec3.hpp>

// Moves its object between two points while an animation plays: the clip writes the blend `t` (or `tx` and
// `ty` apart) every frame, and its events start and end the move.
class AnimatorMove : public engine::Behaviour
{
    ENGINE_TYPE(AnimatorMove, engine::Behaviour)
public:
    glm::vec3 startPos{0.0f};
    glm::vec3 tgtPos{0.0f};
    float t = 0.0f;
    float tx = 0.0f;
    float ty = 0.0f;
    bool isMoving = false;
    bool isInitializeSetStartPos = true; // the move starts where the object is
    bool isXYDifference = false;         // x follows `tx`, y follows `ty`, z is 0

    void StartSetPosition();
    void EndSetPosition();

protected:
    void Update() override;
};
