/*
 * Plays the footprint quiz in its loaded scene and checks the order of a round: a trail with its
 * sounds, the question, the answer buttons, then the reaction to a tap. Each test builds an
 * AshiatoRun, which loads the scene and runs the first frame; most then call Play to reach the
 * first question and Ask to start a fresh one on a chosen trail. Random draws go through one
 * shared generator, which the tests replace with scripted values to fix the trail, the right
 * button and the wrong answers. A script has to be in place before the call or tap that draws from
 * it.
 */
#include "cards/Ashiato/AshiatoAshiatoPlayer.h"
#include "cards/Ashiato/AshiatoButton.h"
#include "cards/Ashiato/AshiatoMain.h"
#include "cards/Ashiato/AshiatoMofli.h"
#include "cards/Ashiato/AshiatoSequenceObjectController.h"
#include "cards/Ashiato/AshiatoSequentialSoundPlayer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserScaleOnUpdate.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int FRAMES_PER_SECOND = 60;

// Rounds to the nearest frame, because a product such as 0.55f * 60 may fall just beside 33 and
// plain truncation could lose a frame. Meant for times of zero or more.
int FramesIn(float seconds)
{
    return static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5f);
}

// The unit draw that makes an integer draw in [0, n) give k.
double Pick(int k, int n)
{
    return (k + 0.5) / n;
}

// Replaces the shared generator, so the script stays in force beyond this call until the next
// Replace. Draws are used in list order.
void Script(std::vector<double> draws)
{
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
}

using MofliState = AshiatoMofli::State;

struct AshiatoRun : CardSceneRun
{
    AshiatoMain* main = nullptr;
    AshiatoMofli* mofli = nullptr;
    AshiatoAshiatoPlayer* player = nullptr;

    // Settings must be changed between loading and the first frame, since that frame checks the
    // button count and clamps _ashiatoCount. If the main object is not found, mofli and player
    // stay null as well.
    explicit AshiatoRun(int extraButtons = 0, int ashiatoCount = 10)
    {
        EXPECT_TRUE(loader.LoadScene("Ashiato"));
        main = engine::FindObjectOfType<AshiatoMain>();
        if (!main)
            return;
        // Copies of the first button, added before the card's first frame checks the count.
        for (int i = 0; i < extraButtons; ++i)
            main->_buttons.emplace_back(
                engine::Instantiate(main->_buttons[0]->GetGameObject()).GetComponent<AshiatoButton>());
        main->_ashiatoCount = ashiatoCount;
        app.Frame();
        mofli = main->_mofli.Get();
        player = main->_ashiatoPlayer.Get();
    }
    // Removes a script a test may have left in the shared generator, so it does not reach the next
    // test.
    ~AshiatoRun() { engine::Random::Replace(nullptr); }

    // Until the first question is asked: its steps are over, and no buttons pop up once another question starts.
    void Play()
    {
        EXPECT_TRUE(RunUntilPlaying());
        for (int i = 0; i < FramesIn(5.0f) && mofli->CurState() != MofliState::Speak; ++i)
            app.Frame();
        EXPECT_EQ(mofli->CurState(), MofliState::Speak);
    }
    // A fresh question on `trail`; later draws come from a seeded generator.
    void Ask(int trail)
    {
        // The script holds a single draw, used by main->Play() for the trail. It is taken out
        // straight afterwards, so draws made in later frames do not depend on it. The mixer is
        // reset before the question starts, so sound counts in the tests begin at this round.
        Script({Pick(trail, main->_ashiatoCount)});
        engine::AudioMixer::Shared().Reset();
        main->Play();
        engine::Random::Replace(nullptr);
    }
    std::vector<AshiatoButton*> Buttons() const
    {
        std::vector<AshiatoButton*> buttons;
        for (const auto& ref : main->_buttons)
            buttons.push_back(ref.Get());
        return buttons;
    }
    static bool Touchable(const AshiatoButton* button) { return button->_vyxElement->Enabled(); }
    // Until every button has popped up and can be touched, after the trail and the question.
    bool AwaitButtons()
    {
        for (int i = 0; i < FramesIn(12.0f); ++i)
        {
            const auto buttons = Buttons();
            if (std::all_of(buttons.begin(), buttons.end(), Touchable))
                return true;
            app.Frame();
        }
        return false;
    }
    // A button is right when it shows the trail being asked. Before the buttons are set for the
    // current question, the match may be missing and the result null.
    AshiatoButton* Right() const
    {
        for (AshiatoButton* button : Buttons())
            if (button->CurIndex() == main->CurIndex())
                return button;
        return nullptr;
    }
    AshiatoButton* Wrong() const
    {
        for (AshiatoButton* button : Buttons())
            if (button->CurIndex() != main->CurIndex())
                return button;
        return nullptr;
    }
    void TapButton(const AshiatoButton* button) { Tap(button->GetTransform().Position()); }
    // Each enabled sprite adds 1. `trail` indexes _soces directly and has to be in range.
    int PrintsShown(int trail) const
    {
        int shown = 0;
        for (const auto& sprite : player->_soces[static_cast<std::size_t>(trail)]->_sprites)
            shown += sprite->Enabled();
        return shown;
    }
};

TEST(AshiatoScene, TheTyreTrailPlaysOneTyreSoundAndNoSteps)
{
    AshiatoRun run;
    run.Play();
    run.Ask(AshiatoAshiatoPlayer::TIRE_INDEX);
    EXPECT_TRUE(run.player->_soces[9]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(run.player->_soces[0]->GetGameObject().ActiveSelf());
    // At 3.4 s, prints spaced 0.5 s apart have appeared at 0.5, 1.0 and so on up to 3.0, which
    // makes six; the seventh is due at 3.5 s.
    run.app.RunFrames(FramesIn(3.4f));
    EXPECT_EQ(CardSceneRun::PlayedCount("tire"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("step"), 0);
    EXPECT_EQ(run.PrintsShown(9), 6) << "a print every 0.5 s";
}

TEST(AshiatoScene, AnAnimalTrailShowsPrintsAndStepsThenTheQuestionFollowsAfterThreeAndAHalfSeconds)
{
    AshiatoRun run;
    run.Play();
    run.Ask(1); // eight frog prints: more than 3.5 s shows
    ASSERT_EQ(run.player->_soces[1]->_sprites.size(), 8u);
    EXPECT_EQ(run.PrintsShown(1), 0);
    // The times lie 0.05 s, or three frames, beside the half-second marks, so a print is counted
    // clearly before or after it appears.
    const struct
    {
        float at;
        int prints;
        int steps;
    } cases[] = {{0.45f, 0, 1}, {0.55f, 1, 1}, {1.05f, 2, 3}, {2.05f, 4, 6}, {3.45f, 6, 10}};
    // Frames already run since the question began. Each row runs only the difference: 27 frames up
    // to 0.45 s, then 33 - 27 = 6 more up to 0.55 s.
    int frame = 0;
    for (const auto& c : cases)
    {
        run.app.RunFrames(FramesIn(c.at) - frame);
        frame = FramesIn(c.at);
        EXPECT_EQ(run.PrintsShown(1), c.prints) << "at " << c.at << " s";
        EXPECT_EQ(CardSceneRun::PlayedCount("step"), c.steps) << "at " << c.at << " s";
        EXPECT_EQ(run.mofli->CurState(), MofliState::Base) << "at " << c.at << " s";
    }
    run.app.RunFrames(FramesIn(3.55f) - frame);
    EXPECT_EQ(run.mofli->CurState(), MofliState::Speak) << "the question goes on before the last prints show";
    // Even with a print due at 3.5 s, at most seven of the eight can be showing.
    EXPECT_LT(run.PrintsShown(1), 8);
    EXPECT_EQ(CardSceneRun::PlayedCount("speak"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("tire"), 0);
}

TEST(AshiatoScene, SetButtonsPlacesTheRightAnimalByTheDrawAndNeverRepeatsAWrongOne)
{
    // Third row traced, with trail 3 asked and button 1 drawn as the right one: button 0 draws 3,
    // the right answer, and draws again for 5. Button 2 draws 5, a repeat, then 3, then takes 7.
    // Button 3 takes 6. The buttons show 5, 3, 7, 6.
    const struct
    {
        int right;                 // the button drawn for the right answer
        std::vector<int> wrong;    // the trail draws for the other buttons, redraws included
        std::vector<int> expected; // the trail each button shows
    } cases[] = {
        {0, {1, 2, 4}, {3, 1, 2, 4}},
        {3, {0, 9, 8}, {0, 9, 8, 3}},
        {1, {3, 5, 5, 3, 7, 6}, {5, 3, 7, 6}}, // the right one and a repeat are drawn again
    };
    for (const auto& c : cases)
    {
        AshiatoRun run;
        run.Play();
        run.Ask(3);
        // The order has to match the use in SetButtons: first the right button out of four, then
        // trails for the others.
        std::vector<double> draws{Pick(c.right, 4)};
        for (int w : c.wrong)
            draws.push_back(Pick(w, AshiatoMain::TRAIL_COUNT));
        Script(draws);
        // Called directly, without waiting for the trail and the question, so the script is not
        // used up by other draws in between.
        run.main->SetButtons();
        std::vector<int> shown;
        for (AshiatoButton* button : run.Buttons())
        {
            shown.push_back(button->CurIndex());
            EXPECT_EQ(button->_aos->CurObjIndex(), button->CurIndex());
            EXPECT_TRUE(button->_aos->GetGameObject().ActiveSelf());
            EXPECT_FALSE(button->_soc->GetGameObject().ActiveSelf());
        }
        EXPECT_EQ(shown, c.expected) << "right button " << c.right;
        EXPECT_EQ(CardSceneRun::PlayedCount("pop"), 4);
    }
}

TEST(AshiatoScene, AButtonTappedBeforeItsPopUpEndsDoesNothing)
{
    AshiatoRun run;
    run.Play();
    run.Ask(2);
    // 3.6 s is just past the 3.5 s of the trail, so the question has begun and the pop-up is still
    // to come.
    run.app.RunFrames(FramesIn(3.6f));
    AshiatoButton* button = nullptr;
    for (int i = 0; i < FramesIn(5.0f) && !button; ++i)
    {
        run.app.Frame();
        AshiatoButton* first = run.Buttons()[0];
        // Picks a frame where the button is almost full size but still growing. A tap at its
        // centre then meets a visible button, and only its disabled touch element keeps it from
        // answering.
        if (first->_easerScale->CurState() == EaserScaleOnUpdate::EaserScaleState::Easing &&
            first->GetTransform().LocalScale().x > 0.9f)
            button = first;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(AshiatoRun::Touchable(button));
    run.TapButton(button);
    EXPECT_EQ(run.mofli->CurState(), MofliState::Base);
    EXPECT_EQ(CardSceneRun::PlayedCount("wrong") + CardSceneRun::PlayedCount("cheer"), 0);
    EXPECT_FALSE(run.main->_front->ActiveSelf());
    ASSERT_TRUE(run.AwaitButtons());
    EXPECT_EQ(button->_easerScale->CurState(), EaserScaleOnUpdate::EaserScaleState::Idle);
}

TEST(AshiatoScene, TwoWrongTapsRestartTheSadPoseAndItsTwoSeconds)
{
    AshiatoRun run;
    run.Play();
    run.Ask(5);
    ASSERT_TRUE(run.AwaitButtons());
    AshiatoButton* wrong = run.Wrong();
    ASSERT_NE(wrong, nullptr);
    run.TapButton(wrong);
    EXPECT_EQ(run.mofli->CurState(), MofliState::Bad);
    run.app.RunFrames(FramesIn(1.5f));
    run.TapButton(wrong);
    EXPECT_EQ(run.mofli->CurState(), MofliState::Bad);
    // Had the second tap not restarted the two seconds, the pose would have ended 2 s after the
    // first tap and this check would see Base. The 0.6 s that follow bring the time since the
    // second tap to 2.1 s.
    run.app.RunFrames(FramesIn(1.5f));
    EXPECT_EQ(run.mofli->CurState(), MofliState::Bad) << "3 s after the first tap, 1.5 s after the second";
    run.app.RunFrames(FramesIn(0.6f));
    EXPECT_EQ(run.mofli->CurState(), MofliState::Base);
    EXPECT_EQ(CardSceneRun::PlayedCount("wrong"), 2);
    EXPECT_EQ(CardSceneRun::PlayedCount("bad_"), 2);
    EXPECT_TRUE(AshiatoRun::Touchable(wrong)) << "the buttons stay";
    EXPECT_FALSE(run.main->_front->ActiveSelf());
}

TEST(AshiatoScene, ARightAnswerPlaysTheAnimalCheersAndShowsTheFrontWhoseTapAsksAgain)
{
    AshiatoRun run;
    run.Play();
    run.Ask(7);
    ASSERT_TRUE(run.AwaitButtons());
    AshiatoButton* right = run.Right();
    ASSERT_NE(right, nullptr);
    run.TapButton(right);
    EXPECT_EQ(run.mofli->CurState(), MofliState::Good);
    EXPECT_TRUE(run.main->_front->ActiveSelf());
    EXPECT_FALSE(right->_aos->GetGameObject().ActiveSelf());
    ASSERT_TRUE(right->_soc->GetGameObject().ActiveSelf());
    ASSERT_NE(right->_soc->curSeqObj, nullptr);
    EXPECT_EQ(right->_soc->curSeqObj->name, "Usagi");
    EXPECT_EQ(CardSceneRun::PlayedCount("cheer"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("good_"), 1);
    for (AshiatoButton* button : run.Buttons())
        EXPECT_FALSE(AshiatoRun::Touchable(button));
    // Longer than the two seconds of the sad pose, to show that the good pose does not run out in
    // the same way.
    run.app.RunFrames(FramesIn(3.0f));
    EXPECT_EQ(run.mofli->CurState(), MofliState::Good) << "until the next question";

    // Set before the tap, because the tap starts the next question and draws its trail at once.
    // Pick(0, 10) is 0.05, which gives trail 0.
    Script({Pick(0, 10)});
    run.Tap(run.main->_front->GetTransform().Position());
    EXPECT_FALSE(run.main->_front->ActiveSelf());
    EXPECT_EQ(run.main->CurIndex(), 0);
    EXPECT_EQ(run.mofli->CurState(), MofliState::Base);
    EXPECT_TRUE(run.player->_soces[0]->GetGameObject().ActiveSelf());
    for (AshiatoButton* button : run.Buttons())
        EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(0.0f));
}

TEST(AshiatoScene, ALoweredCountAsksFromTheFirstTrailsButWrongAnswersComeFromAllTen)
{
    AshiatoRun run;
    run.Play();
    run.main->_ashiatoCount = 2;
    std::set<int> wrongShown;
    // With a count of 2 these draws give trails 0, 1 and 1: 0.99 * 2 = 1.98 and 0.6 * 2 = 1.2 both
    // truncate to 1.
    for (double draw : {0.0, 0.99, 0.6})
    {
        // After the trail, button 0 is made the right one and the other three get 9, 8 and 7, all
        // beyond the lowered count of 2.
        Script({draw, Pick(0, 4), Pick(9, 10), Pick(8, 10), Pick(7, 10)});
        run.main->Play();
        EXPECT_LT(run.main->CurIndex(), 2);
        run.main->SetButtons();
        for (AshiatoButton* button : run.Buttons())
            if (button->CurIndex() != run.main->CurIndex())
                wrongShown.insert(button->CurIndex());
    }
    EXPECT_EQ(wrongShown, (std::set<int>{7, 8, 9}));
}

TEST(AshiatoScene, ElevenButtonsLogAnErrorAndTheQuizGoesOnWithTen)
{
    // Declared before the run, because the error is logged during the first frame, inside the
    // constructor. Seven copies added to the scene's four buttons make eleven.
    engine::CaptureLog log;
    AshiatoRun run(7);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "11 answer buttons, at most 10"));
    ASSERT_EQ(run.main->_buttons.size(), 10u);
    run.Play();
    run.Ask(4);
    ASSERT_TRUE(run.AwaitButtons());
    std::set<int> shown;
    for (AshiatoButton* button : run.Buttons())
        shown.insert(button->CurIndex());
    // One right trail and nine different wrong ones use up all ten, so ten buttons are the most
    // that can be filled without a repeat.
    EXPECT_EQ(shown.size(), 10u) << "every trail on one button";
    run.TapButton(run.Right());
    EXPECT_EQ(run.mofli->CurState(), MofliState::Good);
}

TEST(AshiatoScene, ACountOutsideOneToTenIsClampedToTheTrailsWithAWarning)
{
    const struct
    {
        int count;
        int clamped;
        bool warned;
    } cases[] = {{0, 1, true}, {-3, 1, true}, {11, 10, true}, {10, 10, false}, {1, 1, false}};
    for (const auto& c : cases)
    {
        engine::CaptureLog log;
        AshiatoRun run(0, c.count);
        EXPECT_EQ(run.main->_ashiatoCount, c.clamped) << c.count;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "_ashiatoCount " + std::to_string(c.count) + " is outside"),
                  c.warned)
            << c.count;
        // The question asked at the start must already respect the clamped count; with a count of
        // 1 only trail 0 is possible.
        EXPECT_LT(run.main->CurIndex(), c.clamped) << c.count;
        EXPECT_TRUE(run.player->_soces[static_cast<std::size_t>(run.main->CurIndex())]->GetGameObject().ActiveSelf());
    }
}

TEST(AshiatoScene, TheNameButtonHidesTheTitleAndTheColourButtonBlacksOutTheMofli)
{
    AshiatoRun run;
    run.Play();
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindObjectOfType<VyxContentTitleSprite>();
    ASSERT_NE(title, nullptr);
    auto* titleSprite = title->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(titleSprite->Enabled());
    menu->OnClickNameButton();
    run.app.Frame();
    EXPECT_FALSE(titleSprite->Enabled());

    auto* look = run.mofli->GetGameObject()
                     .GetTransform()
                     .Find("Looks/Base")
                     ->GetGameObject()
                     .GetComponent<engine::SpriteRenderer>();
    // White is checked first, so the black found below can only come from the colour button. The
    // sum leaves alpha out.
    EXPECT_EQ(look->color, engine::Color::White());
    menu->OnClickColorButton();
    run.app.Frame();
    EXPECT_EQ(look->color.r + look->color.g + look->color.b, 0.0f);
}

} // namespace
