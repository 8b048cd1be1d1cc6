/*
 * Holds one clip per language and hands out the one for the current language. The language is read
 * on each call, so a switch takes effect the next time a clip is asked for.
 */
#include "core/audio/ThreeLanguagesAudioClip.h"

#include "core/localize/LocalizeSystem.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"

void ThreeLanguagesAudioClip::DescribeRecord(engine::RecordBuilder<ThreeLanguagesAudioClip>& record)
{
    record.Field("clip_JP", &ThreeLanguagesAudioClip::clip_JP)
        .Field("clip_EN", &ThreeLanguagesAudioClip::clip_EN)
        .Field("clip_CN", &ThreeLanguagesAudioClip::clip_CN);
}

std::shared_ptr<engine::AudioClip> ThreeLanguagesAudioClip::GetCurClip() const
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        return clip_JP;
    case LocalizeSystem::Language::English:
        return clip_EN;
    case LocalizeSystem::Language::Chinese:
        return clip_CN;
    // Any other language yields null, so callers must be ready for no clip.
    default:
        return nullptr;
    }
}
