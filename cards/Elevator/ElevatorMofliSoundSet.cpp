/*
 * Keeps one spoken line as a clip per language and plays the one for the current language. The
 * caller stores the returned handle and passes it in with the next sound.
 */
#include "cards/Elevator/ElevatorMofliSoundSet.h"

#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/TypeBuilder.h"

void ElevatorMofliSoundSet::DescribeRecord(engine::RecordBuilder<ElevatorMofliSoundSet>& record)
{
    record.Field("clipJa", &ElevatorMofliSoundSet::clipJa)
        .Field("clipEn", &ElevatorMofliSoundSet::clipEn)
        .Field("clipCn", &ElevatorMofliSoundSet::clipCn);
}

// Returns a reference to a member, so it is valid only as long as this set. Languages other than
// Japanese and Chinese get the English clip.
const std::shared_ptr<engine::AudioClip>& ElevatorMofliSoundSet::LocalizeClip() const
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        return clipJa;
    case LocalizeSystem::Language::Chinese:
        return clipCn;
    default:
        return clipEn;
    }
}

std::optional<AudioHandle> ElevatorMofliSoundSet::SoundClip(const std::optional<AudioHandle>& handle,
                                                            const AudioPlayOption& option) const
{
    AudioManager* audio = AudioManager::Instance();
    // Returning the caller's own handle keeps its hold on an earlier sound when there is nothing
    // new to play. A missing clip isn't replaced by another language's.
    if (!audio || !LocalizeClip())
        return handle;
    return audio->PlayManageSE(LocalizeClip(), handle, option);
}

std::optional<AudioHandle> ElevatorMofliSoundSet::SoundClip(const std::optional<AudioHandle>& handle) const
{
    return SoundClip(handle, AudioPlayOption::Default());
}
