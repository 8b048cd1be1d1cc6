/*
 * Plays the card's real scene frame by frame and checks how strum timing decides the tune's
 * position, the mascot's pose, the sounds and the breaking. Each test builds its own UkuleleRun,
 * which loads the scene, waits until it plays and then finds the ukulele and the mascot. The gap
 * between strums is set by writing the ukulele's clock fields, so the rhythm rules are tested
 * without waiting. Tests that need hit testing send touches through the scene instead of calling
 * the handler.
 */
#include "cards/Ukulele/Ukulele.h"

#include "cards/Ukulele/UkuleleMofli.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct UkuleleRun : CardSceneRun
{
    Ukulele* ukulele = nullptr;
    UkuleleMofli* mofli = nullptr;
    engine::PointerEventData touch;

    UkuleleRun()
    {
        // Fatal assertions cannot be used in a constructor, so a failed load is recorded here and
        // the code goes on.
        EXPECT_TRUE(loader.LoadScene("Ukulele"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(90);
        ukulele = engine::FindObjectOfType<Ukulele>();
        mofli = engine::FindObjectOfType<UkuleleMofli>();
    }
    // A strum `gap` seconds after the previous one.
    void StrumAfter(float gap)
    {
        // Moving the previous strum back makes the gap: with the clock at 10 and a gap of 0.5, the
        // last strum counts as made at 9.5.
        ukulele->prevSoundSeconds = ukulele->elapsedSeconds - gap;
        ukulele->OnTouchBegan(touch);
        app.Frame();
    }
    static std::size_t OneShots()
    {
        // Sounds from earlier strums may still be counted, so callers compare the number before
        // and after an action.
        return AudioManager::Instance()->seOneshotChannel->GetComponent<engine::AudioSource>()->OneShotCount();
    }
    int Look() const { return ukulele->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    int Pose() const { return mofli->GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    glm::vec3 Strings() const { return ukulele->GetTransform().Position() + glm::vec3(0.0f, -0.3f, 0.0f); }
};

} // namespace

TEST(Ukulele, SixteenStrumsPlayTheFourPhrasesInTurnAndTheMascotDancesRightThenLeft)
{
    UkuleleRun run;
    ASSERT_NE(run.ukulele, nullptr);
    std::vector<int> phrases;
    std::vector<int> poses;
    // Sixteen strums cover four phrases of four, and the seventeenth shows the return to phrase 0.
    for (int i = 0; i < 17; ++i)
    {
        const std::size_t sounding = UkuleleRun::OneShots();
        // A gap of 2.0 restarts the tune at its first strum. A gap of 0.5 is short enough to
        // continue it and long enough not to count as too fast.
        run.StrumAfter(i == 0 ? 2.0f : 0.5f); // the first after a pause
        EXPECT_EQ(UkuleleRun::OneShots(), sounding + 1);
        phrases.push_back(static_cast<int>(run.ukulele->ukuleleState()));
        poses.push_back(run.Pose());
    }
    // The phrase is the strum index divided by 4: strum 5 gives 1, strum 15 gives 3, and strum 16
    // wraps to 0.
    EXPECT_EQ(phrases, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0}));
    // Poses alternate between two looks for eight strums, then between the next two: strum 7 shows
    // 1, strum 8 shows 2 and strum 9 shows 3.
    EXPECT_EQ(poses, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3, 0}));
    EXPECT_EQ(run.ukulele->GetComponent<SequencialObjectController>()->seqObjName, "playSound");
}

TEST(Ukulele, ASecondsPauseRestartsTheTuneAndOnlyStrumsUnderAThirdOfASecondAreTooFast)
{
    UkuleleRun run;
    struct Case
    {
        float gap;
        int playNum; // after the strum, from position 5
        int tooFast;
    };
    // The gaps sit on both sides of each limit. Exactly 1.0 restarts the tune while 0.99 moves
    // from 5 to 6, and exactly 0.3 is still slow enough while 0.29 adds one to the count.
    for (const Case& c : {Case{1.0f, 0, 0}, Case{0.99f, 6, 0}, Case{0.3f, 6, 0}, Case{0.29f, 6, 1}})
    {
        SCOPED_TRACE(c.gap);
        run.ukulele->SetPlayNum(5);
        run.ukulele->brokenNum = 0;
        // Whole numbers of seconds keep the gap exact in single precision.
        run.ukulele->elapsedSeconds = 8.0f;
        run.ukulele->prevSoundSeconds = 8.0f - c.gap;
        run.ukulele->OnTouchBegan(run.touch);
        EXPECT_EQ(run.ukulele->playNum(), c.playNum);
        EXPECT_EQ(run.ukulele->brokenNum, c.tooFast);
    }
    run.ukulele->brokenNum = 0;
    run.ukulele->elapsedSeconds = 0.1f;
    run.ukulele->prevSoundSeconds = 0.0f;
    run.ukulele->OnTouchBegan(run.touch);
    EXPECT_EQ(run.ukulele->brokenNum, 1) << "a strum just after the card starts is already too fast";
}

TEST(Ukulele, TheFifthTooFastStrumSinceTheLastMendBreaksItAndOnlyTheMascotMendsIt)
{
    UkuleleRun run;
    engine::CaptureLog log;
    // Four rounds of one fast and three calm strums leave the count at 4, one short of breaking.
    for (int i = 0; i < 4; ++i)
    {
        run.StrumAfter(0.1f);
        for (int calm = 0; calm < 3; ++calm)
            run.StrumAfter(0.6f); // well-spaced strums in between do not reset the count
    }
    EXPECT_FALSE(run.ukulele->isBroken());
    EXPECT_EQ(run.ukulele->brokenNum, 4);
    run.StrumAfter(0.1f);
    EXPECT_TRUE(run.ukulele->isBroken());
    EXPECT_EQ(run.ukulele->ukuleleState(), UkuleleState::Broken);
    EXPECT_EQ(run.Look(), Ukulele::LOOK_BROKEN);
    EXPECT_EQ(run.Pose(), static_cast<int>(UkuleleMofliState::FallDown));
    EXPECT_EQ(run.mofli->GetTransform().LocalScale(), glm::vec3(UkuleleMofli::FALLEN_SCALE));

    // Saved while broken, to show that mending clears the fast count but not the place in the
    // tune.
    const int position = run.ukulele->playNum();
    run.app.RunFrames(90);
    const std::size_t quiet = UkuleleRun::OneShots();
    run.Tap(run.Strings());
    // This finger lands 5 units above the strings and moves onto them, so it tries the slide
    // separately from the direct tap.
    run.Touch(2, engine::TouchAction::Down, run.Strings() + glm::vec3(0.0f, 5.0f, 0.0f));
    run.Touch(2, engine::TouchAction::Move, run.Strings());
    run.Touch(2, engine::TouchAction::Up, run.Strings());
    // Sounds may end during these frames and lower the count, so only a rise would mean that a
    // strum sounded.
    EXPECT_LE(UkuleleRun::OneShots(), quiet) << "neither a touch nor a slide sounds while broken";
    EXPECT_TRUE(run.ukulele->isBroken());

    run.Tap(run.mofli->GetTransform().Position());
    EXPECT_FALSE(run.ukulele->isBroken());
    EXPECT_EQ(run.ukulele->brokenNum, 0);
    EXPECT_EQ(run.ukulele->playNum(), position) << "the tune keeps its place";
    EXPECT_EQ(run.Look(), Ukulele::LOOK_WHOLE);
    run.StrumAfter(0.5f);
    EXPECT_FALSE(run.ukulele->isBroken());
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}
