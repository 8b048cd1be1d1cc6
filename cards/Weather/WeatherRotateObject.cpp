/*
 * Carries an object round a centre, 60 degrees further for each record whose state name differs
 * from the one before. OnChangeState moves only the target, Update closes a tenth of the gap per
 * frame, and Place turns the angle into position and tilt. Wrapping is applied only for drawing,
 * so the easing sees no jump at the seam.
 */
#include "cards/Weather/WeatherRotateObject.h"

#include "engine/object/TypeBuilder.h"

#include <glm/geometric.hpp>

#include <cmath>

ENGINE_DEFINE_TYPE(WeatherRotateObject)

void WeatherRotateObject::Describe(engine::TypeBuilder<WeatherRotateObject>& type)
{
    type.Field("rotateRoot", &WeatherRotateObject::rotateRoot)
        .Field("rotateRange", &WeatherRotateObject::rotateRange)
        .Field("curDeg", &WeatherRotateObject::curDeg)
        .Field("tgtDeg", &WeatherRotateObject::tgtDeg);
}

void WeatherRotateObject::Awake()
{
    if (!rotateRoot)
        return;
    const glm::vec3 offset = GetTransform().Position() - rotateRoot->Position();
    // Only the distance is kept; Place takes the direction from curDeg.
    radius = glm::length(glm::vec2(offset));
    Place();
}

// With a range of 240, curDeg 150 gives fmod(270, 240) - 120 = -90.
float WeatherRotateObject::PlacedDegrees() const
{
    // fmod keeps the dividend's sign: the scene's angles stay clear of -range / 2, which would be drawn there.
    return std::fmod(curDeg + rotateRange / 2.0f, rotateRange) - rotateRange / 2.0f;
}

void WeatherRotateObject::Place()
{
    if (!rotateRoot)
        return;
    const float a = PlacedDegrees();
    const float radians = a * 3.14159265358979f / 180.0f;
    const glm::vec3 centre = rotateRoot->Position();
    GetTransform().SetPosition(centre + glm::vec3(radius * std::sin(radians), radius * std::cos(radians), 0.0f));
    GetTransform().SetEulerAngles(glm::vec3(0.0f, 0.0f, -a));
}

void WeatherRotateObject::Update()
{
    const float step = (tgtDeg - curDeg) / EASE;
    curDeg += step;
    velocity = step;
    Place();
}

void WeatherRotateObject::OnChangeState(WeatherState prevState, WeatherState curState)
{
    if (prevState.stateName != curState.stateName)
        tgtDeg += STEP_PER_CHANGE;
}
