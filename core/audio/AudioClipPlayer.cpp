/*
 * Passes a clip list to the audio manager, either as a one-shot or on a managed channel whose
 * handle is stored for the next play. Without a manager nothing happens.
 */
#include "core/audio/AudioClipPlayer.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(AudioClipPlayer)

void AudioClipPlayer::Describe(engine::TypeBuilder<AudioClipPlayer>& type)
{
    type.Field("clips", &AudioClipPlayer::clips).Operation("PlayClip", &AudioClipPlayer::PlayClip);
}

void AudioClipPlayer::PlayClip(bool isManaged)
{
    Play(clips, handle, isManaged);
}

void AudioClipPlayer::Play(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                           std::optional<AudioHandle>& handle, bool isManaged)
{
    AudioManager* manager = AudioManager::Instance();
    if (!manager)
        return;
    if (!isManaged)
        manager->PlaySE(clips);
    else if (!clips.empty())
        handle = manager->PlayManageSE(clips, handle);
}
