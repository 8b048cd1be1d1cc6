/*
 * Links one touchable sky object to the shared weather. A touch or release builds a record from
 * the subclass's answers and sends it to WeatherMain, which calls OnChangeState on the observers.
 * The look is chosen there, from the records, and not in the touch handlers.
 */
#include "cards/Weather/WeatherMaster.h"

#include "cards/Weather/WeatherMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(WeatherMaster)

void WeatherMaster::Describe(engine::TypeBuilder<WeatherMaster>& type)
{
    type.Operation("UpdateWeatherState", &WeatherMaster::UpdateWeatherState);
}

WeatherMain* WeatherMaster::Main()
{
    if (!_main)
        _main = engine::FindObjectOfType<WeatherMain>();
    return _main.Get();
}

void WeatherMaster::SelectLook(int index)
{
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (_activeObjectSelector)
        _activeObjectSelector->SelectObjectByIndex(index);
}

void WeatherMaster::UpdateWeatherState()
{
    if (WeatherMain* main = Main())
        main->ChangeWeatherState(
            WeatherState(StateName(), IsGrabbed(), ElapsedSeconds(), IsSneezeFromMofli(), IsWolf(), IsRainEffecting()));
}

void WeatherMaster::OnTouchBegan(engine::PointerEventData&)
{
    UpdateWeatherState();
}

void WeatherMaster::OnTouchEnd(engine::PointerEventData&)
{
    UpdateWeatherState();
}

void WeatherMaster::OnChangeState(WeatherState prevState, WeatherState curState)
{
    if (curState.stateName != StateName())
        return;
    // Look 1 needs isOnTap to switch on between the two records; a further record while still held
    // gives look 0. A subclass that reports on every held frame, like the snow, has to choose its
    // look itself.
    SelectLook(!prevState.isOnTap && curState.isOnTap ? 1 : 0);
}
