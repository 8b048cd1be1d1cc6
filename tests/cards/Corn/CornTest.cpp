/*
 * Plays the Corn scene, where a first touch pops a kernel off the cob and a second one eats it.
 * CornMain keeps every kernel in tsubuList, and eaten ones stay there inactive, so the tests count
 * states over that list. Pressing the cob pops the kernels one after another, and eating the
 * popcorn of the one mascot kernel stops this and sets the whole cob up again. The last test
 * covers fingers that slide: one that already holds a kernel affects nothing, while a free one
 * acts as a touch on what it reaches.
 */
#include "cards/Corn/CornMain.h"
#include "cards/Corn/CornShin.h"
#include "cards/Corn/CornTsubu.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMoveLocal.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

struct CornRun : CardSceneRun
{
    CornMain* main = nullptr;

    CornRun()
    {
        EXPECT_TRUE(loader.LoadScene("Corn"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(60);
        main = engine::FindObjectOfType<CornMain>();
    }
    // Takes a plain function pointer, which is why the three conditions below are static members.
    int Count(bool (*test)(const CornTsubu&)) const
    {
        return static_cast<int>(std::count_if(main->tsubuList.begin(), main->tsubuList.end(),
                                              [&](const auto& tsubu) { return test(*tsubu); }));
    }
    static bool Popped(const CornTsubu& tsubu) { return tsubu.isPoped; }
    static bool Eaten(const CornTsubu& tsubu) { return !tsubu.GetGameObject().ActiveSelf(); }
    static bool Mascot(const CornTsubu& tsubu) { return tsubu.isMofli; }
    // Needs one kernel in the list with isMofli set. The first star gives the list entry and the
    // second the kernel it refers to.
    CornTsubu& MascotKernel() const
    {
        return **std::find_if(main->tsubuList.begin(), main->tsubuList.end(), [](const auto& t) { return t->isMofli; });
    }
    // Searched anew on each call, since a held press moves the cob.
    glm::vec3 Cob() const { return engine::FindGameObject("Cob/Shin")->GetTransform().Position(); }
};

} // namespace

TEST(CornTsubu, ATouchPopsAKernelThatJumpsOffAndTheNextEatsIt)
{
    CornRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.main, nullptr);
    ASSERT_GE(run.main->tsubuList.size(), 20u);
    EXPECT_EQ(run.Count(CornRun::Mascot), 1) << "one kernel of the cob holds the mascot";
    CornTsubu* kernel = nullptr;
    // Any kernel but the mascot's will do, and this keeps the last one found. Eating the mascot's
    // would set the cob up again and make the eaten kernel active once more.
    for (const auto& tsubu : run.main->tsubuList)
        if (!tsubu->isMofli)
            kernel = tsubu.Get();
    ASSERT_NE(kernel, nullptr);
    const glm::vec3 start = kernel->GetTransform().Position();
    const int order = kernel->GetSpriteRenderer()->sortingOrder;
    run.Tap(start);
    EXPECT_TRUE(kernel->isPoped);
    EXPECT_EQ(kernel->GetSprite(), kernel->popSprite);
    EXPECT_EQ(kernel->GetSpriteRenderer()->sortingOrder, order + CornTsubu::POPPED_ORDER_RISE);
    run.app.RunFrames(60);
    const glm::vec3 landed = kernel->GetTransform().Position();
    EXPECT_GT(glm::distance(landed, start), 1.0f) << "kicked off the cob";
    // The second touch has to aim at where the popcorn lies after its one second flight, not at
    // its old place on the cob.
    run.Tap(landed);
    EXPECT_FALSE(kernel->GetGameObject().ActiveSelf()) << "eaten";
    EXPECT_EQ(run.Count(CornRun::Eaten), 1);
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(CornMain, PressingTheCobTwicePopsEverythingOnceAndNudgesItWhileHeld)
{
    CornRun run;
    const glm::vec3 rest = run.Cob();
    const glm::vec3 press = rest + glm::vec3(4.4f, 1.4f, 0.0f); // the cob's end, clear of the kernels
    run.Touch(1, engine::TouchAction::Down, press);
    EXPECT_TRUE(run.main->popAllFlag);
    run.app.RunFrames(30);
    EXPECT_NEAR(run.Cob().x, rest.x - 1.0f, 0.05f);
    run.Touch(1, engine::TouchAction::Up, press);
    run.app.RunFrames(30);
    EXPECT_NEAR(run.Cob().x, rest.x, 0.05f);
    // About one second has passed, which at 0.05 seconds a kernel is some 20 pops, so the list is
    // partly done.
    const int popped = run.Count(CornRun::Popped);
    EXPECT_GT(popped, 0);
    EXPECT_LT(popped, static_cast<int>(run.main->tsubuList.size())) << "one after another, 0.05 s apart";
    // A second press during the run must not start the popping over. Three more seconds leave time
    // for about 60 further pops, enough to finish the cob.
    run.Tap(press);
    run.app.RunFrames(180);
    EXPECT_EQ(run.Count(CornRun::Popped), static_cast<int>(run.main->tsubuList.size()));
    EXPECT_TRUE(run.main->popAllFlag);
}

TEST(CornMain, EatingTheMascotsPopcornSetsTheCobUpAgainAndStopsAPopAll)
{
    CornRun run;
    CornTsubu& mascot = run.MascotKernel();
    // The mascot has to be popped first, because touching a whole kernel would only pop it. The
    // pop-all is started before the mascot is eaten, so that it is still running when the new
    // set-up comes.
    mascot.Pop();
    run.main->PopAll();
    run.app.RunFrames(3);
    mascot.Touch();
    EXPECT_FALSE(mascot.GetGameObject().ActiveSelf());
    // Five frames are 0.083 seconds, before the 0.1 second delay ends; two more make 0.117 and
    // pass it.
    run.app.RunFrames(5); // 0.083 s
    EXPECT_TRUE(run.main->popAllFlag) << "set up 0.1 s later";
    run.app.RunFrames(2);
    EXPECT_FALSE(run.main->popAllFlag);
    const int popped = run.Count(CornRun::Popped);
    // A pop-all still running would pop a kernel every 0.05 seconds, so a second in which the
    // count stays at zero shows it has ended.
    run.app.RunFrames(60);
    EXPECT_EQ(run.Count(CornRun::Popped), popped) << "the pop-all stopped";
    EXPECT_EQ(popped, 0);
    EXPECT_EQ(run.Count(CornRun::Mascot), 1);
    // A set-up has to undo everything that popping and eating change: the active flag, the scale,
    // the sprite and the place.
    for (const auto& tsubu : run.main->tsubuList)
    {
        EXPECT_TRUE(tsubu->GetGameObject().ActiveSelf());
        EXPECT_EQ(tsubu->GetTransform().LocalScale(), glm::vec3(CornTsubu::SET_UP_SCALE));
        EXPECT_EQ(tsubu->GetSprite(), tsubu->defSprite);
        EXPECT_LT(glm::distance(tsubu->GetTransform().Position(), tsubu->defPos), 1e-4f);
    }
}

TEST(CornTsubu, AFreeFingerSlidingOverTheCobPopsWholeKernelsAndEatsPopcorn)
{
    CornRun run;
    const auto& list = run.main->tsubuList;
    // Three neighbouring kernels of one row, left to right.
    CornTsubu* row[3] = {};
    for (const auto& tsubu : list)
    {
        const glm::vec3 p = tsubu->GetTransform().Position();
        // The row is found by height, 0.4 above the cob's centre, within a stretch of x that holds
        // at least three kernels. The first three found fill the slots in list order, so they are
        // sorted by x afterwards.
        if (std::abs(p.y - (run.Cob().y + 0.4f)) < 0.01f && p.x > -2.0f && p.x < 0.5f)
            for (auto& slot : row)
                if (!slot)
                {
                    slot = tsubu.Get();
                    break;
                }
    }
    ASSERT_NE(row[2], nullptr);
    std::sort(std::begin(row), std::end(row),
              [](const CornTsubu* a, const CornTsubu* b)
              { return a->GetTransform().Position().x < b->GetTransform().Position().x; });
    // A finger that pressed a kernel holds it and pops nothing it slides over.
    const glm::vec3 pressed = row[0]->GetTransform().Position();
    run.Touch(4, engine::TouchAction::Down, pressed);
    EXPECT_TRUE(row[0]->isPoped);
    const int before = run.Count(CornRun::Popped);
    // Twelve steps of 0.2 carry the finger 2.4 units to the right, over the other two kernels of
    // the row.
    for (int i = 1; i <= 12; ++i)
        run.Touch(4, engine::TouchAction::Move, pressed + glm::vec3(0.2f * static_cast<float>(i), 0.0f, 0.0f));
    run.Touch(4, engine::TouchAction::Up, pressed + glm::vec3(2.4f, 0.0f, 0.0f));
    EXPECT_EQ(run.Count(CornRun::Popped), before);
    EXPECT_FALSE(row[1]->isPoped);
    EXPECT_FALSE(row[2]->isPoped);
    // Only the flag is set, without calling Pop, so the kernel is not kicked away and the slide
    // below can still reach it.
    row[1]->isPoped = true; // popcorn lying where it was
    // From empty sky straight down onto a kernel, the finger holding nothing.
    auto slideOnto = [&](int finger, const CornTsubu& kernel)
    {
        const glm::vec3 to = kernel.GetTransform().Position();
        // Starting three units higher, the press lands on nothing and the finger stays free. Ten
        // moves of 0.3 then bring it down onto the kernel.
        const glm::vec3 from = to + glm::vec3(0.0f, 3.0f, 0.0f);
        run.Touch(finger, engine::TouchAction::Down, from);
        for (int i = 1; i <= 10; ++i)
            run.Touch(finger, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / 10.0f));
        run.Touch(finger, engine::TouchAction::Up, to);
    };
    slideOnto(2, *row[1]);
    EXPECT_FALSE(row[1]->GetGameObject().ActiveSelf()) << "popcorn slid onto is eaten";
    slideOnto(3, *row[2]);
    EXPECT_TRUE(row[2]->isPoped) << "a whole kernel slid onto pops";
}
