/*
 * Checks the bell's ring counting, its weighted choice of sound and the shortest length of its
 * fall event, on a handful of objects built in code with no scene loaded. BellRun wires the
 * controller, the bell, the angry scene and one fall event together, then moves time on in whole
 * frames, so each ring lands on a known frame of the bell's clock. Rings go directly to the bell's
 * handler, and results are read from public fields.
 */
#include "cards/Bell/BellEvent.h"
#include "cards/Bell/BellFallEvent.h"
#include "cards/Bell/BellMain.h"
#include "cards/Bell/BellObject.h"
#include "cards/Bell/BellOkoruEvent.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float FRAME = 1.0f / 60.0f;

engine::ApplicationSettings Settings()
{
    engine::ApplicationSettings settings;
    // A fixed frame time lets At turn seconds into a number of frames.
    settings.frameTime = FRAME;
    return settings;
}

struct ScriptedDraws
{
    explicit ScriptedDraws(std::vector<double> draws)
    {
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
    }
    ~ScriptedDraws() { engine::Random::Replace(nullptr); }
    // Not copyable, because the destructor of a copy would take the scripted source away while the
    // first object still relies on it.
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
};

// The controller with its six poses, the bell, its angry scene and one random event, built in code.
struct BellRun
{
    // Members are built in the order written, so the application exists before the objects, and
    // the objects before their components. It is also destroyed last.
    engine::Application app{Settings()};
    engine::GameObject& mainObject = engine::GameObject::Create("Main");
    engine::GameObject& bellObject = engine::GameObject::Create("Bell");
    engine::GameObject& okoruObject = engine::GameObject::Create("Okoru");
    engine::GameObject& eventObject = engine::GameObject::Create("Event");
    BellMain& main = mainObject.AddComponent<BellMain>();
    BellObject& bell = bellObject.AddComponent<BellObject>();
    BellOkoruEvent& okoru = okoruObject.AddComponent<BellOkoruEvent>();
    BellFallEvent& fall = eventObject.AddComponent<BellFallEvent>();
    engine::PointerEventData tap;
    int frame = 0;

    BellRun()
    {
        engine::Ref<engine::GameObject>* poses[] = {&main.baseMofli,  &main.touchMofli,   &main.attakMofli,
                                                    &main.okoruMofli, &main.odorokuMofli, &main.speakMofli};
        for (engine::Ref<engine::GameObject>* pose : poses)
        {
            engine::GameObject& object = engine::GameObject::Create("Pose");
            object.GetTransform().SetParent(&mainObject.GetTransform(), false);
            pose->Reset(&object);
        }
        main.bell.Reset(&bell);
        bell.okoruEvent.Reset(&okoru);
        // With a single event in the list, whatever is drawn must pick this one, so the tests that
        // set it off need no scripted draw.
        bell.bellEvents.emplace_back(&fall);
        app.Frame(); // the first frame: the bell's counting clock starts
        frame = 1;
    }
    ~BellRun() { engine::Random::Replace(nullptr); }
    // Runs to the frame at `seconds` of the card's clock.
    void At(float seconds)
    {
        // Times count from the start of the run, not from the last call, and a time already passed
        // runs nothing. At(0.2f) aims at frame 12, so right after construction it runs 11 frames.
        const int target = static_cast<int>(std::lround(seconds / FRAME));
        for (; frame < target; ++frame)
            app.Frame();
    }
    // Calls the handler with a blank event, so no touch has to find the bell and no frame passes.
    void Ring() { bell.OnTouchBegan(tap); }
};

} // namespace

TEST(BellObject, CountsTheRingsOfEachSecondOfItsOwnClock)
{
    struct Case
    {
        const char* name;
        std::vector<float> rings;
        bool angry;
    };
    // In the last case the rings lie only half a second apart, but the clock's second ends between
    // them: 0.7 and 0.8 fall in one, 1.2 in the next, and neither holds three.
    const std::vector<Case> cases{
        {"three in one counting second", {0.2f, 0.4f, 0.6f}, true},
        {"two", {0.2f, 0.6f}, false},
        {"three across a second's end", {0.7f, 0.8f, 1.2f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BellRun run;
        for (const float t : c.rings)
        {
            run.At(t);
            run.Ring();
        }
        run.At(1.9f);
        EXPECT_EQ(run.bell.isMofliOkoru, c.angry);
        EXPECT_EQ(run.bell.curEvent.Get() == &run.okoru, c.angry);
    }
}

TEST(BellObject, FiveRingsWhileAngrySetOffAnEventOnlyBeforeTheAngerRunsOut)
{
    // The first start puts the rings at 2.2 to 2.6 s, while the mascot is angry; the second puts
    // them at 8.2 to 8.6 s, when the anger has run out.
    for (const float start : {2.2f, 8.2f})
    {
        SCOPED_TRACE(start);
        BellRun run;
        for (const float t : {0.2f, 0.3f, 0.4f})
        {
            run.At(t);
            run.Ring();
        }
        run.At(1.5f);
        ASSERT_TRUE(run.bell.isMofliOkoru);
        for (int i = 0; i < 5; ++i)
        {
            run.At(start + 0.1f * static_cast<float>(i));
            run.Ring();
        }
        run.At(start + 1.0f);
        // Setting off the event uses up the anger: for 2.2 the current event is the fall and
        // isMofliOkoru is false again.
        EXPECT_EQ(run.bell.curEvent.Get() == &run.fall, start < 6.0f);
        // Past the 6 s the rings only make it angry again.
        EXPECT_EQ(run.bell.isMofliOkoru, start > 6.0f);
    }
}

TEST(BellObject, AWeightedDrawWalksTheWeightsInOrder)
{
    struct Case
    {
        double draw;
        int entry;
    };
    // weights 1 and 3: a = 1 picks the first, 2 to 4 the second
    for (const Case& c : {Case{0.0, 0}, Case{0.25, 1}, Case{0.5, 1}, Case{0.99, 1}})
    {
        SCOPED_TRACE(c.draw);
        BellRun run;
        run.bell.bellSounds = {{1, nullptr}, {3, nullptr}};
        run.bell.weights = {1, 3};
        // The draw is spread over 1 to 4: 0.0 gives 1, 0.25 gives 2, which is just past the first
        // weight, 0.5 gives 3 and 0.99 gives 4.
        ScriptedDraws draws({c.draw});
        EXPECT_EQ(run.bell.PickBellSound(), c.entry);
    }
    BellRun run;
    EXPECT_EQ(run.bell.PickBellSound(), -1) << "an empty list plays nothing";
    // Nothing is asserted here; the ring only has to get through a pick of -1.
    run.Ring();
    run.bell.bellSounds = {{0, nullptr}, {0, nullptr}};
    run.bell.weights = {0, 0};
    EXPECT_EQ(run.bell.PickBellSound(), 0) << "weights that sum to 0 play the first";
}

TEST(BellFallEvent, TheFallenBellCannotBeRestoredBeforeItsDuration)
{
    BellRun run;
    run.fall.GetGameObject().SetActive(true);
    run.fall.PlayEvent();
    EXPECT_TRUE(run.fall.isPlaying);
    // PlayEvent ran one frame into the clock, so the event's own time lags by about 0.017 s.
    // Margins of 0.2 s on both sides cover that.
    run.At(run.fall.duration - 0.2f);
    run.fall.EndEvent();
    EXPECT_TRUE(run.fall.isPlaying);
    run.At(run.fall.duration + 0.2f);
    run.fall.EndEvent();
    EXPECT_FALSE(run.fall.isPlaying);
}
