/*
 * Plays a small piano built in code and checks which clip a key sounds and which pose the mascot
 * takes. BuildCard puts together the card, its keys and the mascot; Touch and Tap inject fingers
 * and run a frame for each step; Sounding and ChannelsPlaying then read the result from the
 * AudioManager's channels by clip name. The clip follows from the mascot's state, the language and
 * the random draws, so tests whose result hangs on a draw script the random source. SetUp swaps in
 * a temporary data folder and a fake device, which TearDown takes out again.
 */
#include "cards/Piano/PianoKey.h"
#include "cards/Piano/PianoMain.h"
#include "cards/Piano/PianoMofli.h"
#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "tests/support/TouchScreenFixture.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxElement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Language = LocalizeSystem::Language;

namespace
{

using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name)
{
    auto clip = std::make_shared<engine::AudioClip>();
    // Tests tell clips apart by name alone; the samples only have to last.
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(8000 * 5, 0.25f); // long enough to still sound when a test looks
    return clip;
}

Clips MakeClips(const std::string& prefix, int count)
{
    Clips clips;
    for (int i = 0; i < count; ++i)
        clips.push_back(MakeClip(prefix + std::to_string(i)));
    return clips;
}

// Three keys side by side at x = -1, 0 and 1 (0.8 x 2 units each) and the mascot up at the left, on a headless
// 400 x 300 screen at 100 pixels a unit with world (0, 0) at pixel (200, 150). The clips are named after their
// set and key: "normal1", "jp1", "en_random0", ...
class PianoTest : public ::testing::Test
{
protected:
    static constexpr int KEYS = 3;
    // The keys cover x from -1.4 to 1.4 and y from -1 to 1, so this point lies clear of them to
    // the lower right, yet still on the screen, which reaches 2 units sideways and 1.5 up and down
    // from the centre.
    static constexpr glm::vec2 BESIDE{1.8f, -1.3f};
    // The centre is above the keys' top edge at y = 1, so a tap there does not press key 0.
    static constexpr glm::vec2 MASCOT{-1.6f, 1.2f};

    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X's in place, so the path is built in a
        // string that can be changed and is read back afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "zimbrel-piano-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        engine::AppPaths::OverrideDataDir(dataDir);
        engine::DeviceServices::Install(std::make_unique<engine::FakeDevice>());
        SaveDataManager::DiscardInstance();
        engine::AudioMixer::Shared().Reset();
        engine::Screen::Reset();
        engine::Screen::SetSize(400, 300);
        input = std::make_unique<engine::InputSystem>(false);
        app.AddSystem(*input);
        app.CreateScene("Piano");
        app.Frame();

        TouchScreenFixture::AddCameraAndEventSystem();
        audio = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    }

    void TearDown() override
    {
        // The app still refers to the system added in SetUp, and input is destroyed before app
        // because it is declared later, so it is taken out first.
        app.RemoveSystem(*input);
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Random::Replace(nullptr);
        SaveDataManager::DiscardInstance();
        engine::DeviceServices::Install(nullptr);
        engine::AppPaths::OverrideDataDir("");
        std::error_code ec;
        // With an error code the call reports trouble instead of throwing, so a folder that cannot
        // be removed does not fail the test.
        std::filesystem::remove_all(dataDir, ec);
    }

    // The card as its scene would hold it, with the language of the run set first.
    void BuildCard(Language language, const std::function<void()>& beforeStart = nullptr)
    {
        engine::GameObject& localize = engine::GameObject::Create("LocalizeSystem");
        localize.AddComponent<LocalizeSystem>().currentLanguage = language;

        engine::GameObject& card = engine::GameObject::Create("Card");
        // Kept inactive while the clips and keys are filled in, because PianoMain checks them as
        // it starts: the last test spoils them through beforeStart and expects the warnings.
        card.SetActive(false);
        main = &card.AddComponent<PianoMain>();
        main->keySoundNormal = MakeClips("normal", KEYS);
        main->keySoundOssan.jp = {MakeClips("jp", KEYS), MakeClips("jp_random", 2)};
        main->keySoundOssan.en = {MakeClips("en", KEYS), MakeClips("en_random", 2)};
        main->keySoundOssan.cn = {MakeClips("cn", KEYS), MakeClips("cn_random", 2)};
        for (int i = 0; i < KEYS; ++i)
            main->pianoKeyObjects.emplace_back(MakeKey(i));

        engine::GameObject& mascot = engine::GameObject::Create("Mofli");
        mascot.GetTransform().SetPosition({MASCOT.x, MASCOT.y, 0.0f});
        mascot.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        mascot.AddComponent<VyxElement>();
        mofli = &mascot.AddComponent<PianoMofli>();
        auto& selector = mascot.AddComponent<ActiveObjectSelector>();
        // The order is the one that CurObjIndex counts in and the POSE_ constants refer to.
        const char* const names[] = {"Sleep", "SleepListen", "Awake", "AwakeListen"};
        for (const char* name : names)
            selector.objArray.emplace_back(engine::GameObject::Create(name, &mascot.GetTransform()));
        selector.defaultObj = selector.objArray[0];
        poses = &selector;
        // Runs with all parts in place but the card not yet started, so a test can still change
        // keys and clips.
        if (beforeStart)
            beforeStart();
        card.SetActive(true);
        app.Frame();
    }

    engine::GameObject& MakeKey(int index)
    {
        engine::GameObject& key = engine::GameObject::Create("Key" + std::to_string(index));
        key.GetTransform().SetPosition({static_cast<float>(index - 1), 0.0f, 0.0f});
        key.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 2.0f});
        key.AddComponent<VyxElement>();
        key.AddComponent<PianoKey>();
        // Child 0 of the key holds the sprite that a press tints; a key without such a child gets
        // a warning.
        engine::GameObject::Create("Face", &key.GetTransform()).AddComponent<engine::SpriteRenderer>();
        return key;
    }

    // A slot whose object has no PianoKey is empty, so this must not be called for it.
    PianoKey& Key(int index) const { return *main->pianoKeys()[static_cast<std::size_t>(index)]; }
    // Has to agree with the positions that MakeKey gives.
    static glm::vec2 KeyPoint(int index) { return {static_cast<float>(index - 1), 0.0f}; }

    void Touch(int finger, engine::TouchAction action, glm::vec2 world)
    {
        // The touch is queued before the frame that handles it, so callers can check the result as
        // soon as this returns.
        engine::Input::InjectTouch(finger, action, TouchScreenFixture::Pixel(world));
        app.Frame();
    }
    // Uses finger 1, so a test that holds a key while tapping has to hold it with another finger.
    void Tap(glm::vec2 world)
    {
        Touch(1, engine::TouchAction::Down, world);
        Touch(1, engine::TouchAction::Up, world);
    }

    // What the key's channel plays now: its clip's name, or "" when silent or never sounded.
    std::string Sounding(const PianoKey& key) const
    {
        // Goes first because the loop reads the handle's Id, which a key that never sounded does
        // not have.
        if (!audio->IsPlayingSE(key.handle))
            return "";
        for (const auto& channel : audio->seChannels)
            if (channel->Id == key.handle->Id)
                return channel->ClipName();
        return "";
    }
    // Looks at all channels, so a note left over on a second channel shows up where Sounding would
    // miss it.
    int ChannelsPlaying(const std::string& clipName) const
    {
        int count = 0;
        for (const auto& channel : audio->seChannels)
            count += channel->IsPlaying() && channel->ClipName() == clipName;
        return count;
    }

    std::string dataDir;
    engine::Application app;
    // Built from app, so it has to be declared after it; members are destroyed in reverse order,
    // which also ends it before app.
    engine::AudioSystem audioSystem{app};
    std::unique_ptr<engine::InputSystem> input;
    // These four point to components of scene objects and own nothing; main, mofli and poses stay
    // null until BuildCard has run.
    AudioManager* audio = nullptr;
    PianoMain* main = nullptr;
    PianoMofli* mofli = nullptr;
    ActiveObjectSelector* poses = nullptr;
};

} // namespace

// The set is the name prefix of the clips expected once the mascot is awake: with en, key 2 should
// sound en2.
struct LanguageCase
{
    const char* name;
    Language language;
    const char* set;
};

class PianoLanguageTest : public PianoTest, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(PianoLanguageTest, MascotTapSwapsEveryKeyToTheOldManSetOfTheLanguageAndBack)
{
    const LanguageCase& c = GetParam();
    // A draw of 0.5 is above the rate of 0.1 under which an extra is played, so the keys sound
    // their numbered clips.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.5}));
    BuildCard(c.language);
    EXPECT_EQ(poses->CurObjIndex(), PianoMofli::POSE_SLEEP);

    Touch(1, engine::TouchAction::Down, KeyPoint(1));
    EXPECT_EQ(Sounding(Key(1)), "normal1");
    Touch(1, engine::TouchAction::Up, KeyPoint(1));

    Tap(MASCOT);
    EXPECT_EQ(mofli->state, PianoMofliState::WAKEUP);
    EXPECT_EQ(poses->CurObjIndex(), PianoMofli::POSE_WAKEUP);
    for (int i = 0; i < KEYS; ++i)
    {
        Touch(1, engine::TouchAction::Down, KeyPoint(i));
        EXPECT_EQ(Sounding(Key(i)), c.set + std::to_string(i));
        Touch(1, engine::TouchAction::Up, KeyPoint(i));
    }

    Tap(MASCOT);
    EXPECT_EQ(mofli->state, PianoMofliState::SLEEP);
    EXPECT_EQ(poses->CurObjIndex(), PianoMofli::POSE_SLEEP);
    Touch(1, engine::TouchAction::Down, KeyPoint(2));
    EXPECT_EQ(Sounding(Key(2)), "normal2");
}

// Unknown and the value 7, which is no listed language, both fall back to the English set.
INSTANTIATE_TEST_SUITE_P(Languages, PianoLanguageTest,
                         ::testing::Values(LanguageCase{"Japanese", Language::Japanese, "jp"},
                                           LanguageCase{"English", Language::English, "en"},
                                           LanguageCase{"Chinese", Language::Chinese, "cn"},
                                           LanguageCase{"Unknown", Language::Unknown, "en"},
                                           LanguageCase{"OutsideTheList", static_cast<Language>(7), "en"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& language)
                         { return std::string(language.param.name); });

struct DrawCase
{
    const char* name;
    bool woken;
    bool emptyRandom;
    std::vector<double> draws; // the press's r, then the pick among the extras
    const char* expected;
};

class PianoDrawTest : public PianoTest, public ::testing::WithParamInterface<DrawCase>
{
};

TEST_P(PianoDrawTest, ARandomClipComesOnlyFromAnOldManSetThatHasOne)
{
    const DrawCase& c = GetParam();
    BuildCard(Language::English);
    if (c.emptyRandom)
        main->keySoundOssan.en.random.clear();
    if (c.woken)
        Tap(MASCOT);
    // Installed after the mascot's tap, so the first draw of the script goes to the key press.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(c.draws));
    Touch(1, engine::TouchAction::Down, KeyPoint(0));
    EXPECT_EQ(Sounding(Key(0)), c.expected);
}

// With the mascot awake, a press plays an extra when its draw is below 0.1. A draw of 0.05 does
// so, and the second draw picks 0.9 * 2 = 1.8, cut down to en_random1; exactly 0.1 does not, and
// en0 sounds. The normal set and an emptied random set have no extras, so even a draw of 0.0 gives
// the key's own clip.
INSTANTIATE_TEST_SUITE_P(Draws, PianoDrawTest,
                         ::testing::Values(DrawCase{"NormalSetLowestDraw", false, false, {0.0, 0.0}, "normal0"},
                                           DrawCase{"NormalSetDrawUnderTheRate", false, false, {0.099, 0.9}, "normal0"},
                                           DrawCase{"OldManDrawUnderTheRate", true, false, {0.05, 0.9}, "en_random1"},
                                           DrawCase{"OldManDrawAtTheRate", true, false, {0.1, 0.0}, "en0"},
                                           DrawCase{"OldManWithoutExtras", true, true, {0.0, 0.0}, "en0"}),
                         [](const ::testing::TestParamInfo<DrawCase>& draw) { return std::string(draw.param.name); });

TEST_F(PianoTest, AFingerThatPressedAKeyKeepsItWhenSlidingOntoAnother)
{
    BuildCard(Language::Japanese);
    Touch(1, engine::TouchAction::Down, KeyPoint(0));
    // x = -0.5 is in the gap between key 0, which ends at -0.6, and key 1, which begins at -0.4.
    Touch(1, engine::TouchAction::Move, {-0.5f, 0.0f});
    Touch(1, engine::TouchAction::Move, KeyPoint(1));
    Touch(1, engine::TouchAction::Move, KeyPoint(1) + glm::vec2(0.1f, 0.0f));
    EXPECT_EQ(Sounding(Key(0)), "normal0");
    EXPECT_EQ(Key(0).keyState(), PianoTapState::ON);
    EXPECT_FALSE(Key(1).handle) << "the key slid onto never sounds";
    EXPECT_EQ(Key(1).keyState(), PianoTapState::OFF);

    Touch(1, engine::TouchAction::Up, KeyPoint(1));
    EXPECT_EQ(Sounding(Key(0)), "");
    EXPECT_EQ(Key(0).keyState(), PianoTapState::OFF);
    EXPECT_EQ(ChannelsPlaying("normal1"), 0);
}

TEST_F(PianoTest, AFreeFingerSlidingAcrossTheKeysPlaysEachAndSilencesItOnLeaving)
{
    BuildCard(Language::Japanese);
    // Starts 0.3 below the keys' lower edge, so no key claims the finger. That is what lets it
    // play the keys it slides onto, unlike a finger that went down on a key.
    Touch(1, engine::TouchAction::Down, {-1.0f, -1.3f});
    EXPECT_FALSE(Key(0).handle);
    Touch(1, engine::TouchAction::Move, KeyPoint(0));
    EXPECT_EQ(Sounding(Key(0)), "normal0");
    EXPECT_EQ(poses->CurObjIndex(), PianoMofli::POSE_SLEEP_LISTENING);

    // One move crosses from key to key, so the same frame must silence the one and start the
    // other.
    Touch(1, engine::TouchAction::Move, KeyPoint(1));
    EXPECT_EQ(Sounding(Key(0)), "");
    EXPECT_EQ(Key(0).keyState(), PianoTapState::OFF);
    EXPECT_EQ(Sounding(Key(1)), "normal1");
    EXPECT_EQ(Key(1).keyState(), PianoTapState::ON);

    Touch(1, engine::TouchAction::Move, BESIDE);
    EXPECT_EQ(Sounding(Key(1)), "");
    Touch(1, engine::TouchAction::Up, BESIDE);
    EXPECT_EQ(ChannelsPlaying("normal0") + ChannelsPlaying("normal1") + ChannelsPlaying("normal2"), 0);
}

TEST_F(PianoTest, ASecondPressCutsTheFirstSoundAndReplaysOnTheSameChannel)
{
    BuildCard(Language::Japanese);
    Touch(1, engine::TouchAction::Down, KeyPoint(2));
    // Copied, so that the Id can be compared after later presses have set the key's handle again.
    const AudioHandle first = *Key(2).handle;
    engine::SpriteRenderer& face = *Key(2).GetGameObject().Child(0)->GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(face.color.r, 0.6f) << "a press flashes the key grey";
    app.RunFrames(30);
    Touch(1, engine::TouchAction::Up, KeyPoint(2));
    EXPECT_NEAR(face.color.r, 1.0f, 1e-4f) << "and it fades back to white";
    EXPECT_FLOAT_EQ(Key(2).GetTransform().LocalScale().x, 1.1f) << "the pressed size stays";

    // Another key takes a channel in between; the key's own channel is still the one its handle names.
    Tap(KeyPoint(0));
    Touch(1, engine::TouchAction::Down, KeyPoint(2));
    Touch(1, engine::TouchAction::Up, KeyPoint(2));
    Touch(1, engine::TouchAction::Down, KeyPoint(2));
    EXPECT_EQ(Key(2).handle->Id, first.Id);
    EXPECT_EQ(Sounding(Key(2)), "normal2");
    // One channel and not two: the earlier sound was replaced, not left to run under the new one.
    EXPECT_EQ(ChannelsPlaying("normal2"), 1);
    EXPECT_LT(audio->GetTimeManageSE(Key(2).handle), 0.05f) << "the sound starts over";
}

TEST_F(PianoTest, TheMascotRestsAfterAnyReleaseEvenWhileAnotherKeyIsHeld)
{
    BuildCard(Language::Japanese);
    for (const bool woken : {false, true})
    {
        SCOPED_TRACE(woken ? "woken" : "sleeping");
        const int listening = woken ? PianoMofli::POSE_WAKEUP_LISTENING : PianoMofli::POSE_SLEEP_LISTENING;
        const int resting = woken ? PianoMofli::POSE_WAKEUP : PianoMofli::POSE_SLEEP;
        Touch(1, engine::TouchAction::Down, KeyPoint(0));
        Touch(2, engine::TouchAction::Down, KeyPoint(2));
        EXPECT_EQ(poses->CurObjIndex(), listening);
        Touch(1, engine::TouchAction::Up, KeyPoint(0));
        EXPECT_EQ(poses->CurObjIndex(), resting);
        // The clip's name is left open because the random source is not scripted here: with the
        // mascot awake the key may sound an extra instead of jp2.
        EXPECT_NE(Sounding(Key(2)), "") << "the other key sounds on";
        Touch(2, engine::TouchAction::Up, KeyPoint(2));
        EXPECT_EQ(poses->CurObjIndex(), resting);
        // Wakes the mascot at the end of the first round, ready for the second.
        if (!woken)
            Tap(MASCOT);
    }
}

TEST_F(PianoTest, ASetChangeLeavesASoundingKeyPlayingItsOldClip)
{
    BuildCard(Language::Chinese);
    Touch(2, engine::TouchAction::Down, KeyPoint(1));
    Tap(MASCOT);
    EXPECT_EQ(Sounding(Key(1)), "normal1");
    // curClip already names the clip for the next press, while the channel goes on with the one it
    // began.
    EXPECT_EQ(Key(1).curClip->name, "cn1");
}

TEST_F(PianoTest, ShortSetsAndMissingKeysAreReportedAndLeaveTheRestPlaying)
{
    engine::CaptureLog log;
    engine::GameObject& bare = engine::GameObject::Create("BareKey");
    bare.AddComponent<VyxElement>();
    bare.AddComponent<PianoKey>();
    BuildCard(Language::English,
              [this]
              {
                  // Slot 1 now holds an object without a PianoKey, and the resize below leaves a
                  // normal clip for key 0 only.
                  main->pianoKeyObjects[1] = engine::GameObject::Create("NotAKey");
                  main->keySoundNormal.resize(1);
              });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BareKey: a piano key needs a child with its sprite"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Card: piano key object 1 has no PianoKey"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Card: keySoundNormal has 1 clips for 3 keys"));
    // The slot stays in the list but empty, so the last key keeps index 2 and still matches its
    // place in the clip sets.
    EXPECT_FALSE(main->pianoKeys()[1]);

    Touch(1, engine::TouchAction::Down, KeyPoint(0));
    EXPECT_EQ(Sounding(Key(0)), "normal0");
    Touch(1, engine::TouchAction::Up, KeyPoint(0));
    Touch(1, engine::TouchAction::Down, KeyPoint(2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Clip is null"));
    EXPECT_EQ(Sounding(Key(2)), "");
    Touch(1, engine::TouchAction::Up, KeyPoint(2));
    // The gaps made above may raise warnings but no error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
