/*
 * Checks where the elephant card's mascot settles when let go, and how far the trunk may swing.
 * The mascot tests load the scene through ElephantRun; some call the card's release step directly,
 * and one plays a whole drag with the finger. A release compares the mascot's position with the
 * spots, and a near one sets the snap id, the pose and the target that the spring then pulls
 * towards. The trunk tests build a bare object instead, so its placed angle can be chosen freely.
 */
#include "cards/Elephant/ElephantMofli.h"
#include "cards/Elephant/ElephantNose.h"
#include "cards/Elephant/ElephantParticle.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxSoundClip.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct ElephantRun : CardSceneRun
{
    ElephantMofli* mofli = nullptr;

    ElephantRun()
    {
        EXPECT_TRUE(loader.LoadScene("Elephant"));
        EXPECT_TRUE(RunUntilPlaying());
        // Two seconds for the scene to come to rest before any position is read.
        app.RunFrames(120);
        mofli = engine::FindObjectOfType<ElephantMofli>();
    }
    glm::vec3 Spot(std::size_t i) const { return mofli->snapTgts[i]->GetTransform().Position(); }
    // The mascot let go at `at` without a finger: only the card's own release step runs.
    void ReleaseAt(glm::vec3 at)
    {
        // The position has to be set first, since the release measures the distance from where the
        // mascot stands.
        mofli->GetTransform().SetPosition(at);
        engine::PointerEventData release;
        mofli->OnTouchEnd(release);
    }
};

} // namespace

TEST(ElephantMofli, ReleasedJustInsideTwoUnitsOfASpotItTakesThatSpotAndItsPose)
{
    ElephantRun run;
    ASSERT_NE(run.mofli, nullptr);
    ASSERT_EQ(run.mofli->snapTgts.size(), 3u);
    struct Case
    {
        float distance;
        bool snaps;
    };
    // The limit itself is outside: a spot must be nearer than two units to take the mascot.
    for (const Case& c : {Case{1.99f, true}, Case{2.0f, false}})
    {
        SCOPED_TRACE(c.distance);
        // Puts id, target and pose back to a known state, so the second case cannot pass or fail
        // on what the first one left.
        run.mofli->snapID = 0;
        run.mofli->positionSnap->tgtPos = glm::vec2(run.Spot(0));
        run.mofli->soc->PlaySequence("normal");
        // (0.6, 0.8) has length 1, so the offset is exactly `distance` long; 1.99 gives (1.194,
        // 1.592).
        run.ReleaseAt(run.Spot(2) + glm::vec3(0.6f, 0.8f, 0.0f) * (c.distance / 1.0f));
        EXPECT_EQ(run.mofli->snapID, c.snaps ? 2 : 0);
        EXPECT_EQ(run.mofli->soc->seqObjName, c.snaps ? "snap2" : "normal");
        EXPECT_EQ(run.mofli->positionSnap->tgtPos, glm::vec2(c.snaps ? run.Spot(2) : run.Spot(0)));
    }
}

TEST(ElephantMofli, TwoNearSpotsBothPoseInTurnAndTheLaterWins)
{
    ElephantRun run;
    run.mofli->snapTgts[1]->GetTransform().SetPosition(run.Spot(0) + glm::vec3(1.0f, 0.0f, 0.0f));
    // Half a unit from both spots, well within reach of each. The spots are gone through in order
    // without stopping at the first match, so spot 1 overwrites what spot 0 set.
    run.ReleaseAt(run.Spot(0) + glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(run.mofli->snapID, 1);
    EXPECT_EQ(run.mofli->soc->seqObjName, "snap1");
    EXPECT_EQ(run.mofli->positionSnap->tgtPos, glm::vec2(run.Spot(1)));
}

TEST(ElephantMofli, DraggedOntoTheBackItSettlesThereAndAPressBringsBackItsNormalPose)
{
    ElephantRun run;
    const glm::vec3 start = run.mofli->GetTransform().Position();
    const glm::vec3 back = run.Spot(0);
    run.Touch(1, engine::TouchAction::Down, start);
    EXPECT_EQ(run.mofli->soc->seqObjName, "normal");
    // Moves in thirty small steps as a finger would, the last landing exactly on the back.
    for (int i = 1; i <= 30; ++i)
        run.Touch(1, engine::TouchAction::Move, start + (back - start) * (static_cast<float>(i) / 30.0f));
    // Gives the dragged mascot time to catch up with the finger, because its own position is what
    // the release looks at.
    run.app.RunFrames(30);
    run.Touch(1, engine::TouchAction::Up, back);
    EXPECT_EQ(run.mofli->snapID, 0);
    EXPECT_EQ(run.mofli->soc->seqObjName, "snap0");
    run.app.RunFrames(240);
    EXPECT_LT(glm::distance(run.mofli->GetTransform().Position(), back), 0.05f) << "it springs onto the spot";

    // Let go far from every spot, it springs back to the back.
    const glm::vec3 away = back + glm::vec3(-1.0f, -4.5f, 0.0f);
    // The press clears the snap pose. `away` is about 4.6 units from the back, so the release
    // finds no spot near enough and leaves both the normal pose and the old target, which is why
    // the spring returns it to the back.
    run.Touch(1, engine::TouchAction::Down, back);
    for (int i = 1; i <= 20; ++i)
        run.Touch(1, engine::TouchAction::Move, back + (away - back) * (static_cast<float>(i) / 20.0f));
    run.app.RunFrames(30);
    run.Touch(1, engine::TouchAction::Up, away);
    EXPECT_EQ(run.mofli->soc->seqObjName, "normal");
    run.app.RunFrames(300);
    EXPECT_LT(glm::distance(run.mofli->GetTransform().Position(), back), 0.05f);
}

TEST(ElephantNose, TheTrunkSwingsTwentyDegreesEitherWayOfItsPlacedAngle)
{
    struct Case
    {
        float placed;
        float min;
        float max;
    };
    // The placed angle is brought to the nearer side of zero before twenty is taken off and added:
    // 350 counts as -10 and gives -30 to 10. 180 stays positive and gives 160 to 200.
    for (const Case& c : {Case{0.0f, -20.0f, 20.0f}, Case{350.0f, -30.0f, 10.0f}, Case{30.0f, 10.0f, 50.0f},
                          Case{180.0f, 160.0f, 200.0f}})
    {
        SCOPED_TRACE(c.placed);
        engine::Application app;
        engine::GameObject& trunk = engine::GameObject::Create("Nose");
        trunk.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, c.placed});
        trunk.AddComponent<engine::Rigidbody2D>();
        // The hinge is in place before the first frame runs, when the nose reads its angle and
        // sets the limits.
        auto& hinge = trunk.AddComponent<engine::HingeJoint2D>();
        trunk.AddComponent<ElephantNose>();
        app.Frame();
        EXPECT_NEAR(hinge.Limits().min, c.min, 1e-3f);
        EXPECT_NEAR(hinge.Limits().max, c.max, 1e-3f);
    }
}

TEST(ElephantNose, ATrunkWithoutAHingeIsReported)
{
    engine::Application app;
    engine::CaptureLog log;
    engine::GameObject::Create("Nose").AddComponent<ElephantNose>();
    app.Frame();
    // Stops here when nothing was logged, as back() on an empty list is undefined.
    ASSERT_FALSE(log.records.empty());
    EXPECT_NE(log.records.back().message.find("no HingeJoint2D"), std::string::npos);
}
