#pragma once

#include "core/audio/AudioChannel.h"
#include "core/audio/AudioHandle.h"
#include "core/audio/AudioPlayOption.h"
#include "core/audio/AudioPlayType.h"
#include "core/audio/AudioType.h"
#include "core/base/SingletonBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
struct AudioClip;
} // namespace engine

// All sound playback of the run: music channels, managed effect channels that callers address through handles,
// and one shared one-shot channel. Clips named by resource path go through two small caches.
class AudioManager : public SingletonBehaviour<AudioManager>
{
    ENGINE_TYPE(AudioManager, SingletonBehaviour<AudioManager>)
public:
    // Recently played clips by resource path, least recently used first. A path that found nothing is kept too,
    // so it is not looked up again while it stays.
    struct ResourceCache
    {
        struct Data
        {
            std::string resourcePath;
            std::shared_ptr<engine::AudioClip> clip;
        };

        explicit ResourceCache(int maxSize) : MaxSize(maxSize) {}

        // Marks the entry most recently used; the pointer is valid until the next Add or Clear.
        const Data* Get(std::string_view resourcePath);
        // Adding may drop the least recently used entry: at most MaxSize - 1 remain afterwards.
        void Add(std::string resourcePath, std::shared_ptr<engine::AudioClip> clip);
        void Clear();

        int MaxSize;
        std::vector<Data> dataList;
    };

    // The current language as a LocalizeSystem::Language value (Unknown 0, Japanese 1, English 2, Chinese 3);
    // the localisation points this at itself. Null (the default) reads as Unknown.
    using LanguageSource = std::function<int()>;
    static void SetLanguageSource(LanguageSource source);
    static int CurrentLanguage(); // what the source says now

    static constexpr int BGM_CACHE_SIZE = 4;
    static constexpr int SE_CACHE_SIZE = 16;

    int bgmChannelNum = 2;
    int seChannelNum = 16;
    std::string resourceDir = "CommonSound";
    std::shared_ptr<engine::GameObject> channelTemplate; // none: plain channels of a source each
    engine::Ref<engine::Transform> bgmChannelRoot;       // none: the manager's own object, for all three
    engine::Ref<engine::Transform> seChannelRoot;
    engine::Ref<engine::Transform> seOneshotChannelRoot;
    std::vector<engine::Ref<AudioChannel>> bgmChannels;
    std::vector<engine::Ref<AudioChannel>> seChannels; // least recently chosen first
    engine::Ref<AudioChannel> seOneshotChannel;
    ResourceCache bgmCache{BGM_CACHE_SIZE};
    ResourceCache seCache{SE_CACHE_SIZE};
    std::vector<std::shared_ptr<engine::AudioClip>> generalSE;

    bool destroyObject() const override { return true; }

    void PlaySE(const std::shared_ptr<engine::AudioClip>& clip);
    void PlaySE(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    void PlaySE(std::string_view clipName, bool localizable);
    void PlayGeneralSE();

    AudioHandle PlayManageSE(const std::shared_ptr<engine::AudioClip>& clip,
                             const std::optional<AudioHandle>& handle = std::nullopt,
                             const AudioPlayOption& option = AudioPlayOption::Default());
    AudioHandle PlayManageSE(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                             const std::optional<AudioHandle>& handle = std::nullopt,
                             const AudioPlayOption& option = AudioPlayOption::Default());
    AudioHandle PlayManageSE(std::string_view clipName, const std::optional<AudioHandle>& handle,
                             const AudioPlayOption& option, bool localizable);
    void StopManageSE(const std::optional<AudioHandle>& handle);
    bool IsPlayingSE(const std::optional<AudioHandle>& handle) const;
    float GetTimeManageSE(const std::optional<AudioHandle>& handle) const;
    void SetVolumeSE(const std::optional<AudioHandle>& handle, float volume);
    float GetVolumeSE(const std::optional<AudioHandle>& handle) const;
    void SetPitchSE(const std::optional<AudioHandle>& handle, float pitch);
    void StopAllSE();

    void PlayBGM(std::string_view clipName, bool localizable = false, int channel = 0);
    void PauseBGM(int channel = 0);
    void StopBGM(int channel = 0);
    bool IsPlayingBGM(int channel = 0) const;
    std::string GetCurrentBgm(int channel = 0) const; // empty when the channel holds no clip
    float GetTimeBGM(int channel = 0) const;
    void SetVolumeBGM(int channel, float volume);
    // Linear fade over `seconds`; one fade at a time for the whole manager, a new one stops the running one.
    void SetVolumeBGMFade(int channel, float volume, float seconds);
    void SetPitchBGM(int channel, float pitch);

    bool Mute() const { return _mute; }
    void SetMute(bool value);
    float MasterVolume() const { return _masterVolume; }
    void SetMasterVolume(float value);

    // "CommonSound/SE/English/pop": the folder is the language's when localizable, else "_General".
    std::string BuildResourcePath(AudioType type, std::string_view clipName, bool localizable) const;

protected:
    void Awake() override;

private:
    AudioChannel* CreateChannel(engine::Transform* parent);
    AudioChannel* DecideSeChannel();
    AudioHandle CreateSeHandle();
    AudioChannel* SearchSeChannel(int id) const;
    AudioChannel* ManagedChannel(const AudioHandle& handle, bool handedOver);
    AudioChannel* BgmChannel(int channel) const;
    void Play(AudioChannel* channel, const std::string& path, ResourceCache& cache, AudioPlayType playType,
              const AudioPlayOption& option);
    void Play(AudioChannel* channel, const std::shared_ptr<engine::AudioClip>& clip, AudioPlayType playType,
              const AudioPlayOption& option);
    void PlaySE(AudioChannel* channel, std::string_view clipName, bool localizable);
    void UpdateVolumes();
    engine::Routine FadeRoutine(engine::Ref<AudioChannel> channel, float volume, float seconds);

    bool _mute = false;
    float _masterVolume = 1.0f;
    engine::RoutineHandle _fade;
    static inline LanguageSource languageSource;
};
