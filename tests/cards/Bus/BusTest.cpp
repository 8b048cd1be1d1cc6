/*
 * Drives the Bus card with injected touches and tilt and checks the bus, its door, its sounds and
 * its passengers. BusRun loads the scene and keeps the two objects the tests read most: the bus,
 * which holds the states, and the root of the stops, which holds the speed and is what driving
 * moves. Finger 1 holds the bus to drive it and finger 2 carries a passenger, so both can be down
 * at once. Tilt sets the speed a held bus works toward. Waiting means running frames until a state
 * or position is reached.
 */
#include "cards/Bus/BusBody.h"
#include "cards/Bus/BusDoor.h"
#include "cards/Bus/BusEnv.h"
#include "cards/Bus/BusObject.h"
#include "cards/Bus/BusObjectRoot.h"
#include "cards/Bus/BusObjectSlave.h"
#include "cards/Bus/BusPassenger.h"
#include "cards/Bus/BusSound.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// A failed load is recorded without ending the constructor, because gtest's fatal assertions
// return from the function and cannot be used in one. The pointers may then be null, so the
// helpers below need a scene that came up.
struct BusRun : CardSceneRun
{
    BusBody* bus = nullptr;
    // Its curVel is the distance covered per frame: after a frame that ends with curVel 0.09, its
    // position x has grown by 0.09.
    BusObjectRoot* stops = nullptr;

    BusRun()
    {
        // The level tilt goes in before the load, so the scene starts with x at 0 whatever an
        // earlier test injected.
        engine::Input::InjectAcceleration(glm::vec3(0.0f, -1.0f, 0.0f));
        EXPECT_TRUE(loader.LoadScene("Bus"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
        LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::Japanese);
        bus = engine::FindObjectOfType<BusBody>();
        stops = bus ? bus->busStopRoot.Get() : nullptr;
    }
    glm::vec3 BusAt() const { return bus->GetTransform().Position(); }
    void Tilt(float x) { engine::Input::InjectAcceleration(glm::vec3(x, -1.0f, 0.0f)); }
    BusPassenger* Passenger(int i) const
    {
        return engine::FindGameObject("Passenger" + std::to_string(i))->GetComponent<BusPassenger>();
    }
    // Gives 1 when the door's current object is the one named Open, 0 for another object and -1
    // when none is current. The tests for a shut door therefore compare with "not 1", which
    // accepts both other results.
    int DoorFrame() const
    {
        auto* door = engine::FindObjectOfType<BusDoor>()->GetComponent<SequencialObjectController>();
        return door->curObj ? static_cast<int>(door->curObj->Name() == "Open") : -1;
    }
    // Drives until the given area is current, then lets go.
    void DriveTo(BusPositionState area)
    {
        Touch(1, engine::TouchAction::Down, BusAt());
        // The cap ends the drive if the area never comes, so a broken scene fails the checks that
        // follow instead of hanging. The bus may still be rolling on return, since the finger
        // lifts as soon as the area changes.
        for (int i = 0; i < 3000 && bus->curPositionState != area; ++i)
            app.Frame();
        Touch(1, engine::TouchAction::Up, BusAt());
    }
    // Runs no frame if the bus is already open, and gives up after 600 frames, so a caller that
    // depends on the open door checks the state afterwards.
    void RunUntilOpen()
    {
        for (int i = 0; i < 600 && bus->curBodyState != BusBodyState::OPEN; ++i)
            app.Frame();
    }
    // Moves the finger in 20 equal parts, so i = 10 is halfway and i = 20 is exactly the target.
    // The passenger is then set on the target before the release, because the state it takes
    // depends on where it is let go.
    void Drag(BusPassenger& passenger, glm::vec3 to)
    {
        const glm::vec3 from = passenger.GetTransform().Position();
        Touch(2, engine::TouchAction::Down, from);
        for (int i = 1; i <= 20; ++i)
            Touch(2, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 20.0f));
        app.RunFrames(30);
        // The drag pulls by force; the drop point is the finger's.
        passenger.GetTransform().SetPosition(to);
        Touch(2, engine::TouchAction::Up, to);
    }
};

} // namespace

TEST(BusObjectRoot, SpeedOverFramesAndTilts)
{
    struct Case
    {
        float tilt;
        int heldFrames;
        float speed;
    };
    // The held speed climbs by 0.01 a frame up to a top that fits 0.1 - 0.2 * tilt. Level tilt
    // tops out at 0.1, tilt -1 at 0.3 and tilt 0.25 at 0.05. The row with 20 frames at tilt -1
    // stops while still climbing, at 0.2.
    for (const Case& c : {Case{0.0f, 5, 0.05f}, Case{0.0f, 30, 0.1f}, Case{-1.0f, 30, 0.3f}, Case{-1.0f, 20, 0.2f},
                          Case{0.25f, 30, 0.05f}})
    {
        BusRun run;
        ASSERT_NE(run.stops, nullptr);
        run.Tilt(c.tilt);
        run.Touch(1, engine::TouchAction::Down, run.BusAt());
        EXPECT_EQ(run.bus->curBodyState, BusBodyState::RUN);
        // The Down has already run the first held frame, hence one less here: 5 held frames give 5
        // * 0.01 = 0.05.
        run.app.RunFrames(c.heldFrames - 1);
        EXPECT_NEAR(run.stops->curVel, c.speed, 1e-4f) << c.tilt << " after " << c.heldFrames;
        const float before = run.stops->GetTransform().Position().x;
        run.Touch(1, engine::TouchAction::Up, run.BusAt());
        EXPECT_NEAR(run.stops->curVel, std::max(0.0f, c.speed - 0.01f), 1e-4f) << "falls by 0.01 a frame";
        EXPECT_NEAR(run.stops->GetTransform().Position().x - before, run.stops->curVel, 1e-4f);
        // The fastest row has 0.3 to lose at 0.01 a frame, which takes 30 frames, so 40 bring
        // every row to rest.
        run.app.RunFrames(40);
        EXPECT_EQ(run.stops->curVel, 0.0f);
        // The wheels roll with the scenery.
        auto* tire = run.bus->tires[0].Get();
        // Distance over circumference gives turns, and times 360 gives degrees: a distance of 2 *
        // PI * r is one full turn.
        const float r = tire->GetBounds().extents.x;
        // The bounds of a turned wheel are a little wider than the wheel, hence the tolerance.
        const float expected = run.stops->GetTransform().Position().x / (2.0f * BusBody::PI * r) * 360.0f;
        // The remainder folds the difference into -180 to 180, so whole turns between the wheel's
        // angle and the distance driven drop out.
        EXPECT_NEAR(std::remainder(tire->GetTransform().EulerAngles().z - expected, 360.0f), 0.0f,
                    std::abs(expected) * 0.45f + 1.0f);
    }
}

// Tilt 1 gives 0.1 - 0.2 * 1 = -0.1, a top speed below zero. The release takes off 0.01 but never
// leaves less than 0, so a negative speed becomes 0 in that one frame instead of fading out.
TEST(BusBody, TiltedHardTheHeldBusRunsBackwardsAndStopsDeadOnRelease)
{
    BusRun run;
    run.Tilt(1.0f);
    run.Touch(1, engine::TouchAction::Down, run.BusAt());
    run.app.RunFrames(30);
    EXPECT_NEAR(run.stops->curVel, -0.1f, 1e-4f);
    EXPECT_LT(run.stops->GetTransform().Position().x, -1.0f);
    run.Touch(1, engine::TouchAction::Up, run.BusAt());
    EXPECT_EQ(run.stops->curVel, 0.0f);
    EXPECT_EQ(run.bus->curBodyState, BusBodyState::OPEN) << "near the FUJI stop, and a speed of 0 counts as stopped";
}

TEST(BusBody, FarFromTheStopItStaysClosedNearItOpensOnceStill)
{
    BusRun run;
    engine::CaptureLog log;
    EXPECT_EQ(run.bus->curBodyState, BusBodyState::OPEN) << "at the FUJI stop from the start";
    EXPECT_EQ(run.bus->curPositionState, BusPositionState::FUJI);
    EXPECT_EQ(CardSceneRun::PlayedCount("announce"), 0) << "the first area is not announced";

    // Held just long enough to leave the FUJI stop behind: x past 10.
    run.Touch(1, engine::TouchAction::Down, run.BusAt());
    // This loop has no frame limit, so it relies on the press having started the bus at level
    // tilt.
    while (run.stops->GetTransform().Position().x < 12.0f)
        run.app.Frame();
    EXPECT_NE(run.DoorFrame(), 1);
    run.Touch(1, engine::TouchAction::Up, run.BusAt());
    EXPECT_EQ(run.bus->curBodyState, BusBodyState::STOP);
    // From 0.1 the bus coasts 0.09 + 0.08 + ... + 0.01 = 0.45 further, so it rests near 12.5,
    // still past the 10 that counts as near. The 120 frames are far more than the roll needs,
    // which shows that standing still does not open the door by itself.
    run.app.RunFrames(120);
    EXPECT_EQ(run.bus->curBodyState, BusBodyState::STOP);
    EXPECT_NE(run.DoorFrame(), 1);

    run.DriveTo(BusPositionState::HANA);
    EXPECT_EQ(CardSceneRun::PlayedCount("announce_hana_jp"), 1) << "in the player's language";
    // Near the stop now? Drive on until the HANA stop is within 10, then let go.
    auto* hanaStop = engine::FindGameObject("StopHana")->GetComponent<BusObject>();
    run.Touch(1, engine::TouchAction::Down, run.BusAt());
    // Driving raises the stop's x toward the bus. Letting go at -6 leaves room for the coasting,
    // which adds at most 0.45 at level tilt, so the bus comes to rest within 10 of the stop.
    while (hanaStop->GetTransform().Position().x < -6.0f)
        run.app.Frame();
    run.Touch(1, engine::TouchAction::Up, run.BusAt());
    EXPECT_EQ(run.bus->curBodyState, BusBodyState::STOP_AND_WILL_OPEN);
    EXPECT_GT(run.stops->curVel, 0.0f);
    EXPECT_NE(run.DoorFrame(), 1) << "closed while still rolling";
    // Counted just before the door opens, so openings earlier in the run do not matter.
    const int hisses = CardSceneRun::PlayedCount("door_open");
    run.RunUntilOpen();
    EXPECT_EQ(run.bus->curBodyState, BusBodyState::OPEN);
    EXPECT_EQ(run.stops->curVel, 0.0f);
    EXPECT_EQ(CardSceneRun::PlayedCount("door_open"), hisses + 1);
    // The body state turns OPEN first; the door's own pictures get 20 frames to arrive at Open.
    run.app.RunFrames(20);
    EXPECT_EQ(run.DoorFrame(), 1);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(BusSound, TheAnnouncementPitchFollowsTheTiltEveryStep)
{
    BusRun run;
    run.DriveTo(BusPositionState::HANA);
    BusSound* sound = engine::FindObjectOfType<BusSound>();
    ASSERT_TRUE(sound->positionSoundHandle);
    // The tilt changes while the announcement is already playing, so the expected pitch can come
    // only from an update of the running channel, not from the value it started with.
    run.Tilt(0.4f);
    run.app.RunFrames(3);
    float pitch = 0.0f;
    // Empty channels are skipped and the announcement is found by its Id. If no channel matches,
    // pitch stays 0 and the check below fails.
    for (const engine::Ref<AudioChannel>& channel : AudioManager::Instance()->seChannels)
        if (channel && channel->Id == sound->positionSoundHandle->Id)
            pitch = channel->Pitch();
    EXPECT_NEAR(pitch, 0.8f, 1e-4f);
}

TEST(BusPassenger, DroppedOverTheClosedDoorItWaitsOnTheGroundLine)
{
    BusRun run;
    // A tilt that makes the top speed 0: the held bus is driving, door shut, without moving off.
    run.Tilt(0.5f);
    run.Touch(1, engine::TouchAction::Down, run.BusAt());
    run.app.RunFrames(5);
    ASSERT_EQ(run.bus->curBodyState, BusBodyState::RUN);
    EXPECT_EQ(run.stops->curVel, 0.0f);
    BusPassenger& p = *run.Passenger(1);
    const glm::vec3 door = engine::FindObjectOfType<BusDoor>()->GetTransform().Position();
    run.Drag(p, door);
    EXPECT_EQ(p.curPassengerState, BusPassengerState::WAIT);
    EXPECT_NEAR(p.GetTransform().Position().x, door.x, 1e-3f) << "at the release x";
    EXPECT_NEAR(p.GetTransform().Position().y, p.busStop->GetTransform().Position().y, 1e-4f);
    // Compares addresses: the passenger must hang under its own stop, so that it moves with the
    // stops when the bus drives on.
    EXPECT_EQ(p.GetTransform().Parent(), &p.busStop->GetTransform());
    run.Touch(1, engine::TouchAction::Up, run.BusAt());
}

TEST(BusPassenger, BoardedInFujiTakenOutInFujiWaitsTakenOutInMachiWalksBack)
{
    BusRun run;
    engine::CaptureLog log;
    run.RunUntilOpen();
    // Overrides the Japanese set by BusRun, so the thanks must come from the English clip.
    LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::English);
    BusPassenger& p = *run.Passenger(0);
    const glm::vec3 door = engine::FindObjectOfType<BusDoor>()->GetTransform().Position();
    const int thanks = CardSceneRun::PlayedCount("arigato");
    run.Drag(p, door);
    ASSERT_EQ(p.curPassengerState, BusPassengerState::ON_BUS);
    EXPECT_EQ(p.positionGettedOn, BusPositionState::FUJI);
    EXPECT_EQ(p.GetComponent<ActiveObjectSelector>()->CurObjIndex(), BusPassenger::POSE_ON_BUS);
    EXPECT_EQ(p.GetTransform().Parent(), &run.bus->GetTransform());
    EXPECT_EQ(CardSceneRun::PlayedCount("arigato_en"), thanks + 1);

    // Still in FUJI, where positionGettedOn was set at boarding, so the passenger runs back to the
    // line and waits there.
    run.Drag(p, {6.0f, 0.0f, 0.0f});
    EXPECT_EQ(p.curPassengerState, BusPassengerState::RUN) << "out where it got on: back to the stop line";
    for (int i = 0; i < 100 && p.curPassengerState == BusPassengerState::RUN; ++i)
        run.app.Frame();
    EXPECT_EQ(p.curPassengerState, BusPassengerState::WAIT);

    // It boards again in FUJI, so positionGettedOn differs from the area of the next drop, MACHI.
    // That difference is what leads to BACK instead of RUN.
    run.Drag(p, door);
    ASSERT_EQ(p.curPassengerState, BusPassengerState::ON_BUS);
    run.DriveTo(BusPositionState::MACHI);
    EXPECT_EQ(p.curPassengerState, BusPassengerState::ON_BUS) << "rides along";
    EXPECT_FALSE(p.GetComponent<VyxElement>()->Enabled()) << "riders stay put while the door is shut";
    auto* machiStop = engine::FindGameObject("StopMachi")->GetComponent<BusObject>();
    run.Touch(1, engine::TouchAction::Down, run.BusAt());
    while (machiStop->GetTransform().Position().x < -6.0f)
        run.app.Frame();
    run.Touch(1, engine::TouchAction::Up, run.BusAt());
    run.RunUntilOpen();
    ASSERT_EQ(run.bus->curBodyState, BusBodyState::OPEN);
    EXPECT_TRUE(p.GetComponent<VyxElement>()->Enabled());

    run.Drag(p, {5.0f, -3.0f, 0.0f});
    ASSERT_EQ(p.curPassengerState, BusPassengerState::BACK);
    // The negative x mirrors the picture to face the way it walks.
    EXPECT_EQ(p.GetTransform().LocalScale(), glm::vec3(-1.0f, 1.0f, 0.0f));
    const float x = p.GetTransform().Position().x;
    run.app.Frame();
    EXPECT_NEAR(p.GetTransform().Position().x - x, 0.2f, 1e-4f) << "walks right";
    run.Touch(3, engine::TouchAction::Down, p.GetTransform().Position());
    EXPECT_EQ(p.curPassengerState, BusPassengerState::BACK) << "cannot be picked up";
    run.Touch(3, engine::TouchAction::Up, p.GetTransform().Position());
    // At 0.2 a frame, 200 frames cover 40 units. The walk ends exactly on the stop's origin, so
    // the local position is compared without a tolerance.
    for (int i = 0; i < 200 && p.curPassengerState == BusPassengerState::BACK; ++i)
        run.app.Frame();
    EXPECT_EQ(p.curPassengerState, BusPassengerState::WAIT);
    EXPECT_EQ(p.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(p.GetTransform().Parent(), &p.busStop->GetTransform());
    CardSceneRun::ExpectNoErrors(log);
}

TEST(BusScene, NameAndColourButtonsActOnTheCard)
{
    // Capturing starts before BusRun, so errors logged while the scene loads are caught too.
    engine::CaptureLog log;
    BusRun run;
    CardSceneRun::ExpectNoErrors(log);
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindObjectOfType<VyxContentTitleSprite>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->GetComponent<engine::SpriteRenderer>()->Enabled());
    menu->OnClickNameButton();
    run.app.Frame();
    EXPECT_FALSE(title->GetComponent<engine::SpriteRenderer>()->Enabled());
    menu->OnClickColorButton();
    run.app.RunFrames(3);
    auto* look = engine::FindGameObject("Body0")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(look->color, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}
