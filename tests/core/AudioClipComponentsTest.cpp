/*
 * Checks how the clip components pick a clip by language, which channel a play lands on, and how
 * an object in the scene lowers the music. The tests share a fixture that builds a new
 * application, audio system, temporary data directory and AudioManager, then undoes the
 * process-wide settings. Components are driven through PlayClip or by running frames, and results
 * are read back from the manager's channels, where the clip's name tells which sound was played.
 */
#include "core/audio/AudioClipPlayer.h"
#include "core/audio/AudioClipPlayerLang.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AutoSetVolumeBGM.h"
#include "core/audio/ThreeLanguagesAudioClip.h"
#include "core/audio/ThreeLanguagesAudioClips.h"
#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

using Language = LocalizeSystem::Language;

// The samples hold a constant non-zero level, since the tests tell clips apart by name and not by
// content.
std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(8000, 0.5f);
    return clip;
}

class AudioClipComponents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string; dir then takes the finished path.
        std::string pattern = (std::filesystem::temp_directory_path() / "zimbrel-clips-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::DeviceServices::Install(std::make_unique<engine::FakeDevice>());
        engine::AppPaths::OverrideDataDir(dir);
        // Comes after the data directory is switched, so that an instance kept from an earlier
        // test is not carried into this one.
        SaveDataManager::DiscardInstance();
        engine::AudioMixer::Shared().Reset();
        manager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    }
    void TearDown() override
    {
        // The language source is static, so one left in place would outlive the fixture and steer
        // the next test.
        AudioManager::SetLanguageSource(nullptr);
        SaveDataManager::DiscardInstance();
        engine::AppPaths::OverrideDataDir("");
        engine::DeviceServices::Install(nullptr);
        std::error_code ec;
        // This overload reports failure through ec instead of throwing, so a failed clean-up does
        // not fail the test.
        std::filesystem::remove_all(dir, ec);
    }
    // The language of the run, or no localisation at all for Unknown.
    void UseLanguage(Language language)
    {
        if (language == Language::Unknown)
            return;
        engine::GameObject::Create("LocalizeSystem").AddComponent<LocalizeSystem>();
        LocalizeSystem::ChangeCurrentLanguage(language);
    }
    // Searches by Id and not by position, because the manager reorders seChannels as channels are
    // chosen. An Id without a channel gives an empty name.
    std::string ClipOn(const AudioHandle& handle) const
    {
        for (const auto& channel : manager->seChannels)
            if (channel->Id == handle.Id)
                return channel->ClipName();
        return "";
    }

    // Declared before audio, which is built from it; members are destroyed in reverse, so audio
    // goes first.
    engine::Application app;
    engine::AudioSystem audio{app};
    std::string dir;
    AudioManager* manager = nullptr;
    std::shared_ptr<engine::AudioClip> jp = MakeClip("jp"), en = MakeClip("en"), cn = MakeClip("cn");
};

// The two expectations part ways for Unknown: the player falls back to its English list, while the
// records give nothing.
struct LanguageCase
{
    Language language;
    const char* played;     // by AudioClipPlayerLang
    const char* fromRecord; // by the two records; null: none
};

class ClipLanguage : public AudioClipComponents, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(ClipLanguage, PlayerAndRecordsChooseByLanguage)
{
    UseLanguage(GetParam().language);
    auto& player = engine::GameObject::Create("player").AddComponent<AudioClipPlayerLang>();
    player.clipsJP = {jp};
    player.clipsEN = {en};
    player.clipsCN = {cn};
    player.PlayClip(true);
    ASSERT_TRUE(player.handle.has_value());
    EXPECT_EQ(ClipOn(*player.handle), GetParam().played);

    ThreeLanguagesAudioClip one{jp, en, cn};
    // Two entries per language make index 1 valid, and as both are the same clip, the random pick
    // can have one name only.
    ThreeLanguagesAudioClips many{{jp, jp}, {en, en}, {cn, cn}};
    if (GetParam().fromRecord)
    {
        ASSERT_NE(one.GetCurClip(), nullptr);
        EXPECT_EQ(one.GetCurClip()->name, GetParam().fromRecord);
        ASSERT_EQ(many.GetCurClips().size(), 2u);
        EXPECT_EQ(many.GetCurClips()[0]->name, GetParam().fromRecord);
        EXPECT_EQ(many.GetClip(1)->name, GetParam().fromRecord);
        EXPECT_EQ(many.GetClipRandom()->name, GetParam().fromRecord);
    }
    else
    {
        EXPECT_EQ(one.GetCurClip(), nullptr);
        EXPECT_TRUE(many.GetCurClips().empty());
        EXPECT_EQ(many.GetClipRandom(), nullptr);
    }
}

// The last argument turns the language into the test's name suffix, so a failing case can be told
// from its name.
INSTANTIATE_TEST_SUITE_P(Languages, ClipLanguage,
                         ::testing::Values(LanguageCase{Language::Japanese, "jp", "jp"},
                                           LanguageCase{Language::English, "en", "en"},
                                           LanguageCase{Language::Chinese, "cn", "cn"},
                                           LanguageCase{Language::Unknown, "en", nullptr}),
                         [](const auto& param) { return LocalizeSystem::LanguageName(param.param.language); });

TEST_F(AudioClipComponents, ClipIndexOutsideTheListGivesNoneWithWarning)
{
    UseLanguage(Language::English);
    // English has one clip, so index 1 is the first past the end; Chinese has none, which the
    // random pick below relies on.
    ThreeLanguagesAudioClips many{{jp}, {en}, {}};
    engine::CaptureLog log;
    EXPECT_EQ(many.GetClip(1), nullptr);
    EXPECT_EQ(many.GetClip(-1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no clip 1 among 1"));
    // The record is unchanged; switching the language makes it read its empty list, where a random
    // pick must give null.
    UseLanguage(Language::Chinese);
    EXPECT_EQ(many.GetClipRandom(), nullptr);
}

TEST_F(AudioClipComponents, ManagedPlaysReuseOneChannelAndOneShotsDoNot)
{
    auto& player = engine::GameObject::Create("player").AddComponent<AudioClipPlayer>();
    player.clips = {jp};
    player.PlayClip(true);
    ASSERT_TRUE(player.handle.has_value());
    // Copied because player.handle is written again by later managed plays, and the Id has to be
    // compared with the first one.
    const AudioHandle first = *player.handle;
    player.clips = {cn};
    player.PlayClip(true);
    EXPECT_EQ(player.handle->Id, first.Id);
    EXPECT_EQ(ClipOn(first), "cn") << "the second play cuts the first on the same channel";

    // An unmanaged play goes to the shared one-shot channel, so the managed channel must still
    // hold "cn" afterwards.
    player.clips = {en};
    player.PlayClip(false);
    app.Frame();
    EXPECT_EQ(ClipOn(first), "cn");
    EXPECT_EQ(manager->seOneshotChannel->audioSource->OneShotCount(), 1u);

    // With no clips, either kind of play leaves the stored handle as it was.
    player.clips.clear();
    player.PlayClip(true);
    player.PlayClip(false);
    EXPECT_EQ(player.handle->Id, first.Id);
}

TEST_F(AudioClipComponents, HandleGivenToLangPlayerIsUsedByItsNextPlay)
{
    auto& other = engine::GameObject::Create("other").AddComponent<AudioClipPlayer>();
    other.clips = {jp};
    other.PlayClip(true);
    auto& player = engine::GameObject::Create("player").AddComponent<AudioClipPlayerLang>();
    // No language is set up here, so the player falls back to this list, as in the Unknown case
    // above.
    player.clipsEN = {en};
    // The player has not played yet, so without this its first managed play would have no channel
    // to reuse. With it, "en" replaces "jp" on the other player's channel.
    player.SetAudioHandle(*other.handle);
    player.PlayClip(true);
    EXPECT_EQ(player.handle->Id, other.handle->Id);
    EXPECT_EQ(ClipOn(*other.handle), "en");
}

TEST_F(AudioClipComponents, MusicIsLoweredAtOnceWhileSceneHoldsOneWithoutFade)
{
    engine::GameObject& object = engine::GameObject::Create("lower");
    auto& lower = object.AddComponent<AutoSetVolumeBGM>();
    lower.isFade = false;
    app.Frame();
    EXPECT_FLOAT_EQ(manager->bgmChannels[0]->volume, 0.3f);
    // Only channel 0 is lowered; the second music channel keeps full volume.
    EXPECT_FLOAT_EQ(manager->bgmChannels[1]->volume, 1.0f);
    // The volume is restored after the object is gone, so the check follows another frame.
    engine::Destroy(object);
    app.Frame();
    EXPECT_FLOAT_EQ(manager->bgmChannels[0]->volume, 1.0f);
}

TEST_F(AudioClipComponents, MusicFadesDownOverASecondAndBackUp)
{
    engine::GameObject& object = engine::GameObject::Create("lower");
    object.AddComponent<AutoSetVolumeBGM>();
    app.Frame();
    EXPECT_GT(manager->bgmChannels[0]->volume, 0.3f);
    // At 60 frames a second, 70 frames outlast the one-second fade. A step is about 0.7 / 60 =
    // 0.012, so the 0.02 tolerance covers an overshoot of one step.
    app.RunFrames(70);
    EXPECT_NEAR(manager->bgmChannels[0]->volume, 0.3f, 0.02f);
    engine::Destroy(object);
    app.Frame();
    // One step up from about 0.3 gives roughly 0.31, far below 0.9, whereas an immediate reset
    // would read 1.0.
    EXPECT_LT(manager->bgmChannels[0]->volume, 0.9f) << "fading, not set at once";
    app.RunFrames(70);
    EXPECT_NEAR(manager->bgmChannels[0]->volume, 1.0f, 0.02f);
}

} // namespace
