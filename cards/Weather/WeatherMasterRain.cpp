/*
 * Drives the rain loop and the thunder from the weather records. The loop starts on entering rain
 * and stops on leaving it; the thunder starts when isRainEffecting switches on. A tap sends two
 * records to force that switch, and Update times the thunder and sends the record that ends it.
 * The look follows the same flag, so the base class's OnChangeState is not called.
 */
#include "cards/Weather/WeatherMasterRain.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(WeatherMasterRain)

void WeatherMasterRain::Describe(engine::TypeBuilder<WeatherMasterRain>& type)
{
    type.Field("thunderClip", &WeatherMasterRain::thunderClip)
        .Field("rainEnvClip", &WeatherMasterRain::rainEnvClip)
        .Field("thunderSoc", &WeatherMasterRain::thunderSoc)
        .Field("oyajiOnTapObject", &WeatherMasterRain::oyajiOnTapObject);
}

void WeatherMasterRain::OnTouchBegan(engine::PointerEventData&)
{
    // Ending the running thunder first lets the new one start from the quiet look.
    isEffecting = false;
    UpdateWeatherState();
    // A fixed scale, so repeated taps do not enlarge it further.
    if (oyajiOnTapObject)
        oyajiOnTapObject->GetTransform().SetLocalScale(glm::vec3(TAP_SCALE));
    isEffecting = true;
    elapsedSeconds = 0.0f;
    // With this record alone, a tap in mid-thunder would have isRainEffecting true before and
    // after, and OnChangeState would start nothing.
    UpdateWeatherState();
}

void WeatherMasterRain::Update()
{
    if (!isEffecting)
        return;
    elapsedSeconds += engine::Time::deltaTime();
    if (elapsedSeconds > THUNDER_SECONDS)
    {
        // Cleared before the broadcast, so the record reports the end of the thunder.
        isEffecting = false;
        elapsedSeconds = 0.0f;
        UpdateWeatherState();
    }
}

void WeatherMasterRain::OnChangeState(WeatherState prevState, WeatherState curState)
{
    AudioManager* audio = AudioManager::Instance();
    if (curState.stateName != WeatherState::RAIN)
    {
        // Otherwise Update would go on counting and, when the time ran out, send a rain record
        // that made rain current again.
        isEffecting = false;
        elapsedSeconds = 0.0f;
        if (audio)
            audio->StopManageSE(rainEnvHandle);
        return;
    }
    // Only on coming from another weather, so the further records sent during rain do not restart
    // the loop.
    if (prevState.stateName != WeatherState::RAIN && audio && rainEnvClip)
        rainEnvHandle = audio->PlayManageSE(rainEnvClip, rainEnvHandle, AudioPlayOption::Loop());
    if (!prevState.isRainEffecting && curState.isRainEffecting)
    {
        if (thunderSoc)
            thunderSoc->PlaySequence(std::string("thunder"));
        if (audio && thunderClip)
            thunderHandle = audio->PlayManageSE(thunderClip, thunderHandle);
        SelectLook(1);
    }
    else if (prevState.isRainEffecting && !curState.isRainEffecting)
        SelectLook(0);
}
