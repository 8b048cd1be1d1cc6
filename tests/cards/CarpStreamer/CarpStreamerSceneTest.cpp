/*
 * Plays the CarpStreamer card through a streamer's whole life. A press on the sky makes one in a
 * puff of steam; once the steam clears it can be grabbed, and where it is let go decides whether
 * it stays and bobs (STOP) or swims off to the left (SWIM). A swimmer is destroyed beyond the
 * picture's left edge, and its rider either goes with it or slips off and falls. CarpRun brings
 * the scene into play, and scripted random draws fix the outcomes that would otherwise vary.
 */
#include "cards/CarpStreamer/CarpStreamer.h"
#include "cards/CarpStreamer/CarpStreamerManager.h"
#include "cards/CarpStreamer/CarpStreamerMofli.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/ui/EventTrigger.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxElement.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using State = CarpStreamerState;

// Makes the coming random draws take these units in order, each a fraction of the range drawn
// from. The source is shared by the whole program, so CarpRun's destructor puts the normal one
// back.
void Script(std::vector<double> units)
{
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(units)));
}

struct CarpRun : CardSceneRun
{
    CarpStreamerManager* manager = nullptr;
    // Counted while the scene starts, because the constructor then clears the list of played
    // sounds.
    int awakeVoices = 0;

    CarpRun()
    {
        // Set before the scene loads, so a draw made during its start already comes from the
        // script.
        Script({0.0});
        EXPECT_TRUE(loader.LoadScene("CarpStreamer"));
        app.Frame();
        manager = engine::FindObjectOfType<CarpStreamerManager>();
        EXPECT_TRUE(RunUntilPlaying());
        Frames(30);
        awakeVoices = PlayedCount("awake_voice");
        // From here on, PlayedCount in a test sees only the sounds that the test itself caused.
        engine::AudioMixer::Shared().ClearPlayed();
    }
    ~CarpRun() { engine::Random::Replace(nullptr); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }
    std::size_t Live() const { return manager->carpStreamers.size(); }
    // There must be at least one streamer: back() on an empty list is undefined.
    CarpStreamer& Newest() const { return *manager->carpStreamers.back(); }
    // A streamer made at `at` whose steam has cleared, so it can be grabbed.
    CarpStreamer& Ready(glm::vec3 at)
    {
        // Made through the manager directly, without a touch, then given up to 120 frames to
        // become enabled. The check after the loop is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        manager->GenerateCarpStreamer(at);
        CarpStreamer& streamer = Newest();
        for (int i = 0; i < 120 && !streamer.IsEnabled(); ++i)
            app.Frame();
        EXPECT_TRUE(streamer.IsEnabled());
        return streamer;
    }
    // Pressed and released where the test puts it: the finger does not pull it.
    void PressMoveRelease(CarpStreamer& streamer, glm::vec3 from, glm::vec3 to)
    {
        // At rate 0 the streamer does not follow the finger, so SetPosition alone decides where it
        // is let go. The finger goes up at `from` while the streamer stands at `to`, which shows
        // that the release is judged by the streamer's own position. A later drag in the same test
        // must set the rate again.
        streamer.GetComponent<VyxDragable>()->rate = 0.0f;
        streamer.GetTransform().SetPosition(from);
        Touch(1, engine::TouchAction::Down, from);
        ASSERT_TRUE(streamer.IsGrabbed());
        streamer.GetTransform().SetPosition(to);
        Touch(1, engine::TouchAction::Up, from);
    }
};

} // namespace

TEST(CarpStreamerScene, APressOnTheSkyMakesAStreamerThereInAPuffOfSteam)
{
    // Made before the run, so errors from loading the scene are caught too.
    engine::CaptureLog log;
    CarpRun run;
    ASSERT_NE(run.manager, nullptr);
    EXPECT_EQ(run.awakeVoices, 1);
    EXPECT_EQ(run.manager->carpStreamerTemplates.size(), 2u);
    EXPECT_TRUE(run.manager->generateSE);
    EXPECT_TRUE(run.manager->carpStreamers.empty());

    const glm::vec3 at(3.0f, -2.0f, 0.0f);
    run.Tap(at);
    ASSERT_EQ(run.Live(), 1u);
    CarpStreamer& streamer = run.Newest();
    EXPECT_EQ(CardSceneRun::PlayedCount("generate"), 1);
    // 0.05 units are 2.5 pixels at 50 pixels to a unit, which leaves room for rounding on the way
    // from screen to world.
    EXPECT_LT(glm::distance(streamer.GetTransform().Position(), at), 0.05f) << "on the plane z = 0 at the press";
    EXPECT_EQ(&streamer.GetTransform().Parent()->GetGameObject(), &run.manager->GetGameObject());
    EXPECT_EQ(streamer.state, State::STOP);
    EXPECT_FALSE(streamer.IsEnabled()) << "no touch while the steam plays";
    ASSERT_TRUE(streamer.steamSoc);
    EXPECT_TRUE(streamer.steamSoc->isPlaying);
    EXPECT_EQ(streamer.steamSoc->seqObjName, CarpStreamer::STEAM_SEQUENCE);

    const engine::Rigidbody2D* body = streamer.GetRigidbody2D();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->GravityScale(), 0.0f);
    EXPECT_NE(streamer.GetCollider2D(), nullptr);
    EXPECT_NE(streamer.GetComponent<VyxDragable>(), nullptr);
    ASSERT_TRUE(streamer.sortingGroup);
    EXPECT_EQ(streamer.sortingGroup->sortingOrder, CarpStreamer::RESTING_ORDER);
    // An empty list would let the colour loops here and below pass without checking anything.
    ASSERT_FALSE(streamer.colorBaseSprites.empty());
    for (const auto& part : streamer.colorBaseSprites)
        EXPECT_EQ(part->color, CarpStreamer::BodyColors().at(static_cast<std::size_t>(streamer.ColorIndex())));
    EXPECT_TRUE(streamer.touchSE);
    EXPECT_FALSE(streamer.flyawaySE.empty());
    ASSERT_TRUE(streamer.mofli);
    const CarpStreamerMofli& rider = *streamer.mofli;
    EXPECT_TRUE(rider.slipoffSE);
    EXPECT_FALSE(rider.slipoffvoiceSE.empty());
    EXPECT_FALSE(rider.fallvoiceSE.empty());
    ASSERT_TRUE(rider.aos);
    EXPECT_EQ(rider.aos->objArray.size(), 2u);

    run.Frames(60);
    EXPECT_TRUE(streamer.IsEnabled()) << "the steam has cleared";
    EXPECT_FALSE(streamer.steamSoc->GetGameObject().ActiveSelf());

    // The Colour button blackens the body too, and gives it back its own colour afterwards.
    ExpectNameAndColourButtonsAct(run, {"CarpStreamerManager/CarpStreamerScales(Clone)/Mofli"});
    // The helper expects white after the second press, but the body has a colour of its own, so it
    // is checked here against BodyColors.
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    menu->OnClickColorButton();
    run.Frames(1);
    for (const auto& part : streamer.colorBaseSprites)
        EXPECT_EQ(part->color, engine::Color::Black());
    menu->OnClickColorButton();
    run.Frames(1);
    for (const auto& part : streamer.colorBaseSprites)
        EXPECT_EQ(part->color, CarpStreamer::BodyColors().at(static_cast<std::size_t>(streamer.ColorIndex())));
    CardSceneRun::ExpectNoErrors(log);
}

TEST(CarpStreamerScene, TheSixteenthStreamerReplacesTheOldest)
{
    CarpRun run;
    // Sixteen points, one more than may live at once. They stand 5 units apart across and 2.2
    // apart in height, so that each tap meets open sky; a tap on a streamer would make no new one.
    std::vector<glm::vec3> points;
    for (const float y : {-5.5f, -3.3f, -1.1f, 1.1f})
        for (const float x : {-7.5f, -2.5f, 2.5f, 7.5f})
            points.emplace_back(x, y, 0.0f);
    // Refs rather than plain pointers: a Ref turns false once its object is destroyed, which is
    // how the oldest one's end is seen.
    std::vector<engine::Ref<CarpStreamer>> made;
    for (const glm::vec3& at : points)
    {
        run.Tap(at);
        made.emplace_back(&run.Newest());
        // The limit must hold right after each tap, not only at the end.
        EXPECT_LE(run.Live(), CarpStreamerManager::MAX_STREAMERS);
    }
    run.Frames(1);
    EXPECT_EQ(run.Live(), 15u);
    EXPECT_FALSE(made.front()) << "the oldest is destroyed";
    // The rest keep their order and move down one place: made[1] is at index 0 and made[15] at
    // index 14.
    for (std::size_t i = 1; i < made.size(); ++i)
        EXPECT_EQ(run.manager->carpStreamers[i - 1], made[i]);
    EXPECT_EQ(CardSceneRun::PlayedCount("generate"), 16);
}

TEST(CarpStreamerScene, AStreamerCannotBeGrabbedWhileItsSteamPlays)
{
    CarpRun run;
    const glm::vec3 at(-3.0f, 0.0f, 0.0f);
    run.Tap(at);
    CarpStreamer& streamer = run.Newest();
    // Pressed while the steam still plays. The streamer refuses the grab but still stops the
    // touch, so the count below stays at 1.
    run.Touch(1, engine::TouchAction::Down, streamer.GetTransform().Position());
    EXPECT_FALSE(streamer.IsGrabbed());
    EXPECT_EQ(CardSceneRun::PlayedCount("grab"), 0);
    run.Touch(1, engine::TouchAction::Up, streamer.GetTransform().Position());
    EXPECT_EQ(run.Live(), 1u) << "the streamer took the press, not the sky";

    // A second of frames lets the steam clear; the same press then takes hold, and the streamer is
    // drawn at HELD_ORDER until it is let go.
    run.Frames(60);
    run.Touch(1, engine::TouchAction::Down, streamer.GetTransform().Position());
    EXPECT_TRUE(streamer.IsGrabbed());
    EXPECT_EQ(CardSceneRun::PlayedCount("grab"), 1);
    EXPECT_EQ(streamer.sortingGroup->sortingOrder, CarpStreamer::HELD_ORDER);
    run.Touch(1, engine::TouchAction::Up, streamer.GetTransform().Position());
    EXPECT_EQ(streamer.sortingGroup->sortingOrder, CarpStreamer::RESTING_ORDER);
}

TEST(CarpStreamerScene, OnlyAReleaseMoreThanTwoToTheRightSetsItSwimming)
{
    struct Case
    {
        glm::vec3 moved;
        State state;
    };
    // Only the way to the right counts, and it must be more than 2: moves to the left or straight
    // up leave it at rest, exactly 2.0 is not enough, and 2.01 is.
    const Case cases[] = {{{-3.0f, 0.0f, 0.0f}, State::STOP},
                          {{0.0f, 1.5f, 0.0f}, State::STOP},
                          {{2.0f, -1.0f, 0.0f}, State::STOP},
                          {{2.01f, 0.0f, 0.0f}, State::SWIM}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.moved.x);
        // A new scene for each case, so sounds and streamers from the last one cannot be counted
        // again.
        CarpRun run;
        CarpStreamer& streamer = run.Ready({0.0f, 0.0f, 0.0f});
        const glm::vec3 from(-4.0f, -1.0f, 0.0f);
        const glm::vec3 to = from + c.moved;
        run.PressMoveRelease(streamer, from, to);
        ASSERT_EQ(streamer.state, c.state);
        if (c.state == State::SWIM)
        {
            EXPECT_EQ(CardSceneRun::PlayedCount("flyaway_"), 1);
            continue;
        }
        EXPECT_EQ(CardSceneRun::PlayedCount("flyaway_"), 0);
        // The height where it was let go becomes the middle of its bobbing.
        EXPECT_FLOAT_EQ(streamer.curY, to.y);
        run.Frames(60); // about a second of bobbing about the new height
        const glm::vec3 now = streamer.GetTransform().Position();
        EXPECT_NEAR(now.x, to.x, 1e-3f);
        // The bob is 0.5 * sin(0.5 * t) about that height. After one second it is 0.5 * sin(0.5),
        // about 0.24, so the streamer must by then be over 0.2 higher; this also shows that it
        // really moves.
        EXPECT_NEAR(now.y, to.y + 0.5f * std::sin(0.5f * streamer.elapsedTime), 1e-4f);
        EXPECT_GT(streamer.elapsedTime, 0.9f);
        EXPECT_GT(now.y, to.y + 0.2f);
    }
}

TEST(CarpStreamerScene, ASwimmerGoesLeftAtFiftyIsNotPushedWhileHeldAndLeavesThePicture)
{
    CarpRun run;
    CarpStreamer& streamer = run.Ready({0.0f, 0.0f, 0.0f});
    // The streamer is destroyed during this test, so its end is watched through this Ref; the
    // plain reference must not be used after that.
    const engine::Ref<CarpStreamer> ref(&streamer);
    Script({0.0, 0.0}); // the first swim sound, and a rider that holds on
    run.PressMoveRelease(streamer, {5.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    ASSERT_EQ(streamer.state, State::SWIM);
    // Two frames let the swim get under way before the distance is measured.
    run.Frames(2);
    const float x0 = streamer.GetTransform().Position().x;
    run.Frames(12); // 0.2 s
    // 50 units a second for 0.2 s is 10 units to the left. The tolerance allows about one frame's
    // travel, 50 / 60 = 0.83.
    EXPECT_NEAR(streamer.GetTransform().Position().x - x0, -10.0f, 1.01f);
    EXPECT_EQ(streamer.GetRigidbody2D()->Velocity(), glm::vec2(-50.0f, 0.0f));
    EXPECT_NEAR(streamer.GetTransform().Position().y, 0.0f, 1e-3f) << "a swimmer does not bob";

    // Held, it stays under the finger; let go, it swims on.
    streamer.GetComponent<VyxDragable>()->rate = 1000.0f;
    const glm::vec3 held = streamer.GetTransform().Position() + glm::vec3(-0.8f, 0.0f, 0.0f);
    run.Touch(1, engine::TouchAction::Down, held);
    ASSERT_TRUE(streamer.IsGrabbed());
    for (int i = 0; i < 30; ++i)
    {
        run.Frames(1);
        // Checked on each of the 30 frames, since a single push from the swim would set this
        // velocity again.
        EXPECT_NE(streamer.GetRigidbody2D()->Velocity(), glm::vec2(-50.0f, 0.0f)) << "the finger alone moves it";
    }
    EXPECT_LT(glm::distance(streamer.GetTransform().Position(), held), 1.5f);
    run.Touch(1, engine::TouchAction::Up, held);
    EXPECT_EQ(streamer.state, State::SWIM);
    run.Frames(3);
    // Three frames at full speed cover 2.5 units, so more than 1 shows that it swims again after
    // the release.
    EXPECT_LT(streamer.GetTransform().Position().x, held.x - 1.0f);
    // It is only some 12 units from the edge here, about 15 frames' swim. The loop stops as soon
    // as the streamer is gone, and 60 frames bound the wait.
    for (int i = 0; i < 60 && ref; ++i)
        run.Frames(1);
    EXPECT_FALSE(ref) << "gone past x = -15";
    EXPECT_TRUE(run.manager->carpStreamers.empty());
    EXPECT_EQ(engine::FindObjectOfType<CarpStreamerMofli>(), nullptr) << "its rider went with it";
}

TEST(CarpStreamerScene, OnADrawOfEightOrNineTheRiderSlipsOffAndFalls)
{
    struct Case
    {
        double draw; // the unit that draws from [0, 10)
        bool falls;
    };
    // The draw is the unit times ten, rounded down: 0.75 gives 7 and the rider holds on, 0.85
    // gives 8 and 0.95 gives 9, and it slips.
    for (const Case& c : {Case{0.75, false}, Case{0.85, true}, Case{0.95, true}})
    {
        SCOPED_TRACE(c.draw);
        CarpRun run;
        CarpStreamer& streamer = run.Ready({0.0f, 0.0f, 0.0f});
        // Taken before the release, while the rider is still the streamer's. One that slips loses
        // its parent, so it can outlive the streamer and has to be watched by itself.
        const engine::Ref<CarpStreamerMofli> rider(streamer.mofli.Get());
        // Scripted only after Ready, so that making the streamer cannot use up these draws. The
        // first unit picks the swim sound and the second decides about the rider.
        Script({0.0, c.draw});
        run.PressMoveRelease(streamer, {-4.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 0.0f});
        ASSERT_EQ(streamer.state, State::SWIM);
        ASSERT_TRUE(rider);
        EXPECT_EQ(rider->GetTransform().Parent() == nullptr, c.falls);
        EXPECT_EQ(CardSceneRun::PlayedCount("slipoff"), c.falls ? 2 : 0) << "the slip and the cry";
        if (!c.falls)
            continue;
        const float y0 = rider->GetTransform().Position().y;
        // 50 frames are 0.83 s, just short of the second in the air; the 15 more below make 65
        // frames, 1.08 s, just past it.
        run.Frames(50);
        EXPECT_FALSE(rider->IsFalling) << "it holds on in the air for a second";
        EXPECT_EQ(CardSceneRun::PlayedCount("fall_voice"), 0);
        EXPECT_NEAR(rider->GetTransform().Position().y, y0, 1e-4f);
        run.Frames(15);
        ASSERT_TRUE(rider);
        EXPECT_TRUE(rider->IsFalling);
        EXPECT_EQ(CardSceneRun::PlayedCount("fall_voice"), 1);
        EXPECT_EQ(rider->aos->CurObjIndex(), CarpStreamerMofli::POSE_FALLING);
        const float y1 = rider->GetTransform().Position().y;
        run.Frames(1);
        // A falling rider drops 0.2 units in one frame, or 12 units a second.
        EXPECT_NEAR(rider->GetTransform().Position().y, y1 - 0.2f, 1e-4f);
        // Another 60 frames add 12 units to what it has already fallen, enough to take a rider
        // from a streamer at y = 2 below -10.
        run.Frames(60);
        EXPECT_FALSE(rider) << "gone below y = -10";
    }
}
