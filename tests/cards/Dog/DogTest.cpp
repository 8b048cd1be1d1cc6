/*
 * Plays the dog card's loaded scene with simulated touches, direct handler calls and counted
 * frames, then reads the state these leave on DogMain and its head. A DogRun is built first in
 * each test: it loads the scene, lets it settle and looks up the DogMain that the checks go
 * through. Voltage, wobble and the robot's lock change with frames, so the order of pokes and
 * frame runs is part of each expectation, at 60 frames a second.
 */
#include "cards/Dog/DogHead.h"
#include "cards/Dog/DogMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Status = DogMain::DogStatus;
using Style = DogMain::DogStyle;

struct DogRun : CardSceneRun
{
    DogMain* main = nullptr;

    DogRun()
    {
        // EXPECT rather than ASSERT, since a constructor cannot return early the way ASSERT does;
        // a failed load therefore goes on to the lookup.
        EXPECT_TRUE(loader.LoadScene("Dog"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        main = engine::FindObjectOfType<DogMain>();
    }
    glm::vec3 Area(const std::string& name) const
    {
        return engine::FindGameObject("Dog/" + name)->GetTransform().Position();
    }
    const std::string& Face() const { return main->faceSOC->seqObjName; }
    const std::string& Body() const { return main->bodySOC->seqObjName; }
};

} // namespace

TEST(DogMain, EachAreaShowsItsReactionUntilTheFingerLifts)
{
    DogRun run;
    // Starts capturing after the scene has loaded, so the error check at the end covers the
    // touches and not the loading.
    engine::CaptureLog log;
    ASSERT_NE(run.main, nullptr);
    struct Case
    {
        const char* area;
        Status status;
        const char* face;
        const char* body;
        const char* pee;
    };
    for (const Case& c : {Case{"Head", Status::HAPPY, "normal-happy", "normal-happy", "stop"},
                          Case{"TailArea", Status::CRY, "normal-cry", "normal-normal", "stop"},
                          Case{"LegArea", Status::PEE, "normal-normal", "normal-pee", "play"}})
    {
        SCOPED_TRACE(c.area);
        run.Touch(1, engine::TouchAction::Down, run.Area(c.area));
        EXPECT_EQ(run.main->status, c.status);
        EXPECT_EQ(run.Face(), c.face);
        EXPECT_EQ(run.Body(), c.body);
        EXPECT_EQ(run.main->peeSOC->seqObjName, c.pee);
        EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->handle));
        run.Touch(1, engine::TouchAction::Up, run.Area(c.area));
        EXPECT_EQ(run.main->status, Status::NORMAL);
        EXPECT_EQ(run.Face(), "normal-normal");
    }
    // Relies on LegArea being the last case, as the handle then belongs to the pee sound.
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->handle)) << "lifting off the pee stops it";
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(DogMain, AnEndForAnotherReactionChangesNothingButThePeeEndStopsWhateverPlays)
{
    DogRun run;
    run.main->OnTouchHappiness();
    run.main->OnTouchCryEnd();
    EXPECT_EQ(run.main->status, Status::HAPPY);
    run.main->OnTouchPee();
    run.main->OnTouchHappiness(); // a bark replaces the pee on the dog's one channel
    // The bark has moved the status on to HAPPY, so it is put back by hand to let the pee end
    // apply while the bark holds the channel.
    run.main->status = Status::PEE;
    run.main->OnTouchPeeEnd();
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->handle));
}

TEST(DogMain, TheFifthQuickPokeTurnsItIntoARobotThatIgnoresPokesForTwoSeconds)
{
    DogRun run;
    for (int poke = 0; poke < 4; ++poke)
        run.main->OnTouchAngry();
    EXPECT_EQ(run.main->style, Style::NORMAL) << "four quick pokes reach at most 100";
    EXPECT_EQ(run.main->status, Status::ANGRY);
    EXPECT_EQ(run.Face(), "normal-angry");
    // A third of a second of draining between pokes is not enough to keep the fifth from tipping
    // it over.
    run.app.RunFrames(20);
    run.main->OnTouchAngry();
    EXPECT_EQ(run.main->style, Style::ROBOT);
    EXPECT_EQ(run.main->status, Status::NORMAL);
    EXPECT_EQ(run.Face(), "robot-normal");
    EXPECT_EQ(run.main->voltage, 0);
    // Four pokes add 8 and twenty frames take about 4 away, so a value of 1 shows that turning
    // into the robot sets the amplitude itself.
    EXPECT_FLOAT_EQ(run.main->head->amp, 1.0f);
    for (int poke = 0; poke < 10; ++poke)
        run.main->OnTouchAngry();
    EXPECT_EQ(run.main->voltage, 0) << "locked for 2 s";
    // One frame more than the 120 that make up two seconds.
    run.app.RunFrames(121);
    run.main->OnTouchAngry();
    EXPECT_EQ(run.main->voltage, DogMain::POKE_VOLTAGE);
    EXPECT_EQ(run.Face(), "robot-angry");
    // The voltage falls by one a frame, so a single poke lasts as many frames as it added.
    run.app.RunFrames(DogMain::POKE_VOLTAGE);
    EXPECT_EQ(run.main->status, Status::NORMAL) << "the anger drains away";
}

TEST(DogHead, EachAngryPokeAddsTwoDegreesOfWobbleThatDiesAwayAFifthAFrame)
{
    DogRun run;
    DogHead& head = *run.main->head;
    head.amp = 0.0f;
    run.main->OnTouchAngry();
    run.main->OnTouchAngry();
    EXPECT_FLOAT_EQ(head.amp, 4.0f);
    EXPECT_GE(head.curRot, -DogHead::MAX_TILT);
    EXPECT_LE(head.curRot, DogHead::MAX_TILT);
    // Five frames at 0.2 each: 4.0 - 1.0 = 3.0.
    run.app.RunFrames(5);
    EXPECT_NEAR(head.amp, 3.0f, 1e-4f);
    // 35 frames in all would take off 7, more than the 4 there were, so an exact 0 shows that the
    // amplitude stops there and does not turn negative.
    run.app.RunFrames(30);
    EXPECT_EQ(head.amp, 0.0f);
    const float rest = head.GetTransform().EulerAngles().z;
    run.app.RunFrames(10);
    EXPECT_EQ(head.GetTransform().EulerAngles().z, rest) << "it keeps its last tilt";
}
