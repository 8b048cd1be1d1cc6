/*
 * Picks the clip list for the current language at each play and leaves the playing to
 * AudioClipPlayer::Play. The same handle serves all languages, so a managed play after a language
 * change takes over the channel of the one before.
 */
#include "core/audio/AudioClipPlayerLang.h"

#include "core/audio/AudioClipPlayer.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(AudioClipPlayerLang)

void AudioClipPlayerLang::Describe(engine::TypeBuilder<AudioClipPlayerLang>& type)
{
    type.Field("clipsJP", &AudioClipPlayerLang::clipsJP)
        .Field("clipsEN", &AudioClipPlayerLang::clipsEN)
        .Field("clipsCN", &AudioClipPlayerLang::clipsCN)
        .Operation("PlayClip", &AudioClipPlayerLang::PlayClip)
        .Operation("SetAudioHandle", &AudioClipPlayerLang::SetAudioHandle);
}

void AudioClipPlayerLang::PlayClip(bool isManaged)
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Chinese:
        // The list is copied at each play, so a language change takes effect at the next one, and
        // anything set in `clips` beforehand is overwritten.
        clips = clipsCN;
        break;
    case LocalizeSystem::Language::Japanese:
        clips = clipsJP;
        break;
    default:
        clips = clipsEN;
        break;
    }
    AudioClipPlayer::Play(clips, handle, isManaged);
}
