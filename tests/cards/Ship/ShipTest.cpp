/*
 * Plays the ship card's scene and checks what turning, touching and feeding do to it. ShipRun
 * loads the scene, waits until it is playing and looks up the ship and the card's main object. The
 * tests then set the body's angle and call the touch handlers directly, or send touches through
 * the scene. The angle, the island or whale underneath and the splash count carry over from one
 * TurnThrough to the next, so the order of the calls matters. The rounding to half turns is
 * checked without a scene.
 */
#include "cards/Ship/ShipBody.h"
#include "cards/Ship/ShipIsland.h"
#include "cards/Ship/ShipMain.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragableRotate.h"
#include "touch/vyx/VyxRotationSnap.h"
#include "touch/vyx/VyxSoundClip.h"

#include <gtest/gtest.h>

namespace
{

using State = ShipMain::ShipState;

struct ShipRun : CardSceneRun
{
    ShipBody* ship = nullptr;
    ShipMain* main = nullptr;
    engine::PointerEventData move;
    int splashes = 0;

    // EXPECT stands here because gtest's ASSERT macros cannot be used in a constructor. A failed
    // load therefore doesn't stop the test, and the pointers may stay null.
    ShipRun()
    {
        EXPECT_TRUE(loader.LoadScene("Ship"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        ship = engine::FindObjectOfType<ShipBody>();
        main = engine::FindObjectOfType<ShipMain>();
    }
    // Turns the ship to each angle, a move event of the turning finger each, counting splashes.
    void TurnThrough(float from, float to, float step)
    {
        // The sign of the step picks the end test, and both ends are included. A step of zero with
        // from at or above to would never finish.
        for (float a = from; step > 0 ? a <= to : a >= to; a += step)
        {
            ship->body->SetRotation(a);
            // Read before the handler runs, since a splash is counted when OnTouchMove flips
            // isShipPrev.
            const bool upright = ship->isShipPrev;
            ship->OnTouchMove(move);
            splashes += ship->isShipPrev != upright;
        }
    }
    // Index 0 is the island and 1 the whale.
    int Underside() const { return ship->aos->CurObjIndex(); }
};

} // namespace

TEST(ShipBody, TurningOverSplashesAndEachWholeTurnSwapsIslandAndWhale)
{
    ShipRun run;
    ASSERT_NE(run.ship, nullptr);
    run.TurnThrough(0.0f, 180.0f, 5.0f);
    EXPECT_EQ(run.splashes, 1);
    EXPECT_FALSE(run.ship->isShip);
    EXPECT_EQ(run.main->state, State::ISLAND);
    EXPECT_EQ(run.Underside(), 0);
    EXPECT_EQ(run.ship->tsrs->tgtRotation, 180.0f);
    run.TurnThrough(185.0f, 540.0f, 5.0f);
    // The count includes the first pass: over at 180, upright again near 360, over once more by
    // 540.
    EXPECT_EQ(run.splashes, 3);
    EXPECT_EQ(run.main->state, State::WHALE);
    EXPECT_EQ(run.Underside(), 1);
    EXPECT_EQ(run.ship->tsrs->tgtRotation, 540.0f);

    // Back below a whole turn: the island again, its fish all back and the mascot hungry.
    ShipIsland& island = *run.main->island;
    run.TurnThrough(535.0f, 180.0f, -5.0f);
    EXPECT_EQ(run.main->state, State::ISLAND);
    EXPECT_EQ(island.fishCount, 0);
    for (const auto& fish : island.fishes)
        EXPECT_TRUE(fish->ActiveSelf());
    EXPECT_EQ(island.mofliAOS->CurObjIndex(), 0);
    // One step only, jumping straight from 180 to -5.
    run.TurnThrough(-5.0f, -5.0f, 1.0f);
    EXPECT_EQ(run.main->state, State::WHALE) << "a first turn below 0 already gives the whale";
}

TEST(ShipBody, HalfTurnsRoundToTheEvenOne)
{
    struct Case
    {
        float degrees;
        long long halfTurns;
    };
    // Exact halves go to the even neighbour: 90 / 180 is 0.5 and gives 0, 270 is 1.5 and gives 2,
    // 450 is 2.5 and gives 2 again. Negative angles mirror this, so -270 gives -2.
    for (const Case& c : {Case{0.0f, 0}, Case{89.9f, 0}, Case{90.0f, 0}, Case{90.1f, 1}, Case{270.0f, 2},
                          Case{-90.0f, 0}, Case{-270.0f, -2}, Case{450.0f, 2}})
    {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(ShipBody::NearestHalfTurn(c.degrees), c.halfTurns);
    }
}

TEST(ShipBody, TheWhaleSingsWhileHeldAndTheWhistleBlowsOncePerTouch)
{
    ShipRun run;
    engine::CaptureLog log;
    const glm::vec3 deck = run.ship->GetTransform().Position() + glm::vec3(0.0f, 1.5f, 0.0f);
    run.Touch(1, engine::TouchAction::Down, deck);
    EXPECT_EQ(run.ship->whistleSOC->seqObjName, "play");
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.ship->handle));
    EXPECT_EQ(run.ship->scaleRoot->LocalScale(), glm::vec3(ShipBody::TOUCHED_SCALE));
    run.Touch(1, engine::TouchAction::Up, deck);

    // From here the angle is set by TurnThrough and the touch goes straight to the handlers, so
    // the dragging component is switched off first.
    run.ship->GetComponent<VyxDragableRotate>()->SetEnabled(false);
    run.TurnThrough(0.0f, 540.0f, 5.0f);
    // The song needs both: the whale as the current state and the ship upside down, which 540
    // degrees gives.
    ASSERT_TRUE(run.main->IsWhale());
    ASSERT_FALSE(run.ship->isShip);
    engine::PointerEventData touch;
    run.ship->OnTouchBegan(touch);
    EXPECT_EQ(run.ship->whaleSOC->seqObjName, "play");
    run.app.RunFrames(300); // longer than the song: it loops
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.ship->whaleHandle));
    run.ship->OnTouchEnd(touch);
    EXPECT_EQ(run.ship->whaleSOC->seqObjName, "stop");
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.ship->whaleHandle));
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(ShipIsland, TheThirdFishFillsTheMascot)
{
    ShipRun run;
    ShipIsland& island = *run.main->island;
    // Runs past the third fish to show that the mascot stays full at four and five.
    for (int fish = 1; fish <= 5; ++fish)
    {
        island.EatFish();
        EXPECT_EQ(island.mofliAOS->CurObjIndex(), fish >= 3 ? 1 : 0) << fish;
    }
    island.Setup();
    EXPECT_EQ(island.mofliAOS->CurObjIndex(), 0);
    EXPECT_EQ(island.fishCount, 0);
}
