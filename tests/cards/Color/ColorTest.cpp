/*
 * Plays the Color scene with simulated taps and frames and checks how the panel picks, reveals and
 * settles its colours. Each test starts from a ColorRun, which loads the scene and keeps pointers
 * to the panel and to two effect controllers, one for taps and one for invitations. A test either
 * calls SetColor, which shows a colour at once, or taps, which starts a transition that must end
 * before the front colour changes. The panel's _curColorIndex links both ways: it holds the colour
 * the next change will show, and a change draws a new one.
 */
#include "cards/Color/ColorEffectController.h"
#include "cards/Color/ColorMain.h"
#include "cards/Color/ColorMofli.h"
#include "cards/Color/ColorPanel.h"
#include "cards/Color/ColorRipple.h"
#include "cards/Color/ColorTransitionEffect.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

struct ColorRun : CardSceneRun
{
    ColorMain* main = nullptr;
    ColorPanel* panel = nullptr;
    ColorEffectController* touches = nullptr;
    ColorEffectController* invitations = nullptr;

    ColorRun()
    {
        // EXPECT is used here because a fatal ASSERT returns from its function, which googletest
        // does not allow in a constructor.
        EXPECT_TRUE(loader.LoadScene("Color"));
        EXPECT_TRUE(RunUntilPlaying());
        // The order matters: the two controllers are reached through the panel and the main
        // object, so those are looked up first, once the scene is playing.
        main = engine::FindObjectOfType<ColorMain>();
        panel = engine::FindObjectOfType<ColorPanel>();
        touches = panel->_transitionController.Get();
        invitations = main->_effectController.Get();
    }
    engine::Color Front() const { return panel->_front->color; }
    // The colour the coming change will reveal, not the one on show. Read it before a tap, since a
    // change moves _curColorIndex on.
    engine::Color Next() const { return panel->_colors[static_cast<std::size_t>(panel->_curColorIndex)]; }
    // Ends a tap's transition. The limit of 600 frames, ten seconds at 60 a second, keeps a
    // transition that never ends from hanging the run; the checks that follow then fail instead.
    void RunUntilSettled()
    {
        for (int i = 0; i < 600 && touches->IsPlayingTransition(); ++i)
            app.Frame();
        app.Frame(); // the ended effect is destroyed at the end of its frame
    }
    // Counts the effects still alive under the controller's object: one during a transition, none
    // once the ended effect has been destroyed.
    static std::size_t Transitions(const ColorEffectController& controller)
    {
        return controller.GetGameObject().GetComponentsInChildren<ColorTransitionEffect>().size();
    }
    static int Drops() { return PlayedCount("drop"); }
};

// Compares red, green and blue and ignores alpha. The default tolerance suits pixels read back
// from a rendered image; colours read straight from the objects are compared with 1e-4.
bool Near(engine::Color a, engine::Color b, float within = 0.03f)
{
    return std::abs(a.r - b.r) < within && std::abs(a.g - b.g) < within && std::abs(a.b - b.b) < within;
}

// Takes the scripted generator out again when the test ends, also when an ASSERT leaves early.
// Declared after the run, it is destroyed first, so the scene is not torn down with the script in
// place.
struct RandomRestore
{
    ~RandomRestore() { engine::Random::Replace(nullptr); }
};

} // namespace

TEST(ColorPanel, TheNextColourIsOneDrawAmongTheOtherIndices)
{
    ColorRun run;
    RandomRestore restore;
    const int count = static_cast<int>(run.panel->_colors.size());
    ASSERT_GE(count, 10);
    // The middle of bucket k of the count - 1 others.
    const auto bucket = [count](int k) { return (k + 0.5) / (count - 1.0); };
    struct Case
    {
        int current;
        double draw;
        int next;
    };
    // The current index is left out of the draw, so a bucket at or above it moves up by one. With
    // 12 colours and current 3, bucket(2) is 2.5 / 11 = 0.227 and gives 2, while bucket(3) is 3.5
    // / 11 = 0.318 and skips 3 to give 4. For current 0 every bucket moves up; for the last index
    // none does.
    const std::vector<Case> cases = {
        {3, bucket(0), 0},         {3, bucket(2), 2},
        {3, bucket(3), 4},         {3, bucket(count - 2), count - 1},
        {0, bucket(0), 1},         {count - 1, bucket(count - 2), count - 2},
        {count - 1, bucket(0), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "current " << c.current << ", draw " << c.draw);
        // A fresh script holding one value for each case, since GetColorIndex is expected to take
        // a single draw.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{c.draw}));
        run.panel->_curColorIndex = c.current;
        EXPECT_EQ(run.panel->GetColorIndex(), c.next);
    }
}

TEST(ColorPanel, OverManySeededChangesTheColourAfterAChangeNeverEqualsTheOneBefore)
{
    ColorRun run;
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
    {
        engine::Random::Seed(seed);
        // Starts the panel afresh after seeding, so its first next colour also comes from this
        // seed.
        run.panel->Setup();
        for (int change = 0; change < 50; ++change)
        {
            const int before = run.panel->_curColorIndex; // the front's colour after the coming change
            const engine::Color shown = run.Front();
            // Passing the current index does what a finished change does: that colour goes to the
            // front and a new next index is drawn. As the new index differs from the old one, two
            // changes in a row cannot show the same entry.
            run.panel->SetColor(run.panel->_curColorIndex);
            ASSERT_TRUE(Near(run.Front(), run.panel->_colors[static_cast<std::size_t>(before)], 1e-4f));
            ASSERT_FALSE(Near(run.Front(), shown, 1e-4f)) << "seed " << seed << ", change " << change;
            ASSERT_NE(run.panel->_curColorIndex, before);
        }
    }
}

TEST(ColorPanel, TheTitleRestsBlackOnColourNineAndWhiteOnTheOthersAndGreysWhenPressed)
{
    ColorRun run;
    const VyxColorBegin& title = *run.panel->_title;
    for (int index = 0; index < static_cast<int>(run.panel->_colors.size()); ++index)
    {
        SCOPED_TRACE(index);
        // The index is given directly, so each colour is visited in order whatever next index the
        // panel has drawn.
        run.panel->SetColor(index);
        run.app.Frame();
        const engine::Color rest = index == 9 ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1);
        EXPECT_EQ(title.defColor, rest);
        EXPECT_EQ(title.tgtColor, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        EXPECT_EQ(title.GetSpriteRenderer()->color, rest);
    }
    // The loop ended on the last colour, so the panel is put back on nine. There the title rests
    // on black, and the press has to lighten it to grey.
    run.panel->SetColor(9);
    run.Touch(1, engine::TouchAction::Down, title.GetTransform().Position());
    // The wide tolerance accepts a title that is still on its way to the grey; after the release,
    // half a second is allowed for an exact return.
    EXPECT_TRUE(Near(title.GetSpriteRenderer()->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f), 0.1f)) << "pressed";
    run.Touch(1, engine::TouchAction::Up, title.GetTransform().Position());
    run.app.RunFrames(30);
    EXPECT_EQ(title.GetSpriteRenderer()->color, engine::Color(0, 0, 0, 1)) << "back to rest";
}

TEST(ColorPanel, RapidTapsEachRippleWithASoundButOnlyTheFirstChangesTheColour)
{
    ColorRun run;
    engine::CaptureLog log;
    // Both colours are read before the first tap. The sound and ripple counts are taken as a base
    // too, because the scene may already have played an invitation.
    const engine::Color before = run.Front();
    const engine::Color revealed = run.Next();
    const int drops = ColorRun::Drops();
    const std::size_t ripples = run.touches->_ripples.size();
    const glm::vec3 taps[] = {{-4, -2, 0}, {3, 1, 0}, {5, -4, 0}, {-6, 3, 0}};
    for (const glm::vec3& at : taps)
        run.Tap(at);
    EXPECT_EQ(ColorRun::Drops(), drops + 4);
    EXPECT_EQ(run.touches->_ripples.size(), ripples + 4);
    // The later taps arrive while the first transition runs, so they add a ripple and a sound but
    // no second effect.
    EXPECT_EQ(ColorRun::Transitions(*run.touches), 1u);
    EXPECT_TRUE(Near(run.Front(), before, 1e-4f)) << "not yet settled";
    run.RunUntilSettled();
    EXPECT_TRUE(Near(run.Front(), revealed, 1e-4f)) << "one change, to the colour of the first tap";
    EXPECT_EQ(ColorRun::Transitions(*run.touches), 0u);
    EXPECT_EQ(run.panel->GetGameObject().GetComponentsInChildren<ColorMofli>().size(), 1u);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(ColorPanel, RipplesAreDestroyedWhenTheirRingsHavePlayed)
{
    ColorRun run;
    engine::GameObject& root = *run.touches->_rippleRoot;
    for (int i = 0; i < 6; ++i)
    {
        run.Tap({static_cast<float>(i) - 3.0f, -1.0f, 0.0f});
        run.app.RunFrames(3);
    }
    EXPECT_GT(root.GetTransform().ChildCount(), 0u);
    // 90 frames give the last ripple 1.5 seconds. The lists and the root's children are checked
    // separately, because a list could be emptied while its objects stayed in the scene.
    run.app.RunFrames(90);
    EXPECT_TRUE(run.touches->_ripples.empty());
    EXPECT_TRUE(run.invitations->_ripples.empty());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0u) << "none accumulate";
}

TEST(ColorPanel, TheOldPoseFallsSilentWhenTheNextChangeBeginsAndStaysUntilItEnds)
{
    ColorRun run;
    run.Tap({-3, -1, 0});
    run.RunUntilSettled();
    ColorMofli* first = run.panel->_curMofli.Get();
    ASSERT_NE(first, nullptr);
    for (const auto& sprite : first->_sprites)
    {
        EXPECT_EQ(sprite->sortingOrder, ColorPanel::SHOWN_ORDER);
        EXPECT_EQ(sprite->maskInteraction, engine::SpriteMaskInteraction::VisibleOutsideMask);
    }
    // Its sound still playing, the next change begins.
    const AudioManager& audio = *AudioManager::Instance();
    // The pose's clip is started again by hand, so that there is certainly a sound to silence when
    // the next tap comes.
    first->_handle = AudioManager::Instance()->PlayManageSE(first->_clip);
    ASSERT_TRUE(audio.IsPlayingSE(first->_handle));
    run.Tap({4, 2, 0});
    EXPECT_FALSE(audio.IsPlayingSE(first->_handle)) << "silenced at the start of the change";
    ASSERT_TRUE(run.touches->IsPlayingTransition());
    EXPECT_EQ(run.panel->_curMofli.Get(), first) << "the old pose stays during the change";
    std::vector<ColorMofli*> poses = run.panel->GetGameObject().GetComponentsInChildren<ColorMofli>();
    ASSERT_EQ(poses.size(), 2u);
    // The order of the two children is not assumed; the new pose is the one that is not the first.
    ColorMofli* second = poses[0] == first ? poses[1] : poses[0];
    // The new pose is visible only inside the growing mask and the old one only outside it, so one
    // replaces the other along the mask's edge. Once settled, the new pose must switch to the
    // outside setting and the shown order, ready to be covered in its turn.
    for (const auto& sprite : second->_sprites)
    {
        EXPECT_EQ(sprite->sortingOrder, ColorPanel::REVEALING_ORDER);
        EXPECT_EQ(sprite->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);
    }
    EXPECT_TRUE(audio.IsPlayingSE(second->_handle));
    run.RunUntilSettled();
    EXPECT_EQ(run.panel->_curMofli.Get(), second);
    EXPECT_EQ(run.panel->GetGameObject().GetComponentsInChildren<ColorMofli>().size(), 1u) << "the old pose is gone";
    for (const auto& sprite : second->_sprites)
    {
        EXPECT_EQ(sprite->sortingOrder, ColorPanel::SHOWN_ORDER);
        EXPECT_EQ(sprite->maskInteraction, engine::SpriteMaskInteraction::VisibleOutsideMask);
    }
    run.app.RunFrames(120);
    EXPECT_EQ(second->_sequentialObjectController->seqObjName, ColorMofli::IDLE_SEQUENCE) << "idles after its sound";
}

TEST(ColorMain, AnInvitationRipplesAtTheStartAndEveryEightSecondsUntilTheFirstTouch)
{
    ColorRun run;
    const int atStart = ColorRun::Drops();
    EXPECT_GE(atStart, 1) << "the first invitation";
    const engine::Color shown = run.Front();
    // 450 frames are 7.5 seconds, just short of the next invitation. The 40 after them reach 8.17
    // seconds and pass it, and 480 more reach 16.17 and pass the one at 16.
    run.app.RunFrames(8 * 60 - 30);
    EXPECT_EQ(ColorRun::Drops(), atStart);
    run.app.RunFrames(40);
    EXPECT_EQ(ColorRun::Drops(), atStart + 1);
    run.app.RunFrames(8 * 60);
    EXPECT_EQ(ColorRun::Drops(), atStart + 2);
    EXPECT_TRUE(Near(run.Front(), shown, 1e-4f)) << "invitations change no colour";
    run.Tap({2, -2, 0});
    // Twenty seconds would hold two more invitations, so the single extra sound shows that the tap
    // has stopped them.
    run.app.RunFrames(20 * 60);
    EXPECT_EQ(ColorRun::Drops(), atStart + 3) << "only the tap's ripple after the first touch";
}

TEST(ColorPanel, TheNextColourSpreadsFromTheTappedPointAndThenFillsThePanel)
{
    ColorRun run;
    const engine::Color old = run.Front();
    const engine::Color next = run.Next();
    const glm::vec3 at{-5.0f, -3.0f, 0.0f};
    const glm::vec3 far{7.0f, 4.0f, 0.0f};
    run.Tap(at);
    run.app.RunFrames(4); // the mask has grown a few units
    ASSERT_TRUE(run.touches->IsPlayingTransition());
    auto shot = run.Shot();
    ASSERT_NE(shot, nullptr);
    // Captures the image pointer by reference, so after the second shot the same lambda reads the
    // new picture.
    const auto pixel = [&shot](glm::vec3 world)
    {
        const glm::vec2 p = CardSceneRun::Pixel(world);
        return shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const auto show = [](engine::Color c) { return testing::Message() << c.r << " " << c.g << " " << c.b; };
    EXPECT_TRUE(Near(pixel(at + glm::vec3(2.5f, 0.0f, 0.0f)), next))
        << "near the tap the new colour: " << show(pixel(at + glm::vec3(2.5f, 0.0f, 0.0f))) << " not " << show(next);
    // This point lies about 13.9 units from the tap, sqrt(12 * 12 + 7 * 7), well beyond the mask
    // after four frames.
    EXPECT_TRUE(Near(pixel(far), old)) << "far off still the old one: " << show(pixel(far)) << " not " << show(old);
    run.RunUntilSettled();
    shot = run.Shot();
    for (const glm::vec3& where : {at, far, glm::vec3(-9.0f, 4.5f, 0.0f), glm::vec3(9.5f, -6.5f, 0.0f)})
        EXPECT_TRUE(Near(pixel(where), next)) << where.x << ", " << where.y;
}

TEST(ColorPanel, ShortListsAreLoggedOnceAndTheCardStillChanges)
{
    ColorRun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    // A second panel with the scene's colours but only three poses.
    engine::GameObject& shortObject = engine::GameObject::Create("Short");
    ColorPanel& few = shortObject.AddComponent<ColorPanel>();
    few._colors = run.panel->_colors;
    few._moflis.assign(run.panel->_moflis.begin(), run.panel->_moflis.begin() + 3);
    // Shares the scene panel's controller, so the transitions of the new panel can be followed
    // through run.touches.
    few._transitionController = run.panel->_transitionController;
    few.Setup();
    few.Setup();
    EXPECT_TRUE(CardSceneRun::Logged(log, "ColorPanel Short: 3 poses for 12 colours"));
    // Poses exist for indices 0 to 2, so 3 and 4 are the first two colours without one.
    for (int index = 3; index < 5; ++index)
    {
        few._curColorIndex = index;
        few.ChangeColor({0, 0, 0});
        for (int i = 0; i < 600 && run.touches->IsPlayingTransition(); ++i)
            run.app.Frame();
        EXPECT_NE(few._curColorIndex, index) << "the change went through";
        EXPECT_EQ(few._curMofli.Get(), nullptr) << "a missing pose is skipped";
    }

    engine::GameObject& lone = engine::GameObject::Create("Lone");
    ColorPanel& single = lone.AddComponent<ColorPanel>();
    single._colors = {engine::Color(1, 0, 0, 1)};
    single.Setup();
    single.Setup();
    EXPECT_EQ(single._curColorIndex, 0) << "one colour: the next is that one";
    single.SetColor(0);
    EXPECT_EQ(single._curColorIndex, 0);
    // The total also shows that the second Setup calls, the two changes and SetColor add no errors
    // of their own.
    int errors = 0;
    for (const auto& record : log.records)
        errors += record.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 3) << "the short pose list, then the single colour and its missing pose, each once";
}

TEST(ColorPanel, TheToolBarHidesTheTitleAndTurnsThePoseBlack)
{
    ColorRun run;
    // A pose has to be on the panel first, because its path is handed to the shared tool bar
    // check.
    run.Tap({1, -2, 0});
    run.RunUntilSettled();
    ASSERT_NE(run.panel->_curMofli.Get(), nullptr);
    ExpectNameAndColourButtonsAct(run, {run.panel->_curMofli->GetGameObject().Path()});
}
