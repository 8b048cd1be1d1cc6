/*
 * Adds a howl to the shared touch handling: a touch sends a moon record, and the howl plays when
 * that record comes back through OnChangeState.
 */
#include "cards/Weather/WeatherMasterMoon.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(WeatherMasterMoon)

void WeatherMasterMoon::Describe(engine::TypeBuilder<WeatherMasterMoon>& type)
{
    type.Field("isWolf", &WeatherMasterMoon::isWolf).Field("wolfClip", &WeatherMasterMoon::wolfClip);
}

void WeatherMasterMoon::OnTouchBegan(engine::PointerEventData&)
{
    // Set before the broadcast, so the record of this very touch already carries it.
    isWolf = true;
    UpdateWeatherState();
}

void WeatherMasterMoon::OnChangeState(WeatherState prevState, WeatherState curState)
{
    WeatherMaster::OnChangeState(prevState, curState);
    // prevState is not compared here, so each moon record with isOnTap set plays the howl.
    if (curState.stateName != WeatherState::MOON || !curState.isOnTap)
        return;
    AudioManager* audio = AudioManager::Instance();
    if (audio && wolfClip)
        wolfHandle = audio->PlayManageSE(wolfClip, wolfHandle);
}
