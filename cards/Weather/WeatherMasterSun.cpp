/*
 * For a record of the held sun, plays the voice clip that WeatherMain::LocalizeClip picks from
 * three and starts the current sequence on the ground; other records get only the base class
 * handling.
 */
#include "cards/Weather/WeatherMasterSun.h"

#include "cards/Weather/WeatherMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(WeatherMasterSun)

void WeatherMasterSun::Describe(engine::TypeBuilder<WeatherMasterSun>& type)
{
    type.Field("clipJa", &WeatherMasterSun::clipJa)
        .Field("clipEn", &WeatherMasterSun::clipEn)
        .Field("clipCn", &WeatherMasterSun::clipCn)
        .Field("groundSoc", &WeatherMasterSun::groundSoc);
}

const std::shared_ptr<engine::AudioClip>& WeatherMasterSun::GetLocalizeClip() const
{
    return WeatherMain::LocalizeClip(clipJa, clipEn, clipCn);
}

void WeatherMasterSun::OnChangeState(WeatherState prevState, WeatherState curState)
{
    WeatherMaster::OnChangeState(prevState, curState);
    if (curState.stateName != WeatherState::SUN || !curState.isOnTap)
        return;
    AudioManager* audio = AudioManager::Instance();
    // The old handle goes in and the returned one replaces it, so the next touch hands over the
    // latest playback.
    if (audio && GetLocalizeClip())
        handle = audio->PlayManageSE(GetLocalizeClip(), handle);
    if (groundSoc)
        groundSoc->PlayCurrentSequence();
}
