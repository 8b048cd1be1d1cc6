/*
 * Takes a falling cat through its drop, pause and run, with a scripted draw choosing the side and
 * a fixed frame length as the clock. FallingCatOwner holds the fields the cat reads and the state
 * it writes; CatRun builds the scene around it, counts the landed and ended callbacks and turns
 * seconds into frames. The tests stop shortly before and after the moments when a phase should
 * change, so their waits depend on half a second of drop, half a second of sitting and a run of
 * distance over speed.
 */
#include "touch/motion/CherryBlossomsFallingCat.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Random.h"
#include "tests/touch/EaserTestSupport.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr float FRAME = 1.0f / 60.0f;

// A component that owns the cat's fields, as the cards' cats do.
class FallingCatOwner : public engine::Behaviour
{
    ENGINE_TYPE(FallingCatOwner, engine::Behaviour)
public:
    engine::Ref<EaserMove> easerMove;
    glm::vec3 defPos{0.0f, 5.0f, 0.0f};
    glm::vec3 fallPos{0.0f, -2.0f, 0.0f};
    glm::vec3 leftEnd{-4.0f, -2.0f, 0.0f};
    glm::vec3 rightEnd{6.0f, -2.0f, 0.0f};
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<SequencialObjectController> sequencialObjectController;
    std::vector<std::shared_ptr<engine::AudioClip>> crySE;
    float runSpeed = 2.0f;
    CherryBlossomsCatState state = CherryBlossomsCatState::FALL;
    // Declared last because its initialiser names the members above, which have to be constructed
    // first. The cat works on the owner's own fields: values set after construction reach it, and
    // its state is read back through `state`.
    CherryBlossomsFallingCat cat{*this,
                                 {easerMove, defPos, fallPos, leftEnd, rightEnd, activeObjectSelector,
                                  sequencialObjectController, crySE, runSpeed, state}};
};

ENGINE_DEFINE_TYPE(FallingCatOwner)
void FallingCatOwner::Describe(engine::TypeBuilder<FallingCatOwner>&) {}

// Installs a random source with one scripted draw for as long as the object lives. The tests
// declare it before CatRun, so it is destroyed after the run and stays in place throughout.
struct ScriptedDraws
{
    explicit ScriptedDraws(double unit)
    {
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{unit}));
    }
    ~ScriptedDraws() { engine::Random::Replace(nullptr); }
    // A copy's destructor would call Replace too, ending the script while the first object still
    // relied on it.
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
};

// A cat object with a default pose and poses 1 and 2 as children.
struct CatRun
{
    // The members below create objects and components in their initialisers, so the application
    // has to stay first.
    engine::Application app{TweenSettings(FRAME)};
    engine::GameObject& object = engine::GameObject::Create("Cat");
    EaserMove& move = object.AddComponent<EaserMove>();
    ActiveObjectSelector& poses = object.AddComponent<ActiveObjectSelector>();
    FallingCatOwner& owner = object.AddComponent<FallingCatOwner>();
    int landed = 0;
    int ended = 0;

    CatRun()
    {
        // The order fixes the pose indices: rest is 0, landed 1 and running 2.
        for (const char* name : {"rest", "landed", "running"})
        {
            engine::GameObject& pose = engine::GameObject::Create(name);
            pose.GetTransform().SetParent(&object.GetTransform(), false);
            poses.objArray.emplace_back(&pose);
        }
        poses.defaultObj.Reset(poses.objArray[0].Get());
        owner.easerMove.Reset(&move);
        owner.activeObjectSelector.Reset(&poses);
        object.GetTransform().SetPosition(owner.defPos);
        // The callbacks capture `this`, so a CatRun has to stay where it was built.
        owner.cat.onLanded = [this] { ++landed; };
        owner.cat.onRunEnded = [this] { ++ended; };
        // Lets the selector and the other components start before a test calls Play.
        app.Frame();
    }
    // Rounds to whole frames, so 0.45 s is 27 frames, and returns the time really run. Rounding
    // rather than truncating matters because a float quotient just under 27 would otherwise lose a
    // frame.
    float Seconds(float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        app.RunFrames(frames);
        return static_cast<float>(frames) * FRAME;
    }
    glm::vec3 Position() const { return object.GetTransform().Position(); }
    // -1 when the half turn about y mirrors the cat to face right, 1 facing left.
    float Facing() const { return object.GetTransform().Right().x; }
};

} // namespace

TEST(CherryBlossomsFallingCat, DropsPausesAndRunsToTheDrawnSideAtItsSpeed)
{
    struct Case
    {
        double draw;
        CherryBlossomsCatState side;
        glm::vec3 exit;
        float facing;
    };
    // The same routine is run for both sides; the draw alone decides between them, 0.75 giving
    // right and 0.25 left.
    for (const Case& c : {Case{0.75, CherryBlossomsCatState::RUNRIGHT, {6, -2, 0}, -1.0f},
                          Case{0.25, CherryBlossomsCatState::RUNLEFT, {-4, -2, 0}, 1.0f}})
    {
        SCOPED_TRACE(static_cast<int>(c.side));
        ScriptedDraws draws(c.draw);
        CatRun run;
        run.owner.cat.Play();
        EXPECT_EQ(run.owner.state, CherryBlossomsCatState::FALL);
        run.Seconds(0.45f);
        EXPECT_EQ(run.landed, 0) << "the drop takes half a second";
        // Now at 0.55 s, just past the landing at 0.5.
        run.Seconds(0.1f);
        EXPECT_EQ(run.landed, 1);
        ExpectNear(run.Position(), run.owner.fallPos);
        EXPECT_EQ(run.poses.CurObjIndex(), CherryBlossomsFallingCat::POSE_LANDED);
        // At 0.95 s the cat still sits; the 0.15 s that follow pass the end of the pause at 1.0.
        run.Seconds(0.4f);
        EXPECT_EQ(run.owner.state, CherryBlossomsCatState::FALL) << "it sits for half a second";
        run.Seconds(0.15f);
        EXPECT_EQ(run.owner.state, c.side);
        EXPECT_EQ(run.poses.CurObjIndex(), CherryBlossomsFallingCat::POSE_RUNNING);
        EXPECT_NEAR(run.Facing(), c.facing, 1e-4f);
        // distance / runSpeed: 6 units at 2 a second to the right, 4 to the left
        const float runSeconds = glm::length(c.exit - run.owner.fallPos) / run.owner.runSpeed;
        // For the right side the run lasts 6 / 2 = 3 s from about 1.0, so it ends near 4.0. This
        // stops at 1.1 + 2.8 = 3.9, where some 0.2 units remain, more than the 0.1 asked for
        // below.
        run.Seconds(runSeconds - 0.2f);
        EXPECT_EQ(run.ended, 0);
        EXPECT_GT(glm::length(run.Position() - c.exit), 0.1f);
        run.Seconds(0.3f);
        EXPECT_EQ(run.ended, 1);
        ExpectNear(run.Position(), c.exit);
        EXPECT_FALSE(run.owner.cat.IsPlaying());
    }
}

TEST(CherryBlossomsFallingCat, ATapWhileRunningTurnsItFromWhereItIsAndOtherwiseDoesNothing)
{
    ScriptedDraws draws(0.75); // runs right
    CatRun run;
    run.owner.cat.Play();
    // Play is 0.25 s old here, inside the drop; the next two waits reach 0.75 s, in the pause, and
    // 1.25 s, in the run.
    run.Seconds(0.25f);
    run.owner.cat.TouchBegan(); // falling
    EXPECT_EQ(run.owner.state, CherryBlossomsCatState::FALL);
    run.Seconds(0.5f);
    run.owner.cat.TouchBegan(); // sitting
    EXPECT_EQ(run.owner.state, CherryBlossomsCatState::FALL);
    run.Seconds(0.5f);
    ASSERT_EQ(run.owner.state, CherryBlossomsCatState::RUNRIGHT);
    run.Seconds(1.0f);
    const glm::vec3 turnedAt = run.Position();
    // About 1.25 s of running at 2 units a second puts it near x = 2.5, clearly away from the
    // start of the run.
    EXPECT_GT(turnedAt.x, 1.0f);
    run.owner.cat.TouchBegan();
    EXPECT_EQ(run.owner.state, CherryBlossomsCatState::RUNLEFT);
    EXPECT_NEAR(run.Facing(), 1.0f, 1e-4f);
    run.app.Frame();
    EXPECT_LT(run.Position().x, turnedAt.x) << "the new run starts where the cat was";
    // From turnedAt to the left exit at the same speed; the routine ends only then.
    const float back = glm::length(run.owner.leftEnd - turnedAt) / run.owner.runSpeed;
    // The run to the right would have ended about 4 s after Play. This check comes later, at
    // roughly 5.3 s, so a count of 0 also shows that the tap cancelled the first run's ending.
    run.Seconds(back - 0.2f);
    EXPECT_EQ(run.ended, 0);
    run.Seconds(0.3f);
    EXPECT_EQ(run.ended, 1);
    ExpectNear(run.Position(), run.owner.leftEnd);
}

TEST(CherryBlossomsFallingCat, ResetPutsItBackAtRestAndStopsItsRoutineAndTween)
{
    ScriptedDraws draws(0.75);
    CatRun run;
    run.owner.cat.Play();
    // Half a second into the run, so both the routine and the move tween are active when Reset is
    // called.
    run.Seconds(1.5f);
    ASSERT_EQ(run.owner.state, CherryBlossomsCatState::RUNRIGHT);
    run.owner.cat.Reset();
    ExpectNear(run.Position(), run.owner.defPos);
    EXPECT_NEAR(run.Facing(), 1.0f, 1e-4f);
    EXPECT_EQ(run.poses.CurObjIndex(), 0);
    EXPECT_FALSE(run.owner.cat.IsPlaying());
    // Longer than the 2.5 s the run had left, so a surviving tween would have moved the cat and a
    // surviving routine would have counted an ending.
    run.Seconds(5.0f);
    ExpectNear(run.Position(), run.owner.defPos);
    EXPECT_EQ(run.ended, 0);

    // Stopping the owner's routines stops the cat as well.
    const int landed = run.landed;
    run.owner.cat.Play();
    run.Seconds(0.2f);
    // Stopped at 0.2 s, before the landing at 0.5, so the count must stay as it was during the two
    // seconds that follow.
    run.owner.StopAllRoutines();
    run.Seconds(2.0f);
    EXPECT_EQ(run.landed, landed);
}
