/*
 * Chooses the ground's snow look from the held time in snow records, by the limits of the snow
 * cloud.
 */
#include "cards/Weather/WeatherSnowGround.h"

#include "cards/Weather/WeatherMasterSnow.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(WeatherSnowGround)

void WeatherSnowGround::Describe(engine::TypeBuilder<WeatherSnowGround>&) {}

int WeatherSnowGround::LookFor(float e)
{
    int look = 0;
    // The cloud's two second limit is left out, so the ground stays bare up to 4 seconds; 7
    // seconds passes two limits and gives look 2.
    for (float limit : {WeatherMasterSnow::seconds2, WeatherMasterSnow::seconds3, WeatherMasterSnow::seconds4,
                        WeatherMasterSnow::seconds5})
        look += e > limit;
    return look;
}

void WeatherSnowGround::OnChangeState(WeatherState, WeatherState curState)
{
    // Other weathers leave the last look selected.
    if (curState.stateName != WeatherState::SNOW)
        return;
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (_activeObjectSelector)
        _activeObjectSelector->SelectObjectByIndex(LookFor(curState.elapsedSeconds));
}
