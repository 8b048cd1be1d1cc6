#pragma once

#include "engine/object/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

// One piece of the fish: it flies off when the fish bursts and is whisked away when it vanishes.
class FishParts : public VyxBehaviour
{
    ENGINE_TYPE(FishParts, VyxBehaviour)
public:
    static constexpr float MIN_FORCE = 500.0f;
    static constexpr float MAX_FORCE = 4000.0f;
    static constexpr float SPREAD_DEGREES = 10.0f;
    static constexpr glm::vec2 HIDDEN_POSITION{-2000.0f, 0.0f};

    glm::vec2 defPos{0.0f}; // the body's position just before the first frame
    engine::Ref<engine::Rigidbody2D> body;

    void Reset();
    void Force();
    void Hide();

protected:
    void Start() override;
};
