/*
 * Turns weather records into the Mofli's looks, and touches into a change of weather or a sneeze.
 * OnChangeState keeps the record, maps it through LookFor and selects the look; OnTouchBegan later
 * reads the kept record to choose what the touch does. Both use the ten second limit of
 * WeatherMasterSnow, for the deepest snow look and for allowing the sneeze.
 */
#include "cards/Weather/WeatherMofli.h"

#include "cards/Weather/WeatherMain.h"
#include "cards/Weather/WeatherMasterSnow.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(WeatherMofli)

void WeatherMofli::Describe(engine::TypeBuilder<WeatherMofli>& type)
{
    type.Field("masterSnow", &WeatherMofli::masterSnow)
        .Field("sneezingClipJa", &WeatherMofli::sneezingClipJa)
        .Field("sneezingClipEn", &WeatherMofli::sneezingClipEn)
        .Field("sneezingClipCn", &WeatherMofli::sneezingClipCn);
}

WeatherMain* WeatherMofli::Main()
{
    if (!_main)
        _main = engine::FindObjectOfType<WeatherMain>();
    return _main.Get();
}

const std::shared_ptr<engine::AudioClip>& WeatherMofli::GetLocalizeClip() const
{
    return WeatherMain::LocalizeClip(sneezingClipJa, sneezingClipEn, sneezingClipCn);
}

int WeatherMofli::LookFor(const WeatherState& state)
{
    if (state.stateName == WeatherState::SUN)
        return state.isOnTap ? LOOK_SUN_TOUCHED : LOOK_SUN;
    if (state.stateName == WeatherState::RAIN)
        return state.isRainEffecting ? LOOK_THUNDER : LOOK_RAIN;
    if (state.stateName == WeatherState::SNOW)
    {
        // Tested before the held time, since a sneezing record with a long time would otherwise
        // show a snow look.
        if (state.isSneezeFromMofli)
            return LOOK_SNEEZING;
        const float e = state.elapsedSeconds;
        int band = 0;
        // Counts the limits passed: 5 seconds is over 2 and 4, giving band 2 and look 6. The
        // comparison is strict, so exactly 10 seconds gives look 8 and anything longer look 9.
        for (float limit : {WeatherMasterSnow::seconds1, WeatherMasterSnow::seconds2, WeatherMasterSnow::seconds3,
                            WeatherMasterSnow::seconds4, WeatherMasterSnow::seconds5})
            band += e > limit;
        return LOOK_SNOW_FIRST + band;
    }
    if (state.stateName == WeatherState::MOON)
        return state.isOnTap ? LOOK_HOWLING : LOOK_MOON;
    // An empty or unknown state name falls back to the untouched sun.
    return LOOK_SUN;
}

void WeatherMofli::OnChangeState(WeatherState, WeatherState state)
{
    curState = state;
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    const int look = LookFor(state);
    if (_activeObjectSelector && _activeObjectSelector->CurObjIndex() != look)
        _activeObjectSelector->SelectObjectByIndex(look);
}

void WeatherMofli::OnTouchBegan(engine::PointerEventData& eventData)
{
    AudioManager* audio = AudioManager::Instance();
    // Until a first record arrives curState is empty, and a touch moves the weather on.
    const bool snowedIn =
        curState && curState->stateName == WeatherState::SNOW && curState->elapsedSeconds > WeatherMasterSnow::seconds5;
    if (snowedIn && masterSnow)
    {
        if (audio && GetLocalizeClip())
            sneezingHandle = audio->PlayManageSE(GetLocalizeClip(), sneezingHandle);
        masterSnow->SneezeFromMofli();
    }
    else
    {
        if (audio)
            audio->PlayGeneralSE();
        if (WeatherMain* main = Main())
            main->ChangeNextState();
    }
    VyxBehaviour::OnTouchBegan(eventData);
}
