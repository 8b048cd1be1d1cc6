/*
 * Loads the real hyper Shinkansen scene and checks what its authored data gives once play has
 * begun. TrainsFromTop orders the trains by height, and both tests use that index as the expected
 * drawing place, with higher numbers drawn in front. The first test inspects the standing trains
 * and compares a screenshot with a train's colour. The second drags the top train with a finger,
 * lets it go and follows it until it comes round, while the others must stay still. Both finish by
 * failing on logged errors.
 */
#include "cards/Shinkansen/ShinkansenBodyDataHyper.h"
#include "cards/Shinkansen/ShinkansenBodyHyper.h"
#include "cards/Shinkansen/ShinkansenControllerHyper.h"
#include "cards/Shinkansen/ShinkansenPassengerHyper.h"
#include "cards/Shinkansen/ShinkansenSotringController.h"
#include "cards/Shinkansen/ShinkansenWindowHyper.h"
#include "cards/Shinkansen/ShinkansenWindowPositionDataHyper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/cards/Shinkansen/ShinkansenRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr float CAMERA_HALF_HEIGHT = 32.0f;

// The search gives no order to rely on, so trains are sorted by falling y. Index 0 is the highest
// and index k is expected to have curOrder k + 1.
std::vector<ShinkansenBodyHyper*> TrainsFromTop()
{
    std::vector<ShinkansenBodyHyper*> trains = engine::FindObjectsOfType<ShinkansenBodyHyper>();
    std::sort(trains.begin(), trains.end(),
              [](const ShinkansenBodyHyper* a, const ShinkansenBodyHyper* b)
              { return a->GetTransform().Position().y > b->GetTransform().Position().y; });
    return trains;
}

// Reports each error with its own message, so a failure shows what was logged. Warnings are let
// through.
void ExpectNoErrors(const engine::CaptureLog& log)
{
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

} // namespace

TEST(ShinkansenHyperScene, FliesInAsStandingTrainsOnTracksAboveOneAnotherTheLowerDrawnInFront)
{
    ShinkansenRun run(CAMERA_HALF_HEIGHT);
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Shinkansen_hyper"));
    ASSERT_TRUE(run.RunUntilPlaying());
    // A second of frames lets the trains settle before their state and position are read.
    run.app.RunFrames(60);
    const std::vector<ShinkansenBodyHyper*> trains = TrainsFromTop();
    ASSERT_GE(trains.size(), 2u);
    std::vector<engine::Color> colours;
    for (std::size_t k = 0; k < trains.size(); ++k)
    {
        SCOPED_TRACE("train " + std::to_string(k));
        const ShinkansenBodyHyper& train = *trains[k];
        EXPECT_EQ(train.curState(), ShinkansenHyperState::STOP);
        EXPECT_NEAR(train.GetTransform().Position().x, 0.0f, 1e-3f);
        // There must be a seat for each passenger, or the parent checks below could not hold for
        // them all.
        ASSERT_GE(train.windows.size(), train.passengers.size());
        ASSERT_FALSE(train.passengers.empty());
        for (const auto& passenger : train.passengers)
        {
            // Seating is done by parenting: a passenger's parent is its seat, and the seat must
            // lie somewhere below this same train.
            const engine::Transform* seat = passenger->GetTransform().Parent();
            ASSERT_NE(seat, nullptr);
            EXPECT_NE(seat->GetGameObject().GetComponent<ShinkansenWindowHyper>(), nullptr);
            EXPECT_TRUE(seat->IsChildOf(train.GetTransform()));
        }
        for (const auto& car : train.windowDatas)
            for (const auto& marker : car->windows)
                EXPECT_FALSE(marker) << "the placement markers are gone";
        ASSERT_FALSE(train.bodyDatas.empty());
        // The colour layer is the rearmost part of a train. Its order is 3 for the top train, 6
        // for the next and 9 for a third, so a lower train covers the one above.
        EXPECT_EQ(train.bodyDatas[0]->shinkansenBodyCol->sortingOrder, 3 + 3 * static_cast<int>(k));
        EXPECT_GE(train.colors.size(), 2u);
        // Compares with the trains already visited, so each pair is checked once and the first
        // train has nothing to compare with.
        for (const engine::Color& other : colours)
            EXPECT_GT(ShinkansenRun::Difference(other, train.bodyDatas[0]->curColor), 0.1f)
                << "each train starts in a colour of its own";
        colours.push_back(train.bodyDatas[0]->curColor);
        EXPECT_EQ(train.curOrder, static_cast<int>(k) + 1);
    }

    // A train's colour layer is seen in its colour, in the middle of the night sky.
    const auto shot = run.Shot();
    const ShinkansenBodyHyper& top = *trains[0];
    // A point on the train's left side, 20 units from its middle and 2.5 below it, where the
    // colour layer should be the part on view.
    const glm::vec2 side = glm::vec2(top.GetTransform().Position()) + glm::vec2(-20.0f, -2.5f);
    EXPECT_LT(ShinkansenRun::Difference(run.Seen(*shot, side), top.bodyDatas[0]->curColor), 0.15f);
    ExpectNoErrors(log);
}

TEST(ShinkansenHyperScene, AFlickedTrainRunsRoundAloneAndHoldingItBringsItToTheFront)
{
    ShinkansenRun run(CAMERA_HALF_HEIGHT);
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Shinkansen_hyper"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(60);
    const std::vector<ShinkansenBodyHyper*> trains = TrainsFromTop();
    ShinkansenBodyHyper& upper = *trains[0];
    const float y = upper.GetTransform().Position().y;

    // The finger lands on the train itself, left of its middle and a little below its centre line.
    glm::vec2 finger(-18.0f, y - 2.0f);
    run.Touch(1, engine::TouchAction::Down, finger);
    // In a train's band the passengers come one above the outline. The held train's rearmost layer
    // must therefore lie above even the passengers of the lowest train.
    EXPECT_GT(upper.bodyDatas[0]->shinkansenBodyCol->sortingOrder,
              trains.back()->bodyDatas[0]->shinkansenBody->sortingOrder + 1)
        << "the held train is drawn in front of the lowest one";
    // Six moves of 2.5 units take the finger from -18 to -33. The train is let go while moving
    // left, which sets the direction it runs in.
    for (int i = 0; i < 6; ++i)
    {
        finger.x -= 2.5f;
        run.Touch(1, engine::TouchAction::Move, finger);
    }
    run.Touch(1, engine::TouchAction::Up, finger);
    ASSERT_EQ(upper.curState(), ShinkansenHyperState::RUN_LEFT);
    for (std::size_t k = 1; k < trains.size(); ++k)
        EXPECT_EQ(trains[k]->curState(), ShinkansenHyperState::STOP);
    EXPECT_EQ(upper.curOrder, 1) << "let go, it takes its place by height again";

    bool wrapped = false;
    float last = upper.GetTransform().Position().x;
    for (int i = 0; i < 600 && !wrapped; ++i)
    {
        run.app.Frame();
        const float x = upper.GetTransform().Position().x;
        // While it runs left, x falls from frame to frame, so a rise of more than 100 units within
        // one frame can only be the jump to the other side.
        wrapped = x > last + 100.0f;
        last = x;
    }
    EXPECT_TRUE(wrapped) << "it came round to the right side";
    for (std::size_t k = 1; k < trains.size(); ++k)
        EXPECT_NEAR(trains[k]->GetTransform().Position().x, 0.0f, 1e-3f);
    ExpectNoErrors(log);
}
