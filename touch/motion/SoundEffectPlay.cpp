/*
 * Plays a randomly picked clip of the list on each PlayClip call, through the audio manager;
 * without an audio manager the call does nothing.
 */
#include "touch/motion/SoundEffectPlay.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(SoundEffectPlay)

void SoundEffectPlay::Describe(engine::TypeBuilder<SoundEffectPlay>& type)
{
    type.Field("clips", &SoundEffectPlay::clips)
        .Field("isManaged", &SoundEffectPlay::isManaged)
        .Operation("PlayClip", &SoundEffectPlay::PlayClip);
}

void SoundEffectPlay::PlayClip()
{
    if (clips.empty())
    {
        engine::Log::Warning("SoundEffectPlay: no clips on " + Name());
        return;
    }
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    // The upper bound has to be exclusive for this index to stay inside the list, and the empty
    // list is ruled out above.
    const auto& clip = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    if (isManaged)
        handle = audio->PlayManageSE(clip, handle, AudioPlayOption::Default());
    else
        audio->PlaySE(clip);
}
