/*
 * Loads the Koboshi scene and hands taps straight to the doll, then checks its rocking, face,
 * voice and run. A tap's side and distance set how far the doll leans, its height decides whether
 * a line is spoken, and quick taps raise a count that sends the doll running on the seventh.
 * Random draws are scripted wherever the outcome depends on them. Time is stepped in frames at 60
 * a second, so the frame counts between taps decide whether they belong to one burst.
 */
#include "cards/Koboshi/KoboshiMain.h"
#include "cards/Koboshi/KoboshiMofli.h"
#include "cards/Koboshi/KoboshiMofliOneframe.h"
#include "cards/Koboshi/KoboshiMofliRun.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/Easer.h"
#include "touch/easer/EaserFloat.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Language = LocalizeSystem::Language;

struct KoboshiRun : CardSceneRun
{
    KoboshiMain* main = nullptr;
    KoboshiMofli* doll = nullptr;
    engine::GameObject* face = nullptr;
    engine::GameObject* runner = nullptr;
    int loadErrors = 0; // counted even while the game manager silences the log

    // With `beforeFirstFrame`, the scene is changed after its creation and before its first frame.
    template <typename F>
    explicit KoboshiRun(F beforeFirstFrame)
    {
        EXPECT_TRUE(loader.LoadScene("Koboshi"));
        // The callback gets this object before the lookups further down, so main, doll, face and
        // runner are still null and it has to find its objects itself.
        beforeFirstFrame(*this);
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
        loadErrors = engine::Log::ErrorCount();
        main = engine::FindObjectOfType<KoboshiMain>();
        doll = engine::FindObjectOfType<KoboshiMofli>();
        face = engine::FindGameObject("Koboshi/Face");
        runner = engine::FindGameObject("KoboshiRun");
        // The runner is inactive while the doll is at home and the search by name may miss it, so
        // the selector's own array supplies it.
        if (!runner && main)
            runner = main->activeObjectSelector->objArray[KoboshiMain::OBJ_RUN].Get();
    }
    KoboshiRun() : KoboshiRun([](KoboshiRun&) {}) {}
    // The random source and the two menu flags are static and outlive the scene, so they are put
    // back here to keep one test from changing the next.
    ~KoboshiRun()
    {
        engine::Random::Replace(nullptr);
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
    }

    // A press of the doll at a world point, as the touch system hands it over, then one frame.
    void Press(glm::vec3 world)
    {
        // Calling the handler directly skips hit testing, so a tap may lie well beside the doll,
        // such as at x = 5. The event carries both the pixel and the camera, from which the world
        // point can be worked out again.
        engine::PointerEventData event;
        event.position = Pixel(world);
        event.pressEventCamera = engine::FindObjectOfType<engine::Camera>();
        doll->OnTouchBegan(event);
        app.Frame();
    }
    int Pose() const { return doll->activeObjectSelector->CurObjIndex(); }
    int Face() const { return face->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    // Maps the engine's 0 to 360 onto -180 to 180, so that a lean to the other side reads as
    // negative: 342 becomes -18.
    float Angle() const
    {
        const float z = doll->GetTransform().EulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    glm::vec3 At() const { return doll->GetTransform().Position(); }
    int Effects() const
    {
        int count = 0;
        for (const SequencialObjectController* player : engine::FindObjectsOfType<SequencialObjectController>())
            count += player->GetGameObject().Name() == "Star(Clone)";
        return count;
    }
    // Finds the channel by the handle's id and returns its clip name. The two fallback texts keep
    // a sound that was not started apart from a handle whose channel is gone.
    static std::string On(const std::optional<AudioHandle>& handle)
    {
        if (!handle)
            return "no handle";
        for (const auto& channel : AudioManager::Instance()->seChannels)
            if (channel->Id == handle->Id)
                return channel->ClipName();
        return "no channel";
    }
    // The draws are used in order, so they must match the order in which the code under test asks
    // for them.
    void Script(std::vector<double> draws) { engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(draws)); }
};

// The height for speaking lies between y = 0.28, which stays silent, and 0.32, which speaks. HEAD
// is well above it and BASE well below.
constexpr glm::vec3 HEAD{0.3f, 1.0f, 0.0f};
constexpr glm::vec3 BASE{-0.5f, -2.0f, 0.0f};

} // namespace

TEST(KoboshiMofli, TheTapsSideSetsTheRockingAndOnlyAHighTapSpeaks)
{
    KoboshiRun run;
    ASSERT_NE(run.doll, nullptr);
    LocalizeSystem::ChangeCurrentLanguage(Language::English);
    struct Case
    {
        glm::vec3 tap;
        float rotation;
        float moving;
        bool voice;
    };
    // The rotation is 12 times the tap's x and the shift is its negative, with x held to 2 on
    // either side. So x = -1 gives -12 and 1, while x = 5 counts as 2 and gives 24 and -2.
    const Case cases[] = {
        {{5.0f, 1.0f, 0.0f}, 24.0f, -2.0f, true},   {{2.0f, -1.0f, 0.0f}, 24.0f, -2.0f, false},
        {{-1.0f, 0.32f, 0.0f}, -12.0f, 1.0f, true}, {{-4.0f, 0.28f, 0.0f}, -24.0f, 2.0f, false},
        {{0.5f, -3.0f, 0.0f}, 6.0f, -0.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tap.x << ", " << c.tap.y);
        run.app.RunFrames(70); // each tap a burst of its own
        // Counts of clips by the start of their name, taken before the tap because they keep
        // growing over the cases.
        const int voices = KoboshiRun::PlayedCount("voice_en_");
        const int general = KoboshiRun::PlayedCount("touch_0");
        // The first draw picks the line or the general sound, the second the face: C.
        run.Script({0.5, 0.6});
        run.Press(c.tap);
        EXPECT_FLOAT_EQ(run.doll->rotationAmp, c.rotation);
        EXPECT_FLOAT_EQ(run.doll->movingAmp, c.moving);
        EXPECT_EQ(run.doll->curFaceState, KoboshiFaceState::C);
        EXPECT_EQ(run.Face(), 2);
        EXPECT_EQ(KoboshiRun::PlayedCount("voice_en_") - voices, c.voice ? 1 : 0);
        EXPECT_EQ(KoboshiRun::PlayedCount("touch_0") - general, c.voice ? 0 : 1);
        EXPECT_EQ(run.Effects(), c.voice ? 1 : 0);
        if (c.voice)
        {
            EXPECT_EQ(KoboshiRun::On(run.doll->handle), "voice_en_1");
            const auto* star = engine::FindGameObject("Star(Clone)");
            ASSERT_NE(star, nullptr);
            // Compared in two dimensions, since the star may be drawn at another depth than the
            // tap.
            EXPECT_LT(glm::distance(glm::vec2(star->GetTransform().Position()), glm::vec2(c.tap)), 1e-3f);
        }
        run.app.RunFrames(30);
        EXPECT_EQ(run.Effects(), 0) << "the effect removes itself";
    }
}

TEST(KoboshiMofli, TheLineFollowsTheLanguageAndEnglishStandsInForAnUnknownOne)
{
    KoboshiRun run;
    struct Case
    {
        Language language;
        const char* line;
    };
    for (const Case& c : {Case{Language::Japanese, "voice_jp_2"}, Case{Language::English, "voice_en_2"},
                          Case{Language::Chinese, "voice_cn_2"}, Case{Language::Unknown, "voice_en_2"}})
    {
        SCOPED_TRACE(LocalizeSystem::LanguageName(c.language));
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        run.app.RunFrames(70);
        run.Script({0.9, 0.0});
        // A copy, because the press replaces the doll's handle. It is empty in the first round,
        // when there is nothing to compare with.
        const std::optional<AudioHandle> before = run.doll->handle;
        run.Press(HEAD);
        EXPECT_EQ(KoboshiRun::On(run.doll->handle), c.line);
        if (before)
        {
            EXPECT_NE(run.doll->handle->Id, before->Id) << "a fresh channel each tap";
        }
    }
}

TEST(KoboshiMofli, TheDollStepsThroughItsPosesAlongTheCurveAndRestsUpright)
{
    KoboshiRun run;
    const glm::vec3 home = run.doll->defPos;
    EXPECT_LT(glm::distance(home, glm::vec3(0.0f, -3.4f, 0.0f)), 1e-4f) << "where the scene puts it";
    // A tap at x = 1.5 gives a rotation of 18 and a shift of -1.5, the two factors used in the
    // checks of the loop.
    run.Press({1.5f, 1.0f, 0.0f});
    EXPECT_EQ(run.Pose(), 0);
    EaserFloat& easer = *run.doll->easerFloat;
    struct Case
    {
        float value;
        int pose;
    };
    // The tween's value picks one of the poses 0 to 19, and values outside 0 to 1 stay at the
    // ends: 1.3 gives pose 19 and -0.2 gives pose 0.
    for (const Case& c : {Case{0.0f, 0}, Case{0.26f, 5}, Case{0.5f, 10}, Case{0.74f, 14}, Case{0.999f, 19},
                          Case{1.3f, 19}, Case{-0.2f, 0}})
    {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(easer.isChanging);
        easer.value = c.value; // read by the doll's step before the tween's own at the frame's end
        run.app.Frame();
        // The curve is read at the pose's own fraction and not at the raw value, so the lean moves
        // in steps with the picture: 0.5 shows pose 10 and leans as at 10/19.
        const float e = Easer::Ease(EaserEase::KoboshiRotation, 0.0f, 1.0f, c.pose / 19.0f);
        EXPECT_EQ(run.Pose(), c.pose);
        EXPECT_NEAR(run.Angle(), e * 18.0f, 1e-3f);
        EXPECT_NEAR(run.At().x, home.x - e * 1.5f, 1e-4f);
        EXPECT_NEAR(run.At().y, home.y, 1e-4f);
    }
    // Makes sure that the curve is not flat there; if it gave zero, the angle and position checks
    // would also pass for a doll standing still.
    EXPECT_GT(std::abs(Easer::Ease(EaserEase::KoboshiRotation, 0.0f, 1.0f, 5 / 19.0f)), 0.1f) << "the curve leans";

    run.app.RunFrames(25);
    ASSERT_GT(run.Pose(), 0);
    run.Press({1.5f, 1.0f, 0.0f});
    EXPECT_EQ(run.Pose(), 0) << "a new tap starts over";
    // The second draw, 0.99, gives face D, so that the later return to face A at rest is a visible
    // change.
    run.Script({0.0, 0.99});
    run.Press({-1.0f, -1.0f, 0.0f});
    EXPECT_EQ(run.Face(), 3);
    run.app.RunFrames(60);
    EXPECT_FALSE(easer.isChanging);
    EXPECT_EQ(run.Face(), 0) << "face A at rest";
    EXPECT_EQ(run.Pose(), 0);
    EXPECT_NEAR(run.Angle(), 0.0f, 1e-4f);
    EXPECT_LT(glm::distance(run.At(), home), 1e-4f);
}

TEST(KoboshiMain, TheSeventhTapOfABurstSendsTheDollRunningAndItComesBackUpright)
{
    KoboshiRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_NE(run.runner, nullptr);
    LocalizeSystem::ChangeCurrentLanguage(Language::Chinese);
    const glm::vec3 home = run.doll->defPos;
    // High and low taps alternate to show that both count. With the frame inside Press, 54 frames
    // lie between taps, short enough to keep the burst alive.
    for (int tap = 1; tap <= 6; ++tap)
    {
        run.Press(tap % 2 ? HEAD : BASE);
        EXPECT_EQ(run.doll->voltage, tap);
        run.app.RunFrames(53); // 0.9 s from tap to tap
    }
    EXPECT_EQ(run.main->curState, KoboshiMainState::NORMAL);
    run.app.RunFrames(67); // a pause of more than a second
    EXPECT_EQ(run.doll->voltage, 0);
    for (int tap = 1; tap <= 6; ++tap)
    {
        run.Press(BASE);
        // Only 18 frames pass before the seventh tap, so the rocking is still under way and the
        // test can see it being stopped.
        run.app.RunFrames(tap < 6 ? 53 : 17); // the last one still rocking at the seventh
    }
    ASSERT_EQ(run.main->curState, KoboshiMainState::NORMAL);
    ASSERT_TRUE(run.doll->easerFloat->isChanging);
    // One draw is enough, for the running line; the face is set to A on this tap instead of being
    // drawn.
    run.Script({0.99});
    run.Press(HEAD);
    EXPECT_EQ(run.main->curState, KoboshiMainState::RUN);
    EXPECT_EQ(run.doll->curFaceState, KoboshiFaceState::A);
    EXPECT_FALSE(run.doll->easerFloat->isChanging) << "stopped by the tap";
    EXPECT_FALSE(run.doll->GetGameObject().ActiveSelf());
    EXPECT_TRUE(run.runner->ActiveSelf());
    // The frame inside Press already moves the runner by one step, 4/60. Another 59 frames
    // complete the first second, at 4 units.
    EXPECT_NEAR(run.runner->GetTransform().Position().x, 4.0f / 60.0f, 1e-4f) << "from the origin";
    EXPECT_EQ(KoboshiRun::On(run.main->handle), "run_cn_1");
    const int runChannel = run.main->handle->Id;
    run.app.RunFrames(59);
    EXPECT_NEAR(run.runner->GetTransform().Position().x, 4.0f, 1e-3f) << "awaySpeed units a second";
    EXPECT_NEAR(run.runner->GetTransform().Position().y, 0.0f, 1e-4f);

    run.doll->ChangeFaceState(KoboshiFaceState::D); // a face left over from before the run
    // This makes 179 frames since the tap, one short of 3 seconds. Three more carry it safely over
    // the limit without depending on rounding.
    run.app.RunFrames(60 * 2 - 1);
    EXPECT_EQ(run.main->curState, KoboshiMainState::RUN) << "3 s have not passed yet";
    run.app.RunFrames(3);
    EXPECT_EQ(run.main->curState, KoboshiMainState::NORMAL);
    EXPECT_TRUE(run.doll->GetGameObject().ActiveSelf());
    EXPECT_FALSE(run.runner->ActiveSelf());
    // The doll was stopped in mid-rock, so its position, angle and pose have to be put back on its
    // return or it would reappear leaning.
    EXPECT_LT(glm::distance(run.At(), home), 1e-4f);
    EXPECT_NEAR(run.Angle(), 0.0f, 1e-4f);
    EXPECT_EQ(run.Pose(), 0);
    EXPECT_EQ(run.doll->GetTransform().LocalScale(), glm::vec3(1.1f));
    EXPECT_EQ(run.doll->voltage, 0);
    ASSERT_TRUE(run.main->handle);
    EXPECT_EQ(run.main->handle->Id, runChannel) << "the restart sound replaces the run line";
    EXPECT_EQ(KoboshiRun::On(run.main->handle), "boing");
    EXPECT_EQ(run.Face(), 0) << "back to A at rest";

    run.Press(HEAD);
    EXPECT_EQ(run.doll->voltage, 1) << "a new burst";
    EXPECT_EQ(run.main->curState, KoboshiMainState::NORMAL);
}

TEST(KoboshiMofli, TheSceneFindsItsFaceAndAFaceHiddenWhenTheDollStartsNeverChanges)
{
    {
        KoboshiRun run;
        EXPECT_EQ(run.loadErrors, 0);
        ASSERT_EQ(run.doll->koboshiMofliOnChangeStates.size(), 1u);
    }
    // The doll gathers its observers when it starts. A face that is hidden at that moment is left
    // out, which is logged as one error.
    KoboshiRun run([](KoboshiRun&) { engine::FindGameObject("Koboshi/Face")->SetActive(false); });
    EXPECT_EQ(run.loadErrors, 1) << "no observer found";
    ASSERT_TRUE(run.doll->koboshiMofliOnChangeStates.empty());
    // The constructor's search by name does not supply the hidden face, so it is fetched through
    // the doll.
    run.face = run.doll->GetGameObject().FindChild("Face");
    ASSERT_NE(run.face, nullptr);
    // Showing the face later does not add it to the observers: the doll's state goes to D while
    // the face stays on its first picture.
    run.face->SetActive(true);
    run.Script({0.0, 0.99});
    run.Press(BASE);
    EXPECT_EQ(run.doll->curFaceState, KoboshiFaceState::D);
    EXPECT_EQ(run.Face(), 0) << "the face was not listening";
}

TEST(KoboshiMain, TheNameAndColourButtonsHideTheTitleAndBlackenTheDoll)
{
    KoboshiRun run;
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindObjectOfType<VyxContentTitleSprite>();
    ASSERT_NE(title, nullptr);
    const auto* titleRenderer = title->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(titleRenderer->sprite);
    EXPECT_TRUE(titleRenderer->Enabled());
    menu->OnClickNameButton();
    EXPECT_FALSE(titleRenderer->Enabled());
    menu->OnClickNameButton();
    EXPECT_TRUE(titleRenderer->Enabled());

    // Pose00 is the picture shown at rest. The face is a separate renderer, so it is checked as
    // well to make sure the silhouette has no uncoloured part.
    const auto* body =
        run.doll->GetGameObject().FindChild("Poses")->FindChild("Pose00")->GetComponent<engine::SpriteRenderer>();
    const auto* faceA = run.face->FindChild("FaceA")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(body->color, engine::Color::White());
    menu->OnClickColorButton();
    EXPECT_EQ(body->color, engine::Color::Black());
    EXPECT_EQ(faceA->color, engine::Color::Black());
    menu->OnClickColorButton();
    EXPECT_EQ(body->color, engine::Color::White());
}

TEST(KoboshiMofli, WithoutLinesTheCreationLogsAnErrorAndAHighTapStaysSilent)
{
    KoboshiRun run;
    engine::GameObject& object = engine::GameObject::Create("Mute");
    // The objects are inactive while they are put together, which holds back the start of their
    // components. The easer is then in place when the doll starts, and both errors fall after the
    // count is taken.
    object.SetActive(false);
    object.AddComponent<EaserFloat>();
    KoboshiMofli& mute = object.AddComponent<KoboshiMofli>();
    engine::GameObject& other = engine::GameObject::Create("Quiet");
    other.SetActive(false);
    KoboshiMain& quiet = other.AddComponent<KoboshiMain>();
    const int errors = engine::Log::ErrorCount();
    object.SetActive(true);
    other.SetActive(true);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 2) << "one for each empty list";
    run.app.Frame();

    const int voices = KoboshiRun::PlayedCount("voice_");
    // Built by hand because Press goes to the scene's own doll, not to this one.
    engine::PointerEventData event;
    event.position = KoboshiRun::Pixel(HEAD);
    event.pressEventCamera = engine::FindObjectOfType<engine::Camera>();
    mute.OnTouchBegan(event);
    run.app.Frame();
    EXPECT_FALSE(mute.handle);
    EXPECT_EQ(KoboshiRun::PlayedCount("voice_"), voices);
    EXPECT_EQ(mute.voltage, 1) << "it still rocks";
    EXPECT_TRUE(mute.easerFloat->isChanging);

    // Without lines the run still has to be entered with no handle set and no clip played.
    quiet.ChangeState(KoboshiMainState::RUN);
    EXPECT_FALSE(quiet.handle);
    EXPECT_EQ(KoboshiRun::PlayedCount("run_"), 0);
}
