#pragma once

#include "cards/Weather/IWeatherOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec2.hpp>

// An object on the weather wheel: it eases towards its target angle about the wheel's centre, a sixth of a turn
// further on every change of weather, and wraps round within the wheel's range.
class WeatherRotateObject : public engine::Behaviour, public IWeatherOnChangeState
{
    ENGINE_TYPE(WeatherRotateObject, engine::Behaviour)
public:
    static constexpr float STEP_PER_CHANGE = 60.0f;
    static constexpr float EASE = 10.0f; // a tenth of what is left each frame
    static constexpr glm::vec2 earthCenter{0.0f, -60.0f};
    static constexpr float rotationAngleCoef = 300.0f;

    engine::Ref<engine::Transform> rotateRoot;
    float radius = 0.0f;
    float rotateRange = 240.0f; // degrees
    float curDeg = 0.0f;
    float velocity = 0.0f;
    float tgtDeg = 0.0f;

    // The angle from the top at which curDeg is drawn, in [-range / 2, range / 2) for positive angles.
    float PlacedDegrees() const;
    void Place();

    void OnChangeState(WeatherState prevState, WeatherState curState) override;

protected:
    void Awake() override;
    void Update() override;
};
