#pragma once

#include "engine/object/Behaviour.h"

#include <glm/vec3.hpp>

// Puts its object back where it was authored whenever it comes on.
class ShadowMatchingPositionResetter : public engine::Behaviour
{
    ENGINE_TYPE(ShadowMatchingPositionResetter, engine::Behaviour)
public:
    glm::vec3 defPos{0.0f}; // world space

    void ResetPosition();

protected:
    void OnEnable() override;
};
