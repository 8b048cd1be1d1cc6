/*
 * Plays the Cook scene and follows a vegetable from sliding in, through its cuts, to the dish at
 * the end of the list. Cutting joints raises the count on the current CookVegeSet; after the
 * thirteenth cut CookMain goes from CUTTING to FINISH, and only then does a press on the mascot
 * bring the next vegetable. The dish needs no cuts and finishes by itself after three seconds,
 * after which a press returns to the first vegetable. CookRun drives this either with real taps or
 * by calling the slices and the mascot directly, and most checks wait a number of frames, 60 to
 * the second.
 */
#include "cards/Cook/CookMain.h"
#include "cards/Cook/CookMofli.h"
#include "cards/Cook/CookVegePiece.h"
#include "cards/Cook/CookVegeSet.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleEnd.h"
#include "touch/vyx/VyxSoundGeneral.h"
#include "touch/vyx/VyxSoundLanguage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using CookState = CookMain::CookState;
using Language = LocalizeSystem::Language;

struct CookRun : CardSceneRun
{
    CookMain* main = nullptr;
    CookMofli* mofli = nullptr;

    // With untilPlaying false the scene is only loaded, so a test can watch its very first frame.
    // Otherwise one more second is run, in which the first vegetable finishes sliding in and its
    // slices come to rest at their places.
    explicit CookRun(bool untilPlaying = true)
    {
        EXPECT_TRUE(loader.LoadScene("Cook"));
        main = engine::FindObjectOfType<CookMain>();
        mofli = engine::FindObjectOfType<CookMofli>();
        if (untilPlaying)
        {
            EXPECT_TRUE(RunUntilPlaying());
            app.RunFrames(60);
        }
    }
    CookVegeSet& Vege() const { return *main->curVege; }
    // Looked up again on each call, because curVege changes with every vegetable; a reference kept
    // from before belongs to the old one.
    CookVegePiece& Piece(int index) const { return *Vege().pieceList[static_cast<std::size_t>(index)]; }
    static int Played(const std::string& part) { return PlayedCount(part); }
    // Calls the mascot's own handler without sending a finger through the scene, so it works
    // wherever the mascot is and starts no touch voice.
    void PressMofli()
    {
        engine::PointerEventData touch;
        mofli->OnTouchBegan(touch);
    }
    // Cuts every joint of the vegetable on the board, left to right.
    void CutAll()
    {
        // The last slice has no joint on its right, so of the fourteen calls thirteen cut. The
        // frame afterwards gives the controller the chance to notice the count and turn to FINISH.
        for (const auto& piece : Vege().pieceList)
            piece->CutRight();
        app.Frame();
    }
    // A loose slice has its three touch components enabled and an attached one has none. The two
    // inner checks fail if a slice was switched only in part.
    bool Loose(int index) const
    {
        CookVegePiece& piece = Piece(index);
        const bool drag = piece.tsd->Enabled();
        EXPECT_EQ(piece.tssb->Enabled(), drag);
        EXPECT_EQ(piece.tssg->Enabled(), drag);
        return drag;
    }
};

} // namespace

TEST(CookMain, TheCucumberSlidesInFromTheRightAndTheCardCutsFromTheFirstFrameWithoutAVoice)
{
    engine::CaptureLog log;
    CookRun run(false);
    ASSERT_NE(run.main, nullptr);
    ASSERT_NE(run.mofli, nullptr);
    EXPECT_EQ(run.mofli->main.Get(), run.main) << "the mascot found the controller at its creation";
    run.app.Frame();
    ASSERT_TRUE(run.main->curVege);
    EXPECT_EQ(run.Vege().GetGameObject().Name(), "Cucumber(Clone)");
    EXPECT_EQ(run.Vege().em->prevPos, glm::vec3(5.0f, 0.0f, 0.0f)) << "where the slide-in started";
    EXPECT_EQ(run.main->state, CookState::CUTTING);
    run.app.RunFrames(60);
    EXPECT_NEAR(glm::distance(run.Vege().GetTransform().Position(), glm::vec3(0.0f)), 0.0f, 1e-4f);
    // The three counts are summed, so a single next, finish or fanfare sound would break the zero:
    // the first vegetable arrives unannounced.
    EXPECT_EQ(CookRun::Played("next_") + CookRun::Played("finish_") + CookRun::Played("fanfare"), 0);
    for (int i = 0; i < static_cast<int>(run.Vege().pieceList.size()); ++i)
        EXPECT_FALSE(run.Loose(i)) << "slice " << i;
    CookRun::ExpectNoErrors(log);
}

TEST(CookVegePiece, APressCutsTheJointOnTheRightOrElseTheOneOnTheLeftAndPushesThePartCutOff)
{
    struct Case
    {
        std::vector<int> before; // slices pressed first
        int pressed;
        int cut; // the slice whose joint goes; -1 none
        std::set<int> loose;
    };
    // In the first case joint 12 goes and frees slice 13, while 12 still hangs on 11. In the
    // second, joint 12 is already gone, so the press takes joint 11 and slice 12 is free on both
    // sides. In the third, slice 0 has lost its only joint and has no left neighbour, so nothing
    // is cut.
    const Case cases[] = {
        {{}, 12, 12, {13}},
        {{12}, 12, 11, {12, 13}},
        {{0}, 0, -1, {0}},
    };
    for (const Case& c : cases)
    {
        CookRun run;
        engine::Log::SetEnabled(true);
        for (int index : c.before)
            run.Tap(run.Piece(index).GetTransform().Position());
        // Without gravity, drag or leftover speed, the velocity measured below comes from the push
        // alone.
        for (const auto& piece : run.Vege().pieceList)
        {
            piece->GetRigidbody2D()->SetGravityScale(0.0f);
            piece->GetRigidbody2D()->SetDrag(0.0f);
            piece->GetRigidbody2D()->SetVelocity(glm::vec2(0.0f));
        }
        run.app.RunFrames(3);
        // The scripted draw makes the random part of the cut the same in every case. The log is
        // captured only from here, so the cuts made in preparation do not count.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.75}));
        engine::CaptureLog log;
        const int cutsBefore = CookRun::Played("cut");
        const int countBefore = run.Vege().cutCount;
        run.Tap(run.Piece(c.pressed).GetTransform().Position());
        run.app.RunFrames(2);
        engine::Random::Replace(nullptr);
        const std::string name = "slice " + std::to_string(c.pressed);
        if (c.cut < 0)
        {
            EXPECT_EQ(run.Vege().cutCount, countBefore) << name;
            EXPECT_EQ(CookRun::Played("cut"), cutsBefore) << name;
            // rfind from position 0 matches only at the start of the message, so this means that
            // no record begins with the cut text.
            for (const auto& record : log.records)
                EXPECT_EQ(record.message.rfind("cutRight:", 0), std::string::npos) << record.message;
        }
        else
        {
            CookVegePiece& cut = run.Piece(c.cut);
            EXPECT_FALSE(cut.joint->Enabled()) << name;
            EXPECT_FALSE(cut.cutable) << name;
            EXPECT_TRUE(CookRun::Logged(log, "cutRight:Slice" + std::to_string(c.cut))) << name;
            EXPECT_EQ(run.Vege().cutCount, countBefore + 1) << name;
            EXPECT_EQ(CookRun::Played("cut"), cutsBefore + 1) << name;
            // The slice on the right, alone and weightless, took (300, 50) over one step of 0.02 s.
            const engine::Rigidbody2D& pushed = *run.Piece(c.cut + 1).GetRigidbody2D();
            const float mass = pushed.Mass();
            EXPECT_NEAR(pushed.Velocity().x, 300.0f * 0.02f / mass, 0.05f) << name;
            EXPECT_NEAR(pushed.Velocity().y, 50.0f * 0.02f / mass, 0.05f) << name;
        }
        for (int i = 0; i < static_cast<int>(run.Vege().pieceList.size()); ++i)
            EXPECT_EQ(run.Loose(i), c.loose.count(i) == 1) << name << ": slice " << i;
    }
}

TEST(CookMofli, ThirteenCutsFinishAVegetableAndATapBringsTheNextWhileTheOldOneSlidesOut)
{
    CookRun run;
    engine::CaptureLog log;
    engine::Log::SetEnabled(true);
    const char* reactions[] = {"kyuuri", "ninjin", "finish"};
    const char* names[] = {"Carrot(Clone)", "Radish(Clone)", "Dish(Clone)"};
    for (int index = 0; index < 3; ++index)
    {
        const int voices = CookRun::Played("mofli_");
        run.PressMofli();
        // The direct call and the tap together add one voice, the tap's; neither may move the
        // vegetable on.
        run.Tap(run.mofli->GetTransform().Position());
        run.app.Frame();
        EXPECT_EQ(run.main->state, CookState::CUTTING) << "a press while cutting only speaks";
        EXPECT_EQ(run.main->curVegeIndex, index);
        EXPECT_EQ(CookRun::Played("mofli_"), voices + 1);

        for (int i = 0; i < 12; ++i)
            run.Piece(i).CutRight();
        run.app.Frame();
        EXPECT_EQ(run.main->state, CookState::CUTTING) << "twelve cuts are not enough";
        run.Piece(12).CutRight();
        run.app.Frame();
        EXPECT_EQ(run.main->state, CookState::FINISH);
        EXPECT_EQ(run.mofli->soc->seqObjName, reactions[index]);
        EXPECT_FALSE(run.mofli->tssl->Enabled());

        // Taken before the tap, because afterwards Vege() returns the new vegetable.
        engine::GameObject& old = run.Vege().GetGameObject();
        const int silent = CookRun::Played("mofli_");
        run.Tap(run.mofli->GetTransform().Position());
        EXPECT_EQ(CookRun::Played("mofli_"), silent) << "no touch voice while it waits";
        EXPECT_EQ(run.main->state, CookState::CUTTING) << "by the end of the frame of the press";
        EXPECT_EQ(run.Vege().GetGameObject().Name(), names[index]);
        EXPECT_TRUE(CookRun::Logged(log, std::string("MoveIn:") + names[index]));
        // The touch voice comes back with the next vegetable to cut; when the dish arrives, at
        // index 2, its state is left open.
        EXPECT_TRUE(run.mofli->tssl->Enabled() || index == 2);
        // A Ref turns false once its object is destroyed, so the old vegetable can be asked about
        // after it has gone.
        engine::Ref<engine::GameObject> gone(&old);
        // 60 * 29 / 10 - 1 is 173 frames, which with the frame of the tap makes 2.9 seconds. By
        // then the slide to the left is over but the object is still there; 12 more frames pass
        // the three second mark.
        run.app.RunFrames(60 * 29 / 10 - 1); // 2.9 s after the press
        ASSERT_TRUE(gone);
        EXPECT_NEAR(glm::distance(gone->GetTransform().Position(), glm::vec3(-5.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
        run.app.RunFrames(12);
        EXPECT_FALSE(gone) << "3 s after the press";
        if (index < 2)
            run.app.RunFrames(30);
    }
    CookRun::ExpectNoErrors(log);
}

TEST(CookMain, TheDishIsShownThreeSecondsWithItsFanfareEveryTimeRound)
{
    CookRun run;
    // Fixes the language so that the voice to count is the one with the jp ending.
    LocalizeSystem::ChangeCurrentLanguage(Language::Japanese);
    for (int round = 0; round < 2; ++round)
    {
        for (int index = 0; index < 3; ++index)
        {
            run.CutAll();
            ASSERT_EQ(run.main->state, CookState::FINISH);
            run.PressMofli();
            run.app.RunFrames(60);
        }
        ASSERT_EQ(run.main->curVegeIndex, CookMain::DISH_INDEX);
        EXPECT_EQ(CookRun::Played("fanfare"), round + 1);
        EXPECT_EQ(CookRun::Played("finish_jp"), round + 1);
        EXPECT_EQ(run.mofli->soc->seqObjName, "clear");
        EXPECT_EQ(run.main->state, CookState::CUTTING);
        // 114 frames on top of the 60 since the press give 174, or 2.9 seconds; the 12 that follow
        // carry the dish past three seconds with no cut or press.
        run.app.RunFrames(60 * 19 / 10); // 2.9 s after the press
        EXPECT_EQ(run.main->state, CookState::CUTTING);
        run.app.RunFrames(12);
        EXPECT_EQ(run.main->state, CookState::FINISH);
        EXPECT_EQ(run.mofli->soc->seqObjName, "daikon");
        run.PressMofli();
        run.app.Frame();
        EXPECT_EQ(run.main->curVegeIndex, 0) << "the list wraps";
        EXPECT_EQ(run.Vege().GetGameObject().Name(), "Cucumber(Clone)");
        // Lets the new cucumber slide in before the second round cuts it. That round shows that
        // the fanfare and voice are played again after the list wraps.
        run.app.RunFrames(60);
    }
}

TEST(CookMain, TheVoicesFollowTheLanguageAndEnglishStandsInForAnUnknownOne)
{
    struct Case
    {
        Language language;
        int index;
        const char* voice;
    };
    const Case cases[] = {
        {Language::Japanese, 0, "next_jp"},
        {Language::English, 1, "next_en"},
        {Language::Chinese, 2, "next_cn"},
        {Language::Unknown, 1, "next_en"},
    };
    for (const Case& c : cases)
    {
        CookRun run;
        // The language changes while the scene is running, so the voice has to be chosen at the
        // press and not when the scene loads.
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        EXPECT_EQ(CookMain::LangIndex(), c.index) << LocalizeSystem::LanguageName(c.language);
        run.CutAll();
        const int before = CookRun::Played(c.voice);
        run.PressMofli();
        run.app.RunFrames(60);
        EXPECT_EQ(CookRun::Played(c.voice), before + 1) << LocalizeSystem::LanguageName(c.language);
    }
}
