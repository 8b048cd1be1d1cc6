/*
 * Plays a matching puzzle in which one object equals the example and the others are decoys, and a
 * tap on an object is the answer. A right answer raises the level and a wrong one lowers it, the
 * next puzzle follows after half a second, and solving the last level starts a new pass with
 * spinning objects. MiteMiteRun gives the tests the current puzzle and its objects, and can jump
 * straight to a level. The main object, the finish animation and the spin flag are reached through
 * statics, so reloading the scene has to renew them.
 */
#include "cards/MiteMite/MiteMiteFinishedAnimeController.h"
#include "cards/MiteMite/MiteMiteMain.h"
#include "cards/MiteMite/MiteMiteObject.h"
#include "cards/MiteMite/MiteMitePositionHolder.h"
#include "cards/MiteMite/MiteMitePositionPreferencer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using State = MiteMiteMiteGameState;

// Replaces the shared random source with one that hands out these draws in order, so the list must
// follow the order in which the code under test asks for them.
void Script(std::vector<double> draws)
{
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
}

struct MiteMiteRun : CardSceneRun
{
    MiteMiteMain* main = nullptr;

    MiteMiteRun()
    {
        EXPECT_TRUE(loader.LoadScene("MiteMite"));
        app.RunFrames(2);
        main = MiteMiteMain::Instance.Get();
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(5); // the objects' bodies settle into the physics world
    }
    // The random source is shared by the process, so a scripted one must not remain for the next
    // test.
    ~MiteMiteRun() { engine::Random::Replace(nullptr); }

    MiteMitePositionPreferencer* Puzzle() const
    {
        return main->curPrefab ? main->curPrefab->GetComponent<MiteMitePositionPreferencer>() : nullptr;
    }
    // Leaves out empty entries. The pointers belong to the current puzzle, so they have to be
    // fetched again after the puzzle changes.
    std::vector<MiteMiteObject*> Objects() const
    {
        std::vector<MiteMiteObject*> found;
        if (const MiteMitePositionPreferencer* puzzle = Puzzle())
            for (const auto& object : puzzle->instanceObj)
                if (object)
                    found.push_back(object->GetComponent<MiteMiteObject>());
        return found;
    }
    MiteMiteObject* Pick(bool correct) const
    {
        for (MiteMiteObject* object : Objects())
            if (object->isCorrect == correct)
                return object;
        return nullptr;
    }
    // Shows the puzzle of a level as the controller would for it, and lets its set-up run.
    void ShowLevel(int level, int index = 0)
    {
        // The level has to be set before ChangePrefab, which builds the puzzle to suit it: with
        // the same index 0, level 7 gives an ordinary puzzle and level 8 the last one.
        main->_curLevel = level;
        main->ChangePrefab(index);
        app.RunFrames(2);
    }
    void TapObject(bool correct) { Tap(Pick(correct)->GetTransform().Position()); }
};

TEST(MiteMiteScene, TheTiltBoundShrinksWithTheLevelsLeftOnBothSides)
{
    // The bound is 180 divided by the levels left, rounded down: level 1 of 8 gives 180 / 7 = 25
    // and level 6 gives 180 / 2 = 90. At level 8 nothing is left to divide by, and the bound stays
    // 180.
    const int bounds[] = {25, 30, 36, 45, 60, 90, 180, 180};
    for (int level = 1; level <= 8; ++level)
    {
        const int bound = bounds[level - 1];
        EXPECT_EQ(MiteMitePositionPreferencer::TiltBound(2, level, 8), bound) << level;
        EXPECT_EQ(MiteMitePositionPreferencer::TiltBound(1, level, 8), -bound) << level;
        // DrawTilt uses the first draw for the side and the second for the size. At level 1 a draw
        // of 0.9999 takes 24 out of the range 0 to 24.
        Script({0.015, 0.9999}); // an even direction draw, the top tilt
        EXPECT_EQ(MiteMitePositionPreferencer::DrawTilt(level, 8), bound - 1) << level;
        Script({0.0, 0.9999}); // odd: the negative side, the bound itself left out
        EXPECT_EQ(MiteMitePositionPreferencer::DrawTilt(level, 8), -(bound - 1)) << level;
        Script({0.0, 0.0});
        EXPECT_EQ(MiteMitePositionPreferencer::DrawTilt(level, 8), 0) << level;
    }
    // No MiteMiteRun exists in this test to take the scripted source out, so it is done here.
    engine::Random::Replace(nullptr);
}

TEST(MiteMiteScene, LevelNPutsNDecoysBesideTheMatchAndTheLastLevelShowsTheFinalPuzzle)
{
    MiteMiteRun run;
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(run.main->curState, State::WAIT);
    EXPECT_EQ(run.main->curIndex, 0);
    for (int level = 1; level <= 8; ++level)
    {
        run.ShowLevel(level);
        const MiteMitePositionPreferencer* puzzle = run.Puzzle();
        ASSERT_NE(puzzle, nullptr) << level;
        EXPECT_EQ(run.main->curPrefab->Name(), level == 8 ? "Last(Clone)" : "Colours(Clone)") << level;
        const std::vector<MiteMiteObject*> objects = run.Objects();
        ASSERT_EQ(objects.size(), static_cast<std::size_t>(level + 1)) << level;
        int correct = 0;
        // A set of names, so repeated decoys count once: level 5 places five decoys but shows
        // three different names.
        std::set<std::string> decoys;
        for (const MiteMiteObject* object : objects)
        {
            correct += object->isCorrect;
            if (!object->isCorrect)
                decoys.insert(object->GetGameObject().Name());
            EXPECT_EQ(object->GetGameObject().GetTransform().Parent(), &puzzle->GetTransform());
        }
        EXPECT_EQ(correct, 1) << level;
        // The candidates other than the match: 3 in an ordinary puzzle, 7 in the last; more places repeat them.
        const std::size_t others = level == 8 ? 7 : 3;
        EXPECT_EQ(decoys.size(), std::min<std::size_t>(others, static_cast<std::size_t>(level))) << level;
        // The example has to carry the sprite of the matching object, or the puzzle could not be
        // solved by looking.
        EXPECT_EQ(puzzle->example->sprite, run.Pick(true)->GetComponent<engine::SpriteRenderer>()->sprite) << level;
    }
}

TEST(MiteMiteScene, ATapDecidesOnceLevelsMoveAndNextPrefabWraps)
{
    MiteMiteRun run;
    run.TapObject(false);
    EXPECT_EQ(run.main->curState, State::DECISION);
    EXPECT_EQ(CardSceneRun::PlayedCount("incorrect"), 1);
    run.TapObject(true); // within the half second: ignored
    EXPECT_EQ(run.main->CurLevel(), 1) << "no level below 1";
    // The one play counted here is the wrong sound, whose name "incorrect" also contains
    // "correct". Had the ignored tap been accepted, the count would be 2.
    EXPECT_EQ(CardSceneRun::PlayedCount("correct"), 1) << "only the wrong sound";
    // 32 frames are just over half a second, enough for the decision to end and the next puzzle to
    // be set up.
    run.app.RunFrames(32);
    EXPECT_EQ(run.main->curState, State::WAIT);
    // The index moves on after a wrong answer too; only the level depends on whether the tap was
    // right.
    EXPECT_EQ(run.main->curIndex, 1);

    run.TapObject(true);
    run.app.RunFrames(32);
    EXPECT_EQ(run.main->CurLevel(), 2);
    EXPECT_EQ(run.main->curIndex, 2);
    EXPECT_EQ(run.Objects().size(), 3u);
    run.TapObject(true);
    run.app.RunFrames(32);
    EXPECT_EQ(run.main->curIndex, 0) << "past the last puzzle back to the first";

    // A wrong answer on the last level falls back to level 7, which brings an ordinary puzzle with
    // seven decoys and the match.
    run.ShowLevel(8, 1);
    ASSERT_EQ(run.main->curPrefab->Name(), "Last(Clone)");
    run.TapObject(false);
    run.app.RunFrames(32);
    EXPECT_EQ(run.main->CurLevel(), 7);
    EXPECT_NE(run.main->curPrefab->Name(), "Last(Clone)");
    EXPECT_EQ(run.Objects().size(), 8u);
}

TEST(MiteMiteScene, TheAllClearPlaysTheFinishIgnoresTapsAndDealsANewSpinningPass)
{
    MiteMiteRun run;
    // A copy, because the main object reorders its own list when the new pass begins.
    const std::vector<std::shared_ptr<engine::GameObject>> before = run.main->prefabs;
    MiteMiteObject* still = run.Objects().front();
    const glm::quat tilt = still->GetTransform().Rotation();
    run.app.RunFrames(5);
    EXPECT_NEAR(still->GetTransform().Rotation().z, tilt.z, 1e-4f) << "no spin in the first pass";

    // Index 1 matters later: it makes before[1] the puzzle whose turn it is, and that one is
    // expected at the end of the new order.
    run.ShowLevel(8, 1);
    run.TapObject(true);
    EXPECT_EQ(run.main->curState, State::ALLCLEAR);
    EXPECT_EQ(CardSceneRun::PlayedCount("allclear"), 1);
    const SequencialObjectController* finish = MiteMiteFinishedAnimeController::controller.Get();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->isPlaying);
    EXPECT_EQ(finish->seqObjName, "Play");
    // One second into the finish a tap must still do nothing. Three more seconds then take the
    // game into the new pass.
    run.app.RunFrames(60);
    run.TapObject(false);
    EXPECT_EQ(CardSceneRun::PlayedCount("incorrect"), 0) << "taps wait for the new pass";
    EXPECT_EQ(run.main->curPrefab->Name(), "Last(Clone)");

    run.app.RunFrames(3 * 60);
    EXPECT_EQ(run.main->curState, State::WAIT);
    EXPECT_EQ(run.main->CurLevel(), 1);
    EXPECT_EQ(run.main->curIndex, 0);
    ASSERT_EQ(run.main->prefabs.size(), before.size());
    EXPECT_EQ(run.main->prefabs.back(), before[1]) << "the puzzle whose turn it was goes last";
    EXPECT_TRUE(MiteMiteObject::isRotation);
    MiteMiteObject* spinning = run.Objects().front();
    const glm::quat start = spinning->GetTransform().Rotation();
    run.app.RunFrames(5);
    // The z part of the rotation is the sine of half the turn, so five frames have to turn the
    // object visibly, not just by rounding.
    EXPECT_GT(std::abs(spinning->GetTransform().Rotation().z - start.z), 0.01f);
}

TEST(MiteMiteScene, LoadingTheSceneAgainLeavesNoStaleInstanceBehind)
{
    MiteMiteRun run;
    ASSERT_NE(run.main, nullptr);
    run.ShowLevel(8, 1);
    run.TapObject(true);
    run.app.RunFrames(5 * 60);
    // The flag has to be on before the reload, otherwise finding it off afterwards would prove
    // nothing.
    ASSERT_TRUE(MiteMiteObject::isRotation);
    EXPECT_TRUE(run.loader.LoadScene("MiteMite"));
    // Checked before any frame runs: the old objects must have cleared both statics by the time
    // LoadScene returns, while the new ones set them in the frames that follow.
    EXPECT_EQ(MiteMiteMain::Instance.Get(), nullptr);
    EXPECT_EQ(MiteMiteFinishedAnimeController::controller.Get(), nullptr);
    run.app.RunFrames(2);
    MiteMiteMain* fresh = MiteMiteMain::Instance.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, run.main);
    EXPECT_FALSE(MiteMiteObject::isRotation) << "a new visit starts still";
    EXPECT_EQ(fresh->CurLevel(), 1);
    EXPECT_NE(MiteMiteFinishedAnimeController::controller.Get(), nullptr);
}

TEST(MiteMiteScene, TheNameButtonHidesTheTitleAndTheColourButtonBlacksOutTheObjects)
{
    MiteMiteRun run;
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(title->Enabled());
    menu->OnClickNameButton();
    run.app.Frame();
    EXPECT_FALSE(title->Enabled());
    auto* object = run.Pick(true)->GetComponent<engine::SpriteRenderer>();
    menu->OnClickColorButton();
    run.app.Frame();
    // With the three channels adding up to 0 the object is pure black; alpha is left out of the
    // sum.
    EXPECT_EQ(object->color.r + object->color.g + object->color.b, 0.0f);
    // The second clicks turn both settings off again, because ToolMenu keeps them in statics that
    // outlive this scene.
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.app.Frame();
}

} // namespace
