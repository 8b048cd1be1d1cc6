/*
 * Measures how long the snow cloud is held and lets a sneeze set that time back. While held,
 * Update adds to elapsedSeconds and sends a record each frame, so observers can follow the growing
 * time. SneezeFromMofli starts a second clock at the same value; once it is more than
 * SNEEZE_SECONDS ahead, the held time goes back to zero.
 */
#include "cards/Weather/WeatherMasterSnow.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(WeatherMasterSnow)

void WeatherMasterSnow::Describe(engine::TypeBuilder<WeatherMasterSnow>& type)
{
    type.Field("snowClip", &WeatherMasterSnow::snowClip)
        .Field("ponClip", &WeatherMasterSnow::ponClip)
        .Operation("SneezeFromMofli", &WeatherMasterSnow::SneezeFromMofli);
}

void WeatherMasterSnow::SneezeFromMofli()
{
    isSneezeFromMofli = true;
    // Both clocks start level: after 3 seconds of holding each reads 3, and only frames in which
    // the cloud is not held pull them apart.
    secondstAtSneezing = elapsedSeconds;
    UpdateWeatherState();
}

void WeatherMasterSnow::Update()
{
    const float delta = engine::Time::deltaTime();
    AudioManager* audio = AudioManager::Instance();
    if (IsGrabbed())
    {
        elapsedSeconds += delta;
        UpdateWeatherState();
        elapsedSecondsForClip += delta;
        if (elapsedSecondsForClip > CLIP_INTERVAL)
        {
            // Starts a new interval, so a long hold repeats the sound instead of playing it on
            // every frame.
            elapsedSecondsForClip = 0.0f;
            if (audio && snowClip)
                audio->PlaySE(snowClip);
        }
    }
    else
        elapsedSecondsForClip = 0.0f;

    if (!isSneezeFromMofli)
        return;
    // While held both times grow together, so the sneeze waits for the cloud to be let go.
    secondstAtSneezing += delta;
    if (secondstAtSneezing - elapsedSeconds > SNEEZE_SECONDS)
    {
        // Reset before the broadcast below, so its record shows zero time and no sneeze.
        elapsedSeconds = 0.0f;
        secondstAtSneezing = 0.0f;
        isSneezeFromMofli = false;
        if (audio && ponClip)
            audio->PlaySE(ponClip);
        UpdateWeatherState();
    }
}

void WeatherMasterSnow::OnChangeState(WeatherState prevState, WeatherState curState)
{
    if (curState.stateName != WeatherState::SNOW)
    {
        // The held time counts for one spell of snow, so the next one starts from nothing.
        elapsedSeconds = 0.0f;
        return;
    }
    if (!prevState.isSneezeFromMofli && curState.isSneezeFromMofli)
        secondstAtSneezing = elapsedSeconds;
    if (!prevState.isOnTap && curState.isOnTap)
        elapsedSecondsForClip = 2.0f; // past the interval: the first snow sound plays on the next held frame
    // Follows isOnTap itself, not its switching on as in the base class: records keep coming while
    // the cloud is held, and the second would already drop the look to 0.
    SelectLook(curState.isOnTap ? 1 : 0);
}
