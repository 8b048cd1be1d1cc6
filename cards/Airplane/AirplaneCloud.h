#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

class EaserFloat;

// A cloud drifting right behind the aircraft at its drawn speed times the card's factor; once out of view it waits,
// then comes back at the left edge at a new height and speed.
class AirplaneCloud : public VyxBehaviour
{
    ENGINE_TYPE(AirplaneCloud, VyxBehaviour)
public:
    engine::Ref<EaserFloat> ef; // eases the factor
    float velFactor = 1.0f;
    glm::vec2 velRange{0.5f, 1.5f}; // base speed, units a second
    float curVelRandom = 0.0f;
    float curVel = 0.0f; // units a second, positive rightwards
    float rebirthInterval = 2.0f;
    float elapsedTime = 0.0f;
    float xPos = 0.0f;
    glm::vec2 yPosRange{0.0f};
    bool isStageOut = false;

    void Rebirth();
    void SetVelFactor(float f);
    void OnBecameInvisible();

protected:
    void Start() override;
    void Update() override;

private:
    EaserFloat* Ef();
};
