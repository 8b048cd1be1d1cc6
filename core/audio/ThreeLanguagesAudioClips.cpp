/*
 * Serves clips from the list that matches the current language, either by index or at random. Both
 * lookups go through GetCurClips on each call, so a language change takes effect at the next
 * request and nothing has to be refreshed. The caller gets shared ownership of the clip, or null
 * when the list has nothing to give.
 */
#include "core/audio/ThreeLanguagesAudioClips.h"

#include "core/localize/LocalizeSystem.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

void ThreeLanguagesAudioClips::DescribeRecord(engine::RecordBuilder<ThreeLanguagesAudioClips>& record)
{
    record.Field("clips_JP", &ThreeLanguagesAudioClips::clips_JP)
        .Field("clips_EN", &ThreeLanguagesAudioClips::clips_EN)
        .Field("clips_CN", &ThreeLanguagesAudioClips::clips_CN);
}

const ThreeLanguagesAudioClips::Clips& ThreeLanguagesAudioClips::GetCurClips() const
{
    // Static because the function returns a reference, which has to outlive the call.
    static const Clips none;
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        return clips_JP;
    case LocalizeSystem::Language::English:
        return clips_EN;
    case LocalizeSystem::Language::Chinese:
        return clips_CN;
    default:
        return none;
    }
}

std::shared_ptr<engine::AudioClip> ThreeLanguagesAudioClips::GetClip(int index) const
{
    const Clips& clips = GetCurClips();
    // The sign is tested before the cast, since a negative index would turn into a huge one. With
    // 3 clips, index 2 passes and 3 warns.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size())
    {
        engine::Log::RuntimeWarning("ThreeLanguagesAudioClips: no clip " + std::to_string(index) + " among " +
                                    std::to_string(clips.size()));
        return nullptr;
    }
    return clips[static_cast<std::size_t>(index)];
}

std::shared_ptr<engine::AudioClip> ThreeLanguagesAudioClips::GetClipRandom() const
{
    const Clips& clips = GetCurClips();
    if (clips.empty())
        return nullptr;
    // The upper bound is exclusive: with 3 clips the draw is 0, 1 or 2.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}
