/*
 * Exercises AudioManager from channel selection up to the mixer's output: managed effects,
 * one-shots, music, fades, clip caches and language-dependent paths. Most tests use a fixture that
 * mounts an in-memory asset source, so a clip can be played by name once its definition is added,
 * while others pass clips built directly. Handles carry a channel Id, so two handles with the same
 * Id control the same sound. Time advances only when frames are run, at 60 a second, which the
 * expected positions and volumes depend on. The last two tests work without the fixture, one on
 * the authored assets and one on a bare channel.
 */
#include "core/audio/AudioManager.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/support/MemoryAssetSource.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Clip definitions by resource path, mounted over the built-in assets.
class MemorySource final : public MemoryAssetSource
{
public:
    void AddTone(const std::string& path, float seconds)
    {
        // The key must be the resource path plus this suffix for the clip to be found.
        // std::to_string writes six decimals, so 0.05 becomes 0.050000, which is valid JSON.
        files[path + ".clip.json"] = R"({"parts": [{"type": "tone", "pitch": "A4", "duration": )" +
                                     std::to_string(seconds) + R"(, "waveform": "sine"}]})";
    }
};

// Counts matching warnings, not occurrences: a record that holds the text twice adds one, and
// other log levels add nothing.
int CountLines(const engine::CaptureLog& log, std::string_view text)
{
    int count = 0;
    for (const engine::LogRecord& record : log.records)
        count += record.level == engine::LogLevel::Warning && record.message.find(text) != std::string::npos;
    return count;
}

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, float seconds)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    // The length follows from the rate: 0.05 seconds gives 400 samples and 5 seconds gives 40000.
    clip->samples.assign(static_cast<std::size_t>(seconds * 8000), 0.5f);
    return clip;
}

class AudioManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::AudioMixer::Shared().Reset();
        // The store is shared between tests. Clearing it before the mount keeps clips cached by an
        // earlier test from being used in place of this source's.
        engine::AssetStore::Clear();
        engine::AssetFiles::Mount(source, true);
        manager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    }
    void TearDown() override
    {
        engine::AssetFiles::Unmount(*source);
        // Cleared after the unmount, so clips loaded from this test's source do not stay behind in
        // the store.
        engine::AssetStore::Clear();
        AudioManager::SetLanguageSource(nullptr);
    }

    // Searches by Id because positions in seChannels shift with use. Throwing on a wrong Id fails
    // the test where a reference to nothing could not be returned.
    AudioChannel& SeChannel(int id) const
    {
        for (const auto& channel : manager->seChannels)
            if (channel->Id == id)
                return *channel;
        throw std::runtime_error("no channel");
    }
    engine::AudioSource& SeSource(int id) const { return *SeChannel(id).audioSource; }
    void Frames(int count) { app.RunFrames(count); }

    engine::Application app;
    engine::AudioSystem audio{app};
    // Held by shared pointer because it is handed to AssetFiles and is also filled by tests after
    // it has been mounted.
    std::shared_ptr<MemorySource> source = std::make_shared<MemorySource>();
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, MakesItsChannelsOnceAndKeepsThemAcrossScenes)
{
    engine::GameObject& duplicate = engine::GameObject::Create("Duplicate");
    duplicate.AddComponent<AudioManager>();
    // Taken while the duplicate still exists; the Ref turns false once the object is destroyed,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> duplicateRef(duplicate);
    app.Frame();
    EXPECT_FALSE(duplicateRef) << "a second manager removes its whole object";
    // 16 effect channels, 2 music channels and 1 one-shot channel make 19; a higher count would
    // mean the duplicate left its own behind.
    EXPECT_EQ(engine::FindObjectsOfType<AudioChannel>().size(), 19u);
    ASSERT_EQ(manager->seChannels.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(manager->seChannels[static_cast<std::size_t>(i)]->Id, i);

    // The manager and its channels must outlive the scene change without being rebuilt, hence the
    // same pointer and the same count.
    app.CreateScene("Next");
    app.Frame();
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<AudioChannel>().size(), 19u);
}

TEST_F(AudioManagerTest, SeventeenthFreshPlayTakesTheChannelChosenLongestAgo)
{
    std::vector<AudioHandle> handles;
    // Five-second clips keep all 16 channels busy for the whole test, so the next play finds none
    // free.
    for (int i = 0; i < 16; ++i)
        handles.push_back(manager->PlayManageSE(MakeClip("se" + std::to_string(i), 5.0f)));
    app.Frame();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(handles[static_cast<std::size_t>(i)].Id, i);

    const AudioHandle seventeenth = manager->PlayManageSE(MakeClip("late", 5.0f));
    EXPECT_EQ(seventeenth.Id, handles[0].Id);
    EXPECT_EQ(SeChannel(handles[0].Id).ClipName(), "late");
    // A chosen channel moves to the back of the list, which leaves the one chosen longest ago at
    // the front.
    EXPECT_EQ(manager->seChannels.back()->Id, handles[0].Id);

    // The first handle now controls the new sound.
    manager->SetVolumeSE(handles[0], 0.25f);
    EXPECT_FLOAT_EQ(manager->GetVolumeSE(seventeenth), 0.25f);
    // Both handles carry the same Id, so stopping through the old one ends the new sound, while
    // the neighbouring channel plays on.
    manager->StopManageSE(handles[0]);
    EXPECT_FALSE(manager->IsPlayingSE(seventeenth));
    EXPECT_TRUE(manager->IsPlayingSE(handles[1]));
}

TEST_F(AudioManagerTest, AChannelWhoseSoundEndedIsHandedOverCleanAndTheOldHandleFollows)
{
    const AudioHandle shortOne = manager->PlayManageSE(MakeClip("short", 0.05f));
    manager->SetPitchSE(shortOne, 2.0f);
    manager->SetVolumeSE(shortOne, 0.3f);
    // Starts at 1 because the short clip already holds a channel; these 15 take the rest.
    for (int i = 1; i < 16; ++i)
        manager->PlayManageSE(MakeClip("long", 5.0f));
    // Ten frames are about 0.17 seconds, well past the 0.05-second clip, which at pitch 2 ends
    // sooner still.
    Frames(10);
    ASSERT_FALSE(manager->IsPlayingSE(shortOne));

    const AudioHandle fresh = manager->PlayManageSE(MakeClip("fresh", 5.0f));
    EXPECT_EQ(fresh.Id, shortOne.Id) << "the only free channel, though not the one chosen longest ago";
    // A play without a handle resets the channel, so the pitch of 2.0 and volume of 0.3 set for
    // the short clip must not leak into this one.
    EXPECT_FLOAT_EQ(SeSource(fresh.Id).pitch, 1.0f);
    EXPECT_FLOAT_EQ(manager->GetVolumeSE(fresh), 1.0f);
    EXPECT_TRUE(manager->IsPlayingSE(shortOne));

    // A caller that keeps its handle keeps its settings.
    manager->SetPitchSE(fresh, 1.5f);
    manager->SetVolumeSE(fresh, 0.5f);
    // Passing the handle marks this as a replay by the same owner, so pitch and volume stay as
    // set, unlike in the fresh play above.
    manager->PlayManageSE(MakeClip("again", 5.0f), fresh);
    EXPECT_FLOAT_EQ(SeSource(fresh.Id).pitch, 1.5f);
    EXPECT_FLOAT_EQ(manager->GetVolumeSE(fresh), 0.5f);
}

TEST_F(AudioManagerTest, StopResetsPitchAndVolume)
{
    const AudioHandle handle = manager->PlayManageSE(MakeClip("a", 5.0f));
    manager->SetPitchSE(handle, 2.0f);
    manager->SetVolumeSE(handle, 0.3f);
    manager->StopManageSE(handle);
    EXPECT_FALSE(manager->IsPlayingSE(handle));
    EXPECT_EQ(SeChannel(handle.Id).ClipName(), "");

    // Replaying through a handle keeps a channel's settings, so reading 1.0 here shows that the
    // stop did the reset, not the play.
    manager->PlayManageSE(MakeClip("b", 5.0f), handle);
    EXPECT_FLOAT_EQ(SeSource(handle.Id).pitch, 1.0f);
    EXPECT_FLOAT_EQ(SeSource(handle.Id).volume, 1.0f);
    EXPECT_FLOAT_EQ(manager->GetVolumeSE(handle), 1.0f);
}

TEST_F(AudioManagerTest, MissingOrUnknownHandlesAreHarmless)
{
    engine::CaptureLog log;
    // An empty handle is what a caller holds before its first play, so writes do nothing and reads
    // give false or zero.
    const std::optional<AudioHandle> none;
    manager->StopManageSE(none);
    manager->SetVolumeSE(none, 0.5f);
    manager->SetPitchSE(none, 2.0f);
    EXPECT_FALSE(manager->IsPlayingSE(none));
    EXPECT_EQ(manager->GetTimeManageSE(none), 0.0f);
    EXPECT_EQ(manager->GetVolumeSE(none), 0.0f);

    const AudioHandle stray{99, AudioType::SE};
    // The unknown handle comes back unchanged and no other channel is taken in its place; the
    // warning names the Id.
    EXPECT_EQ(manager->PlayManageSE(MakeClip("a", 1.0f), stray).Id, 99);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no effect channel 99"));
    manager->SetVolumeSE(stray, 0.5f);
    EXPECT_EQ(manager->GetVolumeSE(stray), 0.0f);
    EXPECT_EQ(manager->GetTimeManageSE(stray), 0.0f);

    manager->PlayManageSE(std::shared_ptr<engine::AudioClip>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Clip is null"));
    // A null clip must not leave the manager unable to play the next valid one.
    const AudioHandle ok = manager->PlayManageSE(MakeClip("b", 1.0f));
    EXPECT_TRUE(manager->IsPlayingSE(ok));
}

TEST_F(AudioManagerTest, OneShotsOverlapAndOnlyMuteSilencesThem)
{
    const auto clip = MakeClip("pop", 1.0f);
    // The same clip twice must overlap, not restart, so two one-shots are counted below.
    manager->PlaySE(clip);
    manager->PlaySE(clip);
    const AudioHandle managed = manager->PlayManageSE(MakeClip("loop", 5.0f), std::nullopt, AudioPlayOption::Loop());
    app.Frame();
    engine::AudioSource& oneShots = *manager->seOneshotChannel->audioSource;
    EXPECT_EQ(oneShots.OneShotCount(), 2u);
    manager->StopAllSE();
    EXPECT_FALSE(manager->IsPlayingSE(managed));
    EXPECT_EQ(oneShots.OneShotCount(), 2u) << "the one-shot channel always plays to the end";

    // Started again because StopAllSE ended it; a looping sound keeps the output above zero until
    // the mute.
    manager->PlayManageSE(MakeClip("loop", 5.0f), managed, AudioPlayOption::Loop());
    app.Frame();
    EXPECT_GT(engine::AudioMixer::Shared().LastPeak(), 0.0f);
    manager->SetMute(true);
    app.Frame();
    EXPECT_EQ(engine::AudioMixer::Shared().LastPeak(), 0.0f) << "silent in the very next block";

    // While muted, the new volume is remembered but the source stays at zero.
    manager->SetVolumeSE(managed, 0.8f);
    EXPECT_EQ(SeSource(managed.Id).volume, 0.0f);
    manager->SetMasterVolume(0.5f);
    manager->SetMute(false);
    // After unmuting, the remembered volume is multiplied by the master: 0.8 * 0.5 = 0.4. The
    // one-shot channel, at full volume, gets 1.0 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(SeSource(managed.Id).volume, 0.4f);
    EXPECT_FLOAT_EQ(oneShots.volume, 0.5f);
}

TEST_F(AudioManagerTest, PlayBgmRestartsOnlyWhenItShould)
{
    // Three seconds is longer than the 35 frames a case runs, about 0.58 seconds, so the music
    // cannot reach its end midway.
    source->AddTone("CommonSound/BGM/_General/theme", 3.0f);
    struct Case
    {
        const char* name;
        enum
        {
            Nothing,
            Pause,
            Stop
        } between;
        bool expectFromStart;
    };
    const Case cases[] = {
        {"playing already", Case::Nothing, false},
        {"paused", Case::Pause, false},
        {"stopped", Case::Stop, true},
    };
    for (const Case& c : cases)
    {
        // The same channel serves the three cases, so each begins from a stopped one.
        manager->StopBGM(0);
        manager->PlayBGM("theme", false, 0);
        Frames(30);
        ASSERT_TRUE(manager->IsPlayingBGM(0)) << c.name;
        if (c.between == Case::Pause)
            manager->PauseBGM(0);
        if (c.between == Case::Stop)
            manager->StopBGM(0);
        const float before = manager->GetTimeBGM(0);
        // These frames separate the outcomes: music left playing moves on by 5 / 60 = 0.083
        // seconds, while paused music does not move.
        Frames(5);
        manager->PlayBGM("theme", false, 0);
        EXPECT_TRUE(manager->IsPlayingBGM(0)) << c.name;
        EXPECT_EQ(manager->GetCurrentBgm(0), "theme") << c.name;
        // No frame runs after the second PlayBGM, so a restart reads exactly zero. The 0.01
        // tolerance of the other branches is less than one frame, about 0.017 seconds.
        if (c.expectFromStart)
            EXPECT_EQ(manager->GetTimeBGM(0), 0.0f) << c.name;
        else if (c.between == Case::Pause)
            EXPECT_NEAR(manager->GetTimeBGM(0), before, 0.01f) << c.name;
        else
            EXPECT_NEAR(manager->GetTimeBGM(0), before + 5.0f / 60.0f, 0.01f) << c.name;
    }
}

TEST_F(AudioManagerTest, MusicChannelOutOfRangeMeansChannelZero)
{
    source->AddTone("CommonSound/BGM/_General/theme", 3.0f);
    manager->PlayBGM("theme", false, 5);
    EXPECT_EQ(manager->GetCurrentBgm(0), "theme");
    EXPECT_TRUE(manager->IsPlayingBGM(7));
    // An empty channel 1 shows that a large index goes to the first channel and is not clamped to
    // the last.
    EXPECT_EQ(manager->GetCurrentBgm(1), "");
}

TEST_F(AudioManagerTest, CachesKeepOneLessThanTheirSize)
{
    for (const char* name : {"a", "b", "c", "d"})
        source->AddTone(std::string("CommonSound/BGM/_General/") + name, 0.2f);
    for (const char* name : {"a", "b", "c"})
        manager->PlayBGM(name);
    // The order goes from a, b, c to b, c, a. Adding "d" then pushes out "b", the least recently
    // used, which leaves c, a, d.
    manager->PlayBGM("a"); // a hit makes "a" the most recently used
    manager->PlayBGM("d");
    ASSERT_EQ(manager->bgmCache.dataList.size(), 3u);
    EXPECT_EQ(manager->bgmCache.dataList[0].resourcePath, "CommonSound/BGM/_General/c");
    EXPECT_EQ(manager->bgmCache.dataList[1].resourcePath, "CommonSound/BGM/_General/a");
    EXPECT_EQ(manager->bgmCache.dataList[2].resourcePath, "CommonSound/BGM/_General/d");

    for (int i = 0; i < 16; ++i)
    {
        source->AddTone("CommonSound/SE/_General/se" + std::to_string(i), 0.05f);
        manager->PlaySE("se" + std::to_string(i), false);
    }
    // Sixteen different paths are loaded and 15 kept, so se0 is dropped and se1 is now the oldest.
    ASSERT_EQ(manager->seCache.dataList.size(), 15u);
    EXPECT_EQ(manager->seCache.dataList.front().resourcePath, "CommonSound/SE/_General/se1");
}

TEST_F(AudioManagerTest, APathWithoutAClipIsCachedAndWarnsOnEveryPlay)
{
    engine::CaptureLog log;
    manager->PlaySE("nothing", false);
    manager->PlaySE("nothing", false);
    // Both plays warn about the null clip, but the warning that names the path comes once, from
    // the lookup; the second play finds the cached null.
    EXPECT_EQ(CountLines(log, "Clip is null"), 2);
    EXPECT_EQ(CountLines(log, "CommonSound/SE/_General/nothing"), 1) << "looked up once";
    ASSERT_EQ(manager->seCache.dataList.size(), 1u);
    EXPECT_EQ(manager->seCache.dataList[0].clip, nullptr);

    source->AddTone("CommonSound/SE/_General/pop", 0.05f);
    manager->PlaySE("pop", false);
    app.Frame();
    // A count of one also shows that the two failed plays started no one-shot.
    EXPECT_EQ(manager->seOneshotChannel->audioSource->OneShotCount(), 1u);
}

TEST_F(AudioManagerTest, ResourcePathFollowsTheLanguage)
{
    struct Case
    {
        int language;
        bool localizable;
        const char* path;
    };
    // Language 0 and non-localizable names use the general folder, 1 to 3 have named folders, and
    // another number such as 7 becomes the folder name itself.
    const Case cases[] = {
        {0, true, "CommonSound/SE/_General/pop"},  {1, true, "CommonSound/SE/Japanese/pop"},
        {2, true, "CommonSound/SE/English/pop"},   {3, true, "CommonSound/SE/Chinese/pop"},
        {2, false, "CommonSound/SE/_General/pop"}, {7, true, "CommonSound/SE/7/pop"},
    };
    for (const Case& c : cases)
    {
        // The lambda refers to this iteration's c, so it has to be replaced before it could be
        // called after the loop; the next pass or the reset below does that.
        AudioManager::SetLanguageSource([&] { return c.language; });
        EXPECT_EQ(manager->BuildResourcePath(AudioType::SE, "pop", c.localizable), c.path);
    }
    AudioManager::SetLanguageSource(nullptr);
    // With no language source, even a localizable name falls back to the general folder.
    EXPECT_EQ(manager->BuildResourcePath(AudioType::BGM, "BGM_top", true), "CommonSound/BGM/_General/BGM_top");
}

TEST_F(AudioManagerTest, FadeReachesItsTargetAndANewFadeStopsTheOldOne)
{
    engine::CaptureLog log;
    AudioChannel& music = *manager->bgmChannels[0];
    app.Frame(); // a frame time to step by
    manager->SetVolumeBGMFade(0, 0.3f, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "volume:1,tgtVolume:0.3,isIncreasing:false,continue:true"));
    EXPECT_LT(music.volume, 1.0f) << "the first step is taken within the call";
    // A drop of 0.7 over 60 frames is about 0.0117 a step. The step within the call plus 58 frames
    // make 59, which leaves about 0.312, just above the target.
    Frames(58);
    EXPECT_GT(music.volume, 0.3f);
    Frames(4);
    EXPECT_LE(music.volume, 0.3f);
    // The last step may pass the target, but by less than one step, so the volume stays above
    // about 0.288.
    EXPECT_GT(music.volume, 0.28f);
    const float settled = music.volume;
    Frames(10);
    // Exact equality is meant: a finished fade must stop writing to the volume.
    EXPECT_EQ(music.volume, settled);

    manager->SetVolumeBGMFade(0, 0.0f, 0.5f);
    // The fall is about 0.01 a frame, so after four steps the volume is near 0.26.
    Frames(3);
    const float mid = music.volume;
    manager->SetVolumeBGMFade(0, 0.4f, 1.0f); // far slower than the falling fade
    // The rise is only about 0.002 a frame. If the old fade still ran, its 0.01 would outweigh
    // that and the volume would drop.
    Frames(10);
    EXPECT_GT(music.volume, mid) << "the falling fade must have stopped";
}

TEST_F(AudioManagerTest, FadeStaysInRangeAndEndsAtOnceWithoutTime)
{
    engine::CaptureLog log;
    AudioChannel& music = *manager->bgmChannels[1];
    // With a duration of zero the target is set within the call, so no frame is run before the
    // check.
    manager->SetVolumeBGMFade(1, 0.4f, 0.0f);
    EXPECT_FLOAT_EQ(music.volume, 0.4f);
    // Targets beyond the range end at its limits, 2.0 at 1.0 and -1.0 at 0.0. Sixty frames are
    // twice the half-second fade, so it has surely ended.
    manager->SetVolumeBGMFade(1, 2.0f, 0.5f);
    Frames(60);
    EXPECT_EQ(music.volume, 1.0f);
    manager->SetVolumeBGMFade(1, -1.0f, 0.5f);
    Frames(60);
    EXPECT_EQ(music.volume, 0.0f);

    // Unlike PlayBGM, a fade does not turn a bad index into channel zero: it warns and leaves
    // channel 0 at full volume.
    manager->SetVolumeBGMFade(2, 0.5f, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no music channel 2"));
    EXPECT_EQ(manager->bgmChannels[0]->volume, 1.0f);
}

} // namespace

namespace
{

TEST(AudioManagerAssets, TheAuthoredManagerPlaysTheAuthoredClips)
{
    // There is no fixture here, so the shared mixer and store are reset by hand; no memory source
    // is mounted, so the clips come from the authored assets.
    engine::AudioMixer::Shared().Reset();
    engine::AssetStore::Clear();
    engine::Application app;
    engine::AudioSystem audio{app};
    engine::CaptureLog log;
    std::string error;
    const auto prefab = engine::LoadAsset<engine::GameObject>("Templates/Audio/AudioManager", error);
    ASSERT_NE(prefab, nullptr) << error;
    engine::GameObject& object = engine::Instantiate(*prefab);
    AudioManager* manager = object.GetComponent<AudioManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->seChannels.size(), 16u);
    const engine::GameObject* seRoot = manager->seChannels[0]->GetGameObject().Parent();
    ASSERT_NE(seRoot, nullptr);
    EXPECT_EQ(seRoot->Name(), "SE");
    // A copy whose root still pointed into the template would pass the name check above, so the
    // parent's identity is compared too.
    EXPECT_EQ(seRoot->Parent(), &object) << "the roots are the copy's own children, not the template's";
    EXPECT_EQ(manager->bgmChannels[0]->GetGameObject().Parent()->Name(), "BGM");
    EXPECT_EQ(manager->seOneshotChannel->GetGameObject().Parent()->Name(), "SEOneshot");

    manager->PlayBGM("BGM_top");
    manager->PlayGeneralSE();
    for (const char* name : {"touch_01", "touch_02", "touch_03"})
        manager->PlaySE(name, false);
    app.Frame();
    EXPECT_EQ(manager->GetCurrentBgm(0), "BGM_top");
    EXPECT_TRUE(manager->IsPlayingBGM(0));
    // One general effect and three named ones make four one-shots; the music has its own channel
    // and is not counted.
    EXPECT_EQ(manager->seOneshotChannel->audioSource->OneShotCount(), 4u);
    EXPECT_GT(engine::AudioMixer::Shared().LastPeak(), 0.0f);
    // A clip that could not be found would have logged a warning, so zero means the names above
    // were resolved.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    engine::AssetStore::Clear();
}

} // namespace

namespace
{

TEST(AudioChannelAlone, WithoutASourceReadsZeroAndIgnoresWrites)
{
    engine::Application app;
    engine::CaptureLog log;
    // The object gets no AudioSource, so the channel has nothing to play through and its calls
    // must cope with that.
    AudioChannel& channel = engine::GameObject::Create("Bare").AddComponent<AudioChannel>();
    channel.Play(MakeClip("a", 1.0f), AudioPlayType::Single, AudioPlayOption::Loop());
    channel.SetPitch(2.0f);
    channel.SetTime(0.5f);
    EXPECT_FALSE(channel.IsPlaying());
    // Reads zero although 2.0 was just set: pitch and time live in the source, and without one the
    // writes are dropped.
    EXPECT_EQ(channel.Pitch(), 0.0f);
    EXPECT_EQ(channel.Time(), 0.0f);
    EXPECT_EQ(channel.ClipName(), "");
    // The null clip is reported even when there is no source to play it.
    channel.Play(nullptr, AudioPlayType::Multiple, AudioPlayOption::Default());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Clip is null"));
    channel.Stop();
    EXPECT_EQ(channel.volume, 1.0f);
}

} // namespace
