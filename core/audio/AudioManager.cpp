/*
 * Plays effects and music over channels it creates in Awake: indexed music channels, a pool of
 * managed effect channels addressed by handle, and one channel for one-shots. A play by name
 * builds a path from type and language, takes the clip from a cache or loads it, and passes it to
 * the channel. Managed plays without a handle first claim a channel from the pool, whose order
 * records how recently each was chosen. Mute and master volume are held here and pushed to the
 * channels.
 */
#include "core/audio/AudioManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <sstream>
#include <string>

ENGINE_DEFINE_TYPE(AudioManager)

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& type)
{
    type.Field("bgmChannelNum", &AudioManager::bgmChannelNum)
        .Field("seChannelNum", &AudioManager::seChannelNum)
        .Field("resourceDir", &AudioManager::resourceDir)
        .Field("channelTemplate", &AudioManager::channelTemplate)
        .Field("bgmChannelRoot", &AudioManager::bgmChannelRoot)
        .Field("seChannelRoot", &AudioManager::seChannelRoot)
        .Field("seOneshotChannelRoot", &AudioManager::seOneshotChannelRoot)
        .Field("generalSE", &AudioManager::generalSE)
        .Field("mute", &AudioManager::_mute)
        .Field("masterVolume", &AudioManager::_masterVolume)
        .Operation("PlayGeneralSE", &AudioManager::PlayGeneralSE)
        .Operation("StopAllSE", &AudioManager::StopAllSE);
}

namespace
{

// The result may point into `number`, so the caller's string must live as long as the pointer is
// used.
const char* LanguageFolder(int language, std::string& number)
{
    switch (language)
    {
    case 1:
        return "Japanese";
    case 2:
        return "English";
    case 3:
        return "Chinese";
    default:
        // A value outside the language list is written as its number, as the localisation writes it.
        number = std::to_string(language);
        return number.c_str();
    }
}

} // namespace

// ---- ResourceCache ----

const AudioManager::ResourceCache::Data* AudioManager::ResourceCache::Get(std::string_view resourcePath)
{
    const auto found = std::find_if(dataList.begin(), dataList.end(),
                                    [&](const Data& data) { return data.resourcePath == resourcePath; });
    if (found == dataList.end())
        return nullptr;
    // The list is ordered by last use. Taking A from A, B, C leaves B, C, A, so the front is the
    // next to be dropped. The returned pointer holds only until the list changes again.
    std::rotate(found, found + 1, dataList.end());
    return &dataList.back();
}

void AudioManager::ResourceCache::Add(std::string resourcePath, std::shared_ptr<engine::AudioClip> clip)
{
    dataList.push_back({std::move(resourcePath), std::move(clip)});
    // The check comes after the append, so the list ends below MaxSize: with a limit of 4, the
    // fourth entry pushes out the oldest and three remain. The entry is erased before
    // UnloadUnused, as its pointer would still keep the clip in use.
    if (static_cast<int>(dataList.size()) >= MaxSize && !dataList.empty())
    {
        dataList.erase(dataList.begin());
        engine::AssetStore::UnloadUnused();
    }
}

void AudioManager::ResourceCache::Clear()
{
    dataList.clear();
    engine::AssetStore::UnloadUnused();
}

// ---- creation ----

void AudioManager::SetLanguageSource(LanguageSource source)
{
    languageSource = std::move(source);
}

// Asked anew for each path, so a language change reaches the next play by name. Without a source
// the answer is 0, which BuildResourcePath sends to the general folder.
int AudioManager::CurrentLanguage()
{
    return languageSource ? languageSource() : 0;
}

void AudioManager::Awake()
{
    if (!CheckInstance())
        return;
    engine::GameObject& self = GetGameObject();
    if (!self.Parent())
        engine::DontDestroyOnLoad(self);
    bgmChannels.clear();
    for (int i = 0; i < bgmChannelNum; ++i)
        bgmChannels.emplace_back(CreateChannel(bgmChannelRoot.Get()));
    seChannels.clear();
    for (int i = 0; i < seChannelNum; ++i)
    {
        AudioChannel* channel = CreateChannel(seChannelRoot.Get());
        // The ids start at 0 and stay with the channels, while DecideSeChannel reorders the list;
        // handles rely on the id, never on the position.
        channel->Initialize(i);
        seChannels.emplace_back(channel);
    }
    // Kept outside the pool, so it is not handed out to managed plays and StopAllSE does not reach
    // it.
    seOneshotChannel.Reset(CreateChannel(seOneshotChannelRoot.Get()));
}

AudioChannel* AudioManager::CreateChannel(engine::Transform* parent)
{
    // Channels live under the kept manager unless the scene data gives them a root, so a scene change never
    // takes them away.
    engine::Transform* under = parent ? parent : &GetGameObject().GetTransform();
    engine::GameObject& object =
        channelTemplate ? engine::Instantiate(*channelTemplate, under) : engine::GameObject::Create("Channel", under);
    // The source is added before the channel, whose Awake looks for it on the same object. A
    // template may bring either component or both.
    if (!object.GetComponent<engine::AudioSource>())
        object.AddComponent<engine::AudioSource>();
    AudioChannel* channel = object.GetComponent<AudioChannel>();
    if (!channel)
        channel = &object.AddComponent<AudioChannel>();
    if (!channel->audioSource)
        channel->audioSource.Reset(object.GetComponent<engine::AudioSource>());
    channel->SetOutputGain(_mute, _masterVolume);
    return channel;
}

// ---- choosing channels ----

AudioChannel* AudioManager::DecideSeChannel()
{
    if (seChannels.empty())
        return nullptr;
    auto chosen = std::find_if(seChannels.begin(), seChannels.end(),
                               [](const engine::Ref<AudioChannel>& channel) { return channel && channel->IsEmpty(); });
    // All busy: the one chosen longest ago gives way.
    if (chosen == seChannels.end())
        chosen = seChannels.begin();
    std::rotate(chosen, chosen + 1, seChannels.end());
    return seChannels.back().Get();
}

AudioHandle AudioManager::CreateSeHandle()
{
    const AudioChannel* channel = DecideSeChannel();
    // The id -1 matches none of the ids given in Awake, so a handle made without a channel leads
    // to a warning in ManagedChannel and no sound.
    return AudioHandle{channel ? channel->Id : -1, AudioType::SE};
}

AudioChannel* AudioManager::SearchSeChannel(int id) const
{
    for (const engine::Ref<AudioChannel>& channel : seChannels)
        if (channel && channel->Id == id)
            return channel.Get();
    return nullptr;
}

// `handedOver` is true when the caller brought no handle. With a handle of its own, the pitch and
// volume set through it carry over to the next play.
AudioChannel* AudioManager::ManagedChannel(const AudioHandle& handle, bool handedOver)
{
    AudioChannel* channel = SearchSeChannel(handle.Id);
    if (!channel)
    {
        engine::Log::Warning("AudioManager: no effect channel " + std::to_string(handle.Id));
        return nullptr;
    }
    // A channel given to a new caller must not carry the last caller's pitch or volume.
    if (handedOver)
    {
        channel->SetPitch(1.0f);
        channel->SetVolume(1.0f);
    }
    return channel;
}

AudioChannel* AudioManager::BgmChannel(int channel) const
{
    if (bgmChannels.empty())
        return nullptr;
    // An index out of range falls back to the first music channel. SetVolumeBGMFade makes its own
    // check and refuses instead.
    if (channel < 0 || channel >= static_cast<int>(bgmChannels.size()))
        channel = 0;
    return bgmChannels[static_cast<std::size_t>(channel)].Get();
}

// With resourceDir "Audio", music "Title" and language 2, the path is Audio/BGM/English/Title. If
// it is not localizable, or the language is 0, it is Audio/BGM/_General/Title. The path is also
// the cache key, so languages do not share entries.
std::string AudioManager::BuildResourcePath(AudioType type, std::string_view clipName, bool localizable) const
{
    const int language = CurrentLanguage();
    std::string number;
    const char* folder = localizable && language != 0 ? LanguageFolder(language, number) : "_General";
    return resourceDir + "/" + (type == AudioType::BGM ? "BGM" : "SE") + "/" + folder + "/" + std::string(clipName);
}

// ---- playing ----

void AudioManager::Play(AudioChannel* channel, const std::string& path, ResourceCache& cache, AudioPlayType playType,
                        const AudioPlayOption& option)
{
    if (const ResourceCache::Data* hit = cache.Get(path))
        return Play(channel, hit->clip, playType, option);
    std::string error;
    std::shared_ptr<engine::AudioClip> clip = engine::LoadAsset<engine::AudioClip>(path, error);
    if (!clip)
        engine::Log::Warning("AudioManager: " + error);
    // The local pointer keeps the clip alive even if Add drops entries and unloads. A failed load
    // is stored as null too, so the same path is a hit that only warns until the entry leaves the
    // cache.
    cache.Add(path, clip);
    Play(channel, clip, playType, option);
}

void AudioManager::Play(AudioChannel* channel, const std::shared_ptr<engine::AudioClip>& clip, AudioPlayType playType,
                        const AudioPlayOption& option)
{
    if (!clip)
    {
        engine::Log::Warning("Clip is null");
        return;
    }
    if (channel)
        channel->Play(clip, playType, option);
}

void AudioManager::PlaySE(AudioChannel* channel, std::string_view clipName, bool localizable)
{
    Play(channel, BuildResourcePath(AudioType::SE, clipName, localizable), seCache, AudioPlayType::Multiple,
         AudioPlayOption::Default());
}

void AudioManager::PlaySE(const std::shared_ptr<engine::AudioClip>& clip)
{
    Play(seOneshotChannel.Get(), clip, AudioPlayType::Multiple, AudioPlayOption::Default());
}

void AudioManager::PlaySE(const std::vector<std::shared_ptr<engine::AudioClip>>& clips)
{
    // There is no index to draw from an empty list; this returns silently, while PlayGeneralSE
    // warns.
    if (clips.empty())
        return;
    PlaySE(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void AudioManager::PlaySE(std::string_view clipName, bool localizable)
{
    PlaySE(seOneshotChannel.Get(), clipName, localizable);
}

void AudioManager::PlayGeneralSE()
{
    if (generalSE.empty())
    {
        engine::Log::Warning("AudioManager: generalSE holds no clip");
        return;
    }
    PlaySE(generalSE);
}

AudioHandle AudioManager::PlayManageSE(const std::shared_ptr<engine::AudioClip>& clip,
                                       const std::optional<AudioHandle>& handle, const AudioPlayOption& option)
{
    // A given handle is used as it is and does not move its channel in the pool order, so the
    // channel can still be the next to give way. The handle comes back even when nothing could
    // play.
    const AudioHandle used = handle ? *handle : CreateSeHandle();
    AudioChannel* channel = ManagedChannel(used, !handle);
    if (!channel)
        return used;
    Play(channel, clip, AudioPlayType::Single, option);
    return used;
}

AudioHandle AudioManager::PlayManageSE(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                       const std::optional<AudioHandle>& handle, const AudioPlayOption& option)
{
    if (clips.empty())
    {
        engine::Log::Warning("AudioManager: PlayManageSE was given no clip");
        // The caller still gets a handle to store, though nothing plays on its channel yet.
        return handle ? *handle : CreateSeHandle();
    }
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())));
    return PlayManageSE(clips[index], handle, option);
}

AudioHandle AudioManager::PlayManageSE(std::string_view clipName, const std::optional<AudioHandle>& handle,
                                       const AudioPlayOption& option, bool localizable)
{
    const AudioHandle used = handle ? *handle : CreateSeHandle();
    AudioChannel* channel = ManagedChannel(used, !handle);
    if (!channel)
        return used;
    Play(channel, BuildResourcePath(AudioType::SE, clipName, localizable), seCache, AudioPlayType::Single, option);
    return used;
}

// ---- managed effects ----

void AudioManager::StopManageSE(const std::optional<AudioHandle>& handle)
{
    if (!handle)
        return;
    // The handle stays usable after the stop, but the idle channel may now be claimed by another
    // caller.
    if (AudioChannel* channel = SearchSeChannel(handle->Id))
        channel->Stop();
}

bool AudioManager::IsPlayingSE(const std::optional<AudioHandle>& handle) const
{
    const AudioChannel* channel = handle ? SearchSeChannel(handle->Id) : nullptr;
    return channel && channel->IsPlaying();
}

float AudioManager::GetTimeManageSE(const std::optional<AudioHandle>& handle) const
{
    const AudioChannel* channel = handle ? SearchSeChannel(handle->Id) : nullptr;
    return channel ? channel->Time() : 0.0f;
}

void AudioManager::SetVolumeSE(const std::optional<AudioHandle>& handle, float volume)
{
    if (AudioChannel* channel = handle ? SearchSeChannel(handle->Id) : nullptr)
        channel->SetVolume(volume);
}

float AudioManager::GetVolumeSE(const std::optional<AudioHandle>& handle) const
{
    const AudioChannel* channel = handle ? SearchSeChannel(handle->Id) : nullptr;
    return channel ? channel->volume : 0.0f;
}

void AudioManager::SetPitchSE(const std::optional<AudioHandle>& handle, float pitch)
{
    if (AudioChannel* channel = handle ? SearchSeChannel(handle->Id) : nullptr)
        channel->SetPitch(pitch);
}

void AudioManager::StopAllSE()
{
    // Idle channels are left alone, so they keep the pitch and volume set on them.
    for (const engine::Ref<AudioChannel>& channel : seChannels)
        if (channel && channel->IsPlaying())
            channel->Stop();
}

// ---- music ----

void AudioManager::PlayBGM(std::string_view clipName, bool localizable, int channel)
{
    AudioChannel* bgm = BgmChannel(channel);
    if (!bgm)
        return;
    // Names are compared without the folder, before any path is built. A track that is already
    // playing goes on undisturbed, so repeated calls do not restart it.
    const bool holdsSameClip = bgm->ClipName() == clipName;
    if (bgm->IsPlaying() && holdsSameClip)
        return;
    AudioPlayOption option = AudioPlayOption::Loop();
    // Paused, or ended by itself: go on from where it is.
    if (holdsSameClip)
        option.time = bgm->Time();
    Play(bgm, BuildResourcePath(AudioType::BGM, clipName, localizable), bgmCache, AudioPlayType::Single, option);
}

void AudioManager::PauseBGM(int channel)
{
    if (AudioChannel* bgm = BgmChannel(channel))
        bgm->Pause();
}

void AudioManager::StopBGM(int channel)
{
    if (AudioChannel* bgm = BgmChannel(channel))
        bgm->Stop();
}

bool AudioManager::IsPlayingBGM(int channel) const
{
    const AudioChannel* bgm = BgmChannel(channel);
    return bgm && bgm->IsPlaying();
}

std::string AudioManager::GetCurrentBgm(int channel) const
{
    const AudioChannel* bgm = BgmChannel(channel);
    return bgm ? bgm->ClipName() : std::string();
}

float AudioManager::GetTimeBGM(int channel) const
{
    const AudioChannel* bgm = BgmChannel(channel);
    return bgm ? bgm->Time() : 0.0f;
}

void AudioManager::SetVolumeBGM(int channel, float volume)
{
    if (AudioChannel* bgm = BgmChannel(channel))
        bgm->SetVolume(volume);
}

void AudioManager::SetPitchBGM(int channel, float pitch)
{
    if (AudioChannel* bgm = BgmChannel(channel))
        bgm->SetPitch(pitch);
}

void AudioManager::SetVolumeBGMFade(int channel, float volume, float seconds)
{
    // One fade runs at a time over all music channels. A new call ends the old fade even when the
    // new index is refused, and the old channel stays at the volume it had reached.
    if (_fade)
        StopRoutine(_fade);
    _fade = {};
    if (channel < 0 || channel >= static_cast<int>(bgmChannels.size()) || !bgmChannels[channel])
    {
        engine::Log::Warning("AudioManager: no music channel " + std::to_string(channel) + " to fade");
        return;
    }
    _fade = StartRoutine(FadeRoutine(bgmChannels[static_cast<std::size_t>(channel)], volume, seconds));
}

// The reference is taken by value because the routine outlives the call. The caller has checked
// that the channel exists; after each wait keepGoing checks it again, as it may have been
// destroyed meanwhile.
engine::Routine AudioManager::FadeRoutine(engine::Ref<AudioChannel> channel, float volume, float seconds)
{
    const float target = std::clamp(volume, 0.0f, 1.0f);
    const float cur = channel->volume;
    const bool rising = (target - cur) > 0.0f;
    // The channel's current volume is read each time, so a volume set from elsewhere during the
    // fade is continued from, or ends the fade if it is already past the target. With target and
    // volume equal it is false at once.
    const auto keepGoing = [&]
    { return channel && ((rising && target > channel->volume) || (!rising && target < channel->volume)); };
    std::ostringstream line;
    line << std::boolalpha << "volume:" << cur << ",tgtVolume:" << target << ",isIncreasing:" << rising
         << ",continue:" << keepGoing();
    engine::Log::Info(line.str());
    // A duration of zero or less sets the target in one step and keeps the division below from
    // dividing by zero.
    if (seconds <= 0.0f)
    {
        if (keepGoing())
            channel->SetVolume(target);
        co_return;
    }
    // From 1.0 to 0.25 in 3 seconds the rate is -0.25 per second, so a frame of 0.1 seconds lowers
    // the volume by 0.025. For the targets 0 and 1 the clamp makes the last step land exactly.
    const float velocity = (target - cur) / seconds;
    while (keepGoing())
    {
        channel->SetVolume(std::clamp(channel->volume + velocity * engine::Time::deltaTime(), 0.0f, 1.0f));
        co_await engine::WaitEndOfFrame{};
    }
}

// ---- volume ----

void AudioManager::SetMute(bool value)
{
    _mute = value;
    UpdateVolumes();
}

void AudioManager::SetMasterVolume(float value)
{
    _masterVolume = value;
    UpdateVolumes();
}

void AudioManager::UpdateVolumes()
{
    const auto update = [this](const engine::Ref<AudioChannel>& channel)
    {
        if (!channel)
            return;
        // The gain is stored before UpdateVolume, which multiplies with the stored values; the
        // other way round, the source would keep the old level.
        channel->SetOutputGain(_mute, _masterVolume);
        channel->UpdateVolume();
    };
    std::for_each(bgmChannels.begin(), bgmChannels.end(), update);
    std::for_each(seChannels.begin(), seChannels.end(), update);
    // The one-shot channel is in neither list and needs its own call to follow mute and master
    // volume.
    update(seOneshotChannel);
}
