#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <glm/vec3.hpp>

// One layer of the hamburger, a body the child pushes and pulls; a rebuild puts it back where it started.
class HamburgerLayer : public engine::Behaviour
{
    ENGINE_TYPE(HamburgerLayer, engine::Behaviour)
public:
    static constexpr float REBUILT_SCALE = 1.1f;

    glm::vec3 defPos{0.0f}; // world, recorded just before the first frame
    engine::Ref<engine::Rigidbody2D> body;

    void ResetPos();

protected:
    void Start() override;
};
