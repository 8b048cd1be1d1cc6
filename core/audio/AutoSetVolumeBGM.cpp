/*
 * Sets the volume of music channel 0 to tgtVolume when the behaviour starts and to 1.0 when it is
 * destroyed, fading over one second if isFade is set.
 */
#include "core/audio/AutoSetVolumeBGM.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(AutoSetVolumeBGM)

void AutoSetVolumeBGM::Describe(engine::TypeBuilder<AutoSetVolumeBGM>& type)
{
    type.Field("isFade", &AutoSetVolumeBGM::isFade).Field("tgtVolume", &AutoSetVolumeBGM::tgtVolume);
}

void AutoSetVolumeBGM::Start()
{
    SetVolume(tgtVolume);
}

void AutoSetVolumeBGM::OnDestroy()
{
    // Fixed at 1.0, whatever the level was before Start.
    SetVolume(1.0f);
}

void AutoSetVolumeBGM::SetVolume(float volume)
{
    AudioManager* manager = AudioManager::Instance();
    if (!manager)
        return;
    if (isFade)
        manager->SetVolumeBGMFade(0, volume, 1.0f);
    else
        manager->SetVolumeBGM(0, volume);
}
