/*
 * Runs the magic wand scene and checks the chain from the wand's tip to the mascot's change of
 * form. The stick's trigger handler plays a sound, leaves a sparkle and reports a hit to
 * MagicMain, which adds it to a voltage that drains as frames pass. Once the voltage passes its
 * limit, MagicMain draws a different form, plays a puff of smoke and ignores hits for a second.
 * Tests enter this chain at various points: with real touches, through the trigger handler, or by
 * calling StickHit or ChangeMofli directly. Each one builds a MagicRun, which loads the scene and
 * afterwards resets the static state it may have touched.
 */
#include "cards/Magic/MagicMain.h"
#include "cards/Magic/MagicMofli.h"
#include "cards/Magic/MagicRibbon.h"
#include "cards/Magic/MagicStick.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using MagicState = MagicMain::MagicState;

// Holds unowned pointers into the loaded scene; a lookup that finds nothing leaves null.
struct MagicRun : CardSceneRun
{
    MagicMain* main = nullptr;
    MagicStick* stick = nullptr;
    MagicRibbon* ribbon = nullptr;
    engine::Collider2D* mofliCollider = nullptr;
    engine::GameObject* wand = nullptr;

    MagicRun()
    {
        EXPECT_TRUE(loader.LoadScene("Magic"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
        // Loading must log no error at all, so a scene that is wired wrongly fails here rather
        // than in some later check.
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
        main = engine::FindObjectOfType<MagicMain>();
        stick = engine::FindObjectOfType<MagicStick>();
        ribbon = engine::FindObjectOfType<MagicRibbon>();
        // MagicMofli is used just to find the mascot; what the tests need is the collider on the
        // same object.
        if (MagicMofli* marker = engine::FindObjectOfType<MagicMofli>())
            mofliCollider = marker->GetComponent<engine::Collider2D>();
        wand = engine::FindGameObject("Wand");
    }
    // The menu flags are static and outlive the scene. Left set, they would start the next test
    // with a hidden title or a blackened mascot.
    ~MagicRun()
    {
        engine::Random::Replace(nullptr);
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
    }

    int Form() const { return main->mofliAOS->CurObjIndex(); }
    // Ends a change at once and empties the voltage, but keeps the form now shown. Callers
    // therefore compare with the form read just before a hit, not with a fixed one.
    void Rest()
    {
        main->state = MagicState::PLAY;
        main->voltage = 0;
    }
    // Counts live copies by the name a clone is given, so the number falls again as sparkles
    // remove themselves.
    int Sparkles() const
    {
        int count = 0;
        for (const SequencialObjectController* player : engine::FindObjectsOfType<SequencialObjectController>())
            count += player->GetGameObject().Name() == "Kira(Clone)";
        return count;
    }
    void Script(std::vector<double> draws) { engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(draws)); }
};

} // namespace

TEST(MagicMain, HitsAddUpOnlyWhenTheyComeQuicklyAndTheFourthQuickOneChangesTheForm)
{
    MagicRun run;
    ASSERT_NE(run.main, nullptr);
    struct Case
    {
        int gapFrames;
        int hits;
        int changeAt; // the hit that changes the form; 0 for none
    };
    // A hit adds 50, a frame takes 1, and the total has to exceed 150. With gaps of 10 the hits
    // reach 50, 90, 130 and 170, so the fourth changes the form. With gaps of 30 they climb by 20
    // each: the sixth stands at exactly 150 and the seventh at 170. With gaps of 49 the gain is 1
    // a hit, just 57 after eight, and with 50 everything drains away.
    const Case cases[] = {{0, 4, 4}, {10, 4, 4}, {30, 8, 7}, {49, 8, 0}, {50, 8, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gapFrames);
        run.Rest();
        int changedAt = 0;
        // Stops at the first change, so changedAt is the earliest hit that caused one.
        for (int hit = 1; hit <= c.hits && !changedAt; ++hit)
        {
            const int form = run.Form();
            run.main->StickHit();
            if (run.main->state == MagicState::CHANGING)
            {
                changedAt = hit;
                EXPECT_NE(run.Form(), form);
                // The change empties the voltage, so the next one has to be built up from nothing.
                EXPECT_EQ(run.main->voltage, 0);
            }
            else
            {
                EXPECT_EQ(run.Form(), form);
            }
            // Without gaps nothing drains, and three hits land exactly on the limit.
            if (c.gapFrames == 0 && hit == 3)
            {
                EXPECT_EQ(run.main->voltage, 150) << "reaching the limit is not enough";
            }
            run.app.RunFrames(c.gapFrames);
        }
        EXPECT_EQ(changedAt, c.changeAt);
    }
    run.Rest();
    run.main->StickHit();
    run.app.RunFrames(20);
    EXPECT_EQ(run.main->voltage, 30) << "one a frame";
}

TEST(MagicStick, APassThroughTheMofliSparklesAtTheTipButAddsNothingWhileItChanges)
{
    MagicRun run;
    ASSERT_NE(run.stick, nullptr);
    ASSERT_NE(run.mofliCollider, nullptr);
    engine::Log::SetEnabled(true); // the game manager silences the developer log
    engine::CaptureLog log;
    // The play count keeps growing, so later checks compare with this starting value.
    const int twinkles = MagicRun::PlayedCount("twinkle");
    // Calling the handler directly makes one call one hit, with no dependence on how the physics
    // step sees the overlap.
    run.stick->OnTriggerEnter2D(*run.mofliCollider);
    EXPECT_EQ(run.main->voltage, 50);
    EXPECT_TRUE(MagicRun::Logged(log, "stickHit!!"));
    EXPECT_EQ(MagicRun::PlayedCount("twinkle"), twinkles + 1);
    ASSERT_EQ(run.Sparkles(), 1);
    const engine::GameObject* sparkle = engine::FindGameObject("Kira(Clone)");
    EXPECT_LT(glm::distance(sparkle->GetTransform().Position(), run.stick->GetTransform().Position()), 1e-4f);
    run.app.RunFrames(30);
    EXPECT_EQ(run.Sparkles(), 0) << "the sparkle removes itself";

    // Not the mascot: nothing at all.
    engine::Collider2D* wandCollider = run.wand->GetComponent<engine::Collider2D>();
    // The first hit has drained only from 50 to 20 by now. Emptying it lets the check below expect
    // a plain 0.
    run.Rest();
    run.stick->OnTriggerEnter2D(*wandCollider);
    EXPECT_EQ(run.main->voltage, 0);
    EXPECT_EQ(MagicRun::PlayedCount("twinkle"), twinkles + 1);
    EXPECT_EQ(run.Sparkles(), 0);

    // With no frames between them the four hits total 200, which passes the limit and starts the
    // change.
    for (int i = 0; i < 4; ++i)
        run.stick->OnTriggerEnter2D(*run.mofliCollider);
    ASSERT_EQ(run.main->state, MagicState::CHANGING);
    const int form = run.Form();
    run.app.RunFrames(30);
    run.stick->OnTriggerEnter2D(*run.mofliCollider);
    // One twinkle from the first pass, four from the quick ones and one during the change. The
    // stick sparkles and sounds even when its hit is ignored.
    EXPECT_EQ(MagicRun::PlayedCount("twinkle"), twinkles + 6);
    // The sparkles of the four quick passes have gone during the 30 frames; this is the new one.
    EXPECT_EQ(run.Sparkles(), 1);
    EXPECT_EQ(run.main->voltage, 0) << "ignored while changing";
    EXPECT_EQ(run.Form(), form);
    // That makes 59 frames since the change began, just short of a second at sixty a second; two
    // more go past it.
    run.app.RunFrames(29);
    EXPECT_EQ(run.main->state, MagicState::CHANGING) << "for a whole second";
    run.app.RunFrames(2);
    EXPECT_EQ(run.main->state, MagicState::PLAY) << "after a second";
    run.stick->OnTriggerEnter2D(*run.mofliCollider);
    EXPECT_EQ(run.main->voltage, 50);
}

TEST(MagicMain, TheNewFormDiffersFromTheCurrentAndTheBigOneGetsTheBigPuff)
{
    MagicRun run;
    struct Case
    {
        int current;
        std::vector<double> draws; // unit draws over the six forms
        int next;
    };
    // A draw is scaled by six and cut down, and repeated while it gives the current form. From
    // form 3, 0.5 gives 3 twice and is refused, then 0.4 * 6 = 2.4 gives 2. From form 1, 0.2 gives
    // 1 and is refused, then 0.99 gives 5.
    const Case cases[] = {
        {0, {0.0, 0.2}, 1},
        {1, {0.2, 0.99}, 5},
        {3, {0.5, 0.5, 0.4}, 2},
        {5, {0.9, 0.1}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.current);
        // The selector and curMofliIndex each hold the current form, so both are set to keep them
        // in agreement.
        run.main->mofliAOS->SelectObjectByIndex(c.current);
        run.main->curMofliIndex = c.current;
        const int booms = MagicRun::PlayedCount("boom");
        const int chimes = MagicRun::PlayedCount("chime");
        run.Script(c.draws);
        run.main->ChangeMofli();
        EXPECT_EQ(run.Form(), c.next);
        EXPECT_EQ(run.main->curMofliIndex, c.next);
        const bool big = c.next == MagicMain::BIG_FORM;
        const SequencialObjectController& smoke = *run.main->smokeSOC;
        // The same smoke object serves every change, so its scale has to be put back to 1 after a
        // big puff as well as raised for one.
        EXPECT_EQ(smoke.GetTransform().LocalScale(), glm::vec3(big ? 2.0f : 1.0f));
        EXPECT_EQ(smoke.seqObjName, "play");
        EXPECT_TRUE(smoke.isPlaying);
        run.app.Frame();
        EXPECT_EQ(MagicRun::PlayedCount("boom") - booms, big ? 1 : 0);
        EXPECT_EQ(MagicRun::PlayedCount("chime") - chimes, big ? 0 : 1);
    }
    // Long enough for the puff to play through and stop by itself.
    run.app.RunFrames(40);
    EXPECT_FALSE(run.main->smokeSOC->isPlaying);
    for (const auto& frame : run.main->smokeSOC->seqObjList.front().objList)
    {
        // An empty frame may stay active at the end, as it draws nothing; just those with a sprite
        // have to be off.
        const bool drawn = frame && frame->GetComponent<engine::SpriteRenderer>();
        EXPECT_FALSE(drawn && frame->ActiveSelf()) << "the puff is gone";
    }

    // Goes back to the ordinary generator with a fixed seed, so the 60 changes are the same on
    // each run.
    engine::Random::Replace(nullptr);
    engine::Random::Seed(11);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i)
    {
        const int before = run.Form();
        run.main->ChangeMofli();
        EXPECT_NE(run.Form(), before);
        seen.insert(run.Form());
    }
    // Excluding the current form must not make another unreachable: all six have to turn up.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(MagicMain, WithFewerThanTwoFormsItLogsAnErrorAndNeverChanges)
{
    MagicRun run;
    // Either number below two is enough to rule out a change: a count of 1 with six forms present,
    // or a count of 6 with a single form.
    for (const auto& [mofliNum, forms] : {std::pair{1, 6}, std::pair{6, 1}})
    {
        SCOPED_TRACE(mofliNum);
        engine::GameObject& holder = engine::GameObject::Create("Other");
        // Kept inactive while its fields are filled in, so the component starts with them set; the
        // error is expected at the moment of activation.
        holder.SetActive(false);
        engine::GameObject& formsObject = engine::GameObject::Create("Forms");
        ActiveObjectSelector& selector = formsObject.AddComponent<ActiveObjectSelector>();
        for (int i = 0; i < forms; ++i)
        {
            engine::GameObject& form = engine::GameObject::Create("Form");
            form.GetTransform().SetParent(&formsObject.GetTransform());
            selector.objArray.emplace_back(form);
        }
        MagicMain& other = holder.AddComponent<MagicMain>();
        other.mofliAOS = &selector;
        other.mofliNum = mofliNum;
        const int errors = engine::Log::ErrorCount();
        holder.SetActive(true);
        EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
        run.app.Frame();
        for (int i = 0; i < 4; ++i)
            other.StickHit();
        // The hits still add up and the state still changes. What must not happen is a search for
        // a different form that could never succeed.
        EXPECT_EQ(other.state, MagicState::CHANGING);
        EXPECT_EQ(other.curMofliIndex, 0) << "no form to change to";
        // Both objects go before the next pair is built, so the second case does not run beside
        // the first.
        engine::Destroy(holder);
        engine::Destroy(formsObject);
        run.app.Frame();
    }
}

TEST(MagicRibbon, ItsPointsAreWhereItsTransformsAreEachFrame)
{
    MagicRun run;
    ASSERT_NE(run.ribbon, nullptr);
    const engine::LineRenderer& line = *run.ribbon->line;
    ASSERT_EQ(run.ribbon->vertList.size(), 5u);
    ASSERT_EQ(line.PositionCount(), 5);
    auto* body = run.wand->GetComponent<engine::Rigidbody2D>();
    for (const glm::vec2 at : {glm::vec2(-2.0f, 1.0f), glm::vec2(4.0f, -3.0f)})
    {
        body->SetPosition(at);
        // Without this the body could carry on moving from the place just set.
        body->SetVelocity(glm::vec2(0.0f));
        run.app.Frame();
        for (int i = 0; i < 5; ++i)
        {
            const glm::vec3 point = run.ribbon->vertList[i]->Position();
            EXPECT_LT(glm::distance(line.GetPosition(i), point), 1e-4f) << i;
            // Guards against a hollow match: if all the points sat on the wand, line and
            // transforms would agree without any ribbon being drawn.
            EXPECT_GT(glm::distance(glm::vec2(point), at), 0.5f) << "the ribbon hangs off the wand";
        }
    }
    // A cubic Bezier curve at its middle weighs the four points 1, 3, 3 and 1 eighths: x = (0 + 3
    // + 9 + 4) / 8 = 2 and y = (0 + 6 + 6 + 0) / 8 = 1.5. At 1 it ends on the last point.
    EXPECT_EQ(MagicRibbon::CalcPoint({0, 0}, {1, 2}, {3, 2}, {4, 0}, 0.5f), glm::vec2(2.0f, 1.5f));
    EXPECT_EQ(MagicRibbon::CalcPoint({0, 0}, {1, 2}, {3, 2}, {4, 0}, 1.0f), glm::vec2(4.0f, 0.0f));
}

TEST(MagicStick, FourQuickSweepsOfTheWandThroughTheMofliChangeIt)
{
    MagicRun run;
    const glm::vec3 grab = run.wand->GetTransform().Position();
    // The finger holds the wand by its origin while the tip does the hitting, so each target for
    // the tip is shifted back by this offset.
    const glm::vec3 tipOffset = run.stick->GetTransform().Position() - grab;
    const glm::vec3 mofli = run.mofliCollider->GetTransform().Position();
    // The finger carries the tip from left of the mascot to right of it and back.
    const glm::vec3 left = glm::vec3(mofli.x - 3.5f, mofli.y, 0.0f) - tipOffset;
    const glm::vec3 right = glm::vec3(mofli.x + 3.5f, mofli.y, 0.0f) - tipOffset;
    run.Touch(1, engine::TouchAction::Down, grab);
    for (int i = 1; i <= 20; ++i)
        run.Touch(1, engine::TouchAction::Move, grab + (left - grab) * (i / 20.0f));
    run.app.RunFrames(10);
    // The way to the starting side must not brush the mascot, or the sweeps would begin with
    // voltage in hand.
    ASSERT_EQ(run.main->voltage, 0);
    const int form = run.Form();
    int passes = 0;
    // Ends early if the form changes too soon, which the check on passes then reports. Four hits
    // bring 200 and more than 150 is needed, so the draining between the first and the fourth has
    // to stay below 50.
    for (; passes < 4 && run.main->state == MagicState::PLAY; ++passes)
    {
        const glm::vec3 from = passes % 2 ? right : left;
        const glm::vec3 to = passes % 2 ? left : right;
        for (int i = 1; i <= 10; ++i)
            run.Touch(1, engine::TouchAction::Move, from + (to - from) * (i / 10.0f));
        run.app.RunFrames(3);
    }
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(run.main->state, MagicState::CHANGING);
    EXPECT_NE(run.Form(), form);
    // One twinkle a sweep: crossing the mascot counts as a single entry, however many steps the
    // finger takes inside it.
    EXPECT_EQ(MagicRun::PlayedCount("twinkle"), 4);
    run.Touch(1, engine::TouchAction::Up, left);
}

TEST(MagicMain, TheNameAndColourButtonsHideTheTitleAndBlackenTheMofliAndTheWand)
{
    MagicRun run;
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    const auto* title = engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
    menu->OnClickNameButton();
    EXPECT_FALSE(title->Enabled());
    menu->OnClickNameButton();
    EXPECT_TRUE(title->Enabled());

    const auto* form = run.main->mofliAOS->objArray[0]->GetComponent<engine::SpriteRenderer>();
    // A form that is not on view has to be coloured as well, since a later change may bring it up
    // while the silhouette is on.
    const auto* hidden = run.main->mofliAOS->objArray[3]->GetComponent<engine::SpriteRenderer>();
    const auto* tip = run.stick->GetComponent<engine::SpriteRenderer>();
    menu->OnClickColorButton();
    EXPECT_EQ(form->color, engine::Color::Black());
    EXPECT_EQ(hidden->color, engine::Color::Black()) << "every form";
    EXPECT_EQ(tip->color, engine::Color::Black());
    // The second press has to undo the first; white is the tint that shows a sprite in its own
    // colours.
    menu->OnClickColorButton();
    EXPECT_EQ(form->color, engine::Color::White());
    EXPECT_EQ(tip->color, engine::Color::White());
}
