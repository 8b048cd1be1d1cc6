/*
 * Tests the hyper card's rules frame by frame on a small scene built by hand, where positions,
 * ranges and clips are known exactly. The fixture makes the drain, mascot, effect frames and
 * lever, and runs one frame before each test. A touch also runs a frame of its own, and the frame
 * counts in the tests depend on that. Holding the mascot makes droppings that join the main
 * component's list; holding the lever takes them out again, newest first, and sends them to the
 * drain. Tests watch objects through Ref handles, which turn false once the object is destroyed.
 */
#include "cards/Toilet/ToiletEffectControllerHyper.h"
#include "cards/Toilet/ToiletLeverHyper.h"
#include "cards/Toilet/ToiletMainHyper.h"
#include "cards/Toilet/ToiletMofliHyper.h"
#include "cards/Toilet/ToiletUnkoHyper.h"
#include "core/audio/AudioManager.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TouchScreenFixture.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxElement.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float FRAME = 1.0f / 60.0f;

// The length is set by the number of samples, so 4.5 s at 8000 a second is 36000 of them. The name
// must be the one that TimesPlayed looks for, since played sounds are matched by it.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(static_cast<std::size_t>(8000 * seconds), 0.25f);
    return clip;
}

// A floating hyper dropping, well damped so a pull settles it: a touch outline, a circle collider (a trigger, so a
// stream of them does not burst apart) and a sprite on its root so the cameras can lose sight of it; its looks are the
// children "Leaf" and "Plain".
std::shared_ptr<engine::GameObject> DroppingTemplate()
{
    std::string error;
    // Leaf starts hidden and Plain shown, the reverse of how a new dropping looks in the tests, so
    // the component itself must make the switch. The upper ends of the two vacuum ranges, 60 and
    // 20, are the numbers that the scripted flush test works with.
    auto original = engine::SceneFile::ParseTemplate(
        R"({"objects": [{"name": "UnkoHyper", "components": [
            {"class": "SpriteRenderer", "fields": {"sprite": "Sprites/Toilet/unko_base"}},
            {"class": "Rigidbody2D", "fields": {"gravityScale": 0, "mass": 0.5, "drag": 8}},
            {"class": "CircleCollider2D", "fields": {"radius": 0.1, "isTrigger": true}},
            {"class": "PolygonCollider2D", "fields": {"isTrigger": true,
                "points": [[-0.15, -0.1], [0.15, -0.1], [0.0, 0.2]]}},
            {"class": "VyxElement"}, {"class": "VyxDragable"}, {"class": "VyxScaleSnap"},
            {"class": "ToiletUnkoHyper", "fields": {"leafSprite": {"ref": "UnkoHyper/Leaf"},
                "unkoSprite": {"ref": "UnkoHyper/Plain"}, "collider": {"ref": "UnkoHyper", "component": "CircleCollider2D"},
                "vacuumAngleRange": [20, 60], "vacuumStrengthRange": [10, 20]}}],
            "children": [{"name": "Leaf", "active": false}, {"name": "Plain"}]}]})",
        "unko_hyper.json", error);
    EXPECT_TRUE(original) << error;
    return original;
}

// The hyper card on the 400 x 300 test screen, drawn headless so droppings can leave the view: the drain at
// (1, -1), the mascot seated at (-1, 0.5) with four effect frames, and a lever at (1.5, 1).
class ToiletHyperTest : public TouchScreenFixture
{
protected:
    static constexpr glm::vec2 SEAT{-1.0f, 0.5f};
    static constexpr glm::vec2 DRAIN{1.0f, -1.0f};
    static constexpr glm::vec2 LEVER{1.5f, 1.0f};
    static constexpr int EFFECT_FRAMES = 4;

    // The data folder and the device are replaced before anything else is created, so that no
    // component starts out with the real ones. The audio manager is likewise in place before the
    // card's parts, which play their sounds through it.
    void SetUp() override
    {
        engine::AppPaths::OverrideDataDir(data.Path());
        engine::DeviceServices::Install(std::make_unique<engine::FakeDevice>());
        OpenTouchScene("ToiletHyper");
        audioSystem = std::make_unique<engine::AudioSystem>(*app);
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        // The render system is registered with the application by hand, so TearDown has to take it
        // out by hand as well. Without drawing, no sprite would count as seen or lost from view.
        app->AddSystem(*render);
        audio = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();

        engine::GameObject& drain = engine::GameObject::Create("Drain");
        drain.GetTransform().SetPosition({DRAIN.x, DRAIN.y, 0.0f});
        main = &engine::GameObject::Create("Card").AddComponent<ToiletMainHyper>();
        // Flushed droppings are pulled toward this transform, so the drain object has to live as
        // long as the card.
        main->flushTgt = &drain.GetTransform();

        engine::GameObject& mascot = engine::GameObject::Create("Mofli");
        mascot.GetTransform().SetPosition({SEAT.x, SEAT.y, 0.0f});
        auto& body = mascot.AddComponent<engine::Rigidbody2D>();
        // Without gravity and with strong damping the mascot stays on its seat, so a press at SEAT
        // hits it in every test.
        body.SetGravityScale(0.0f);
        body.SetFreezeRotation(true);
        body.SetDrag(10.0f);
        auto& box = mascot.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.6f, 0.6f});
        box.SetIsTrigger(true);
        mascot.AddComponent<VyxElement>();
        mascot.AddComponent<VyxDragable>();
        auto& snap = mascot.AddComponent<VyxPositionSnap>();
        snap.defPos = SEAT;
        snap.tgtPos = SEAT; // its creation has passed: the target is set as the scene loader's would be
        mofli = &mascot.AddComponent<ToiletMofliHyper>();
        engine::GameObject& emitPos = engine::GameObject::Create("EmitPos", &mascot.GetTransform());
        // A local offset: with the mascot at (-1, 0.5) the droppings appear at (-1, -0.1), just
        // under its box, whose lower edge is at 0.2.
        emitPos.GetTransform().SetLocalPosition({0.0f, -0.6f, 0.0f});
        mofli->emitPos = &emitPos.GetTransform();
        mofli->emitObj = DroppingTemplate();
        mofli->emitDir = 270.0f;
        mofli->emitDirRandom = 40.0f;
        mofli->emitPower = 200.0f;
        mofli->emitPowerRandom = 100.0f;
        // Shorter than the 0.1 s between repeats, so one play has ended before the next is due.
        mofli->toilet_mofli = Clip("toilet_mofli", 0.06f);

        engine::GameObject& effectRoot = engine::GameObject::Create("Effect", &mascot.GetTransform());
        effect = &effectRoot.AddComponent<ToiletEffectControllerHyper>();
        // The frames are children of the effect root and join the list in display order, since the
        // controller steps through it by index.
        for (int i = 0; i < EFFECT_FRAMES; ++i)
            effect->effectObject.emplace_back(
                &engine::GameObject::Create("Frame" + std::to_string(i), &effectRoot.GetTransform()));

        engine::GameObject& handle = engine::GameObject::Create("Lever");
        handle.GetTransform().SetPosition({LEVER.x, LEVER.y, 0.0f});
        auto& handleBody = handle.AddComponent<engine::Rigidbody2D>();
        handleBody.SetGravityScale(0.0f);
        handleBody.SetDrag(10.0f);
        auto& handleBox = handle.AddComponent<engine::BoxCollider2D>();
        handleBox.SetSize({0.4f, 0.4f});
        handleBox.SetIsTrigger(true);
        handle.AddComponent<VyxElement>();
        handle.AddComponent<VyxDragable>();
        lever = &handle.AddComponent<ToiletLeverHyper>();
        lever->flushSound = Clip("flush_long", 4.5f);
        // The new components get their first frame here, so a test's first touch meets a card that
        // is already running.
        app->Frame();
    }

    // The order matters. Both systems were set up on the application, so they are detached while
    // it still exists. The render system itself is destroyed last, after the base class has taken
    // the scene down, so that sprites never outlive it.
    void TearDown() override
    {
        app->RemoveSystem(*render);
        audioSystem.reset();
        TouchScreenFixture::TearDown();
        render.reset();
    }

    // Counts the whole play history by exact name, so a sound that has already ended still counts
    // and the number never falls during a test.
    static int TimesPlayed(const std::string& clip)
    {
        int count = 0;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip == clip;
        return count;
    }

    // The index of the one effect frame shown, -1 for none, -2 for more than one.
    int ShownFrame() const
    {
        // The first active frame stores its index and another turns the result into -2, where it
        // stays. With frames 1 and 3 active it goes from -1 to 1 to -2.
        int shown = -1;
        for (int i = 0; i < EFFECT_FRAMES; ++i)
            if (effect->effectObject[static_cast<std::size_t>(i)]->ActiveSelf())
                shown = shown == -1 ? i : -2;
        return shown;
    }

    // Members are destroyed in reverse order, so the temporary folder outlasts the systems
    // declared below it.
    TempFolder data;
    std::unique_ptr<engine::AudioSystem> audioSystem;
    std::unique_ptr<engine::RenderSystem> render;
    // These point at components owned by their game objects and are valid only while the scene
    // stands.
    AudioManager* audio = nullptr;
    ToiletMainHyper* main = nullptr;
    ToiletMofliHyper* mofli = nullptr;
    ToiletEffectControllerHyper* effect = nullptr;
    ToiletLeverHyper* lever = nullptr;
};

} // namespace

TEST_F(ToiletHyperTest, HoldingTheMascotForASecondDropsSixtyOfWhichTheNewestTwentyRemain)
{
    EXPECT_EQ(ShownFrame(), -1) << "no effect before a hold";
    std::vector<engine::Ref<ToiletUnkoHyper>> seen; // every dropping that has appeared
    // Run after every frame, this adds droppings in the order they appear. Entries stay after
    // their dropping is destroyed, so the size is the total ever made, not the number alive.
    auto note = [&seen]()
    {
        for (ToiletUnkoHyper* unko : engine::FindObjectsOfType<ToiletUnkoHyper>())
            if (std::none_of(seen.begin(), seen.end(), [unko](const auto& known) { return known.Get() == unko; }))
                seen.emplace_back(unko);
    };
    std::vector<int> playsAt; // frames of holding in which the held sound started
    int plays = 0;
    Touch(engine::TouchAction::Down, SEAT);
    // Frame 1 is the one that the press itself ran, so the loop steps the application only from
    // frame 2 on.
    for (int frame = 1; frame <= 60; ++frame)
    {
        if (frame > 1)
        {
            if (frame == 60)
            {
                EXPECT_GE(ShownFrame(), 0) << "one effect frame at a time while held";
            }
            // The 60th frame of holding is the last: the release comes with the next.
            app->Frame();
        }
        note();
        // A play is noticed by the count having changed since the last frame, which gives the
        // frame it started in.
        if (TimesPlayed("toilet_mofli") != plays)
            playsAt.push_back(frame);
        plays = TimesPlayed("toilet_mofli");
    }
    Touch(engine::TouchAction::Up, SEAT);
    // One more look after the release, so that an extra dropping made by letting go would show up
    // as a sixty-first.
    note();
    EXPECT_EQ(seen.size(), 60u) << "a new dropping in every frame of holding";
    EXPECT_EQ(main->unkoList.size(), 20u);
    EXPECT_EQ(engine::FindObjectsOfType<ToiletUnkoHyper>().size(), 20u);
    // With 60 made and 20 kept, the list begins at the 41st: entry 0 is seen[40] and entry 19 is
    // seen[59].
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(main->unkoList[i].Get(), seen[40 + i].Get()) << "the newest twenty, oldest first";
    // The sound starts at the press and again each time another 0.1 s (six frames) of holding has passed.
    ASSERT_GE(playsAt.size(), 9u);
    EXPECT_LE(playsAt.size(), 11u);
    EXPECT_EQ(playsAt.front(), 1);
    // Adding up 1/60 s in single precision can land just under or over 0.1 s, so a gap may be one
    // frame off six.
    for (std::size_t i = 1; i < playsAt.size(); ++i)
        EXPECT_NEAR(playsAt[i] - playsAt[i - 1], 6, 1) << i;
}

TEST_F(ToiletHyperTest, ANewDroppingPassesThroughEverythingForItsFirstNineFrames)
{
    // The shortest possible hold, which makes exactly one dropping.
    Touch(engine::TouchAction::Down, SEAT);
    Touch(engine::TouchAction::Up, SEAT);
    ASSERT_EQ(main->unkoList.size(), 1u);
    ToiletUnkoHyper& unko = *main->unkoList.front();
    const auto* circle = unko.GetComponent<engine::CircleCollider2D>();
    EXPECT_TRUE(unko.leafSprite->ActiveSelf());
    EXPECT_FALSE(unko.unkoSprite->ActiveSelf());
    std::vector<bool> on;
    // The state is read before each step and the last reading takes none, so ten readings span
    // nine frames.
    for (int i = 0; i < 10; ++i)
    {
        on.push_back(circle->Enabled());
        if (i < 9)
            app->Frame();
    }
    // Its first frame was the release's; the collider comes on in its tenth.
    EXPECT_EQ(on, (std::vector<bool>{false, false, false, false, false, false, false, false, false, true}));
    EXPECT_FALSE(unko.flag);
}

TEST_F(ToiletHyperTest, ADroppingOutOfViewLeavesTheListAndGoesASecondLaterButAFlushingOneStays)
{
    Touch(engine::TouchAction::Down, SEAT);
    Touch(engine::TouchAction::Up, SEAT);
    Touch(engine::TouchAction::Down, SEAT);
    Touch(engine::TouchAction::Up, SEAT);
    ASSERT_EQ(main->unkoList.size(), 2u);
    engine::Ref<ToiletUnkoHyper> lost(main->unkoList[0].Get());
    engine::Ref<ToiletUnkoHyper> flushing(main->unkoList[1].Get());
    // Flushing alone does not take a dropping off the list here, so it is removed as well. That
    // leaves only the other one listed, and the list can become empty only if that one drops out
    // by itself.
    flushing->Flush(DRAIN);
    main->RemoveUnko(flushing.Get());
    // It has to be in view first, because it is the loss of sight that starts the countdown.
    ASSERT_TRUE(lost->GetComponent<engine::SpriteRenderer>()->IsVisible());
    lost->GetTransform().SetPosition({30.0f, 0.0f, 0.0f});
    flushing->GetTransform().SetPosition({-30.0f, 0.0f, 0.0f});
    app->Frame();
    EXPECT_TRUE(main->unkoList.empty());
    // With the frame above this makes 59, just short of a second; the three that follow bring it
    // to 62, safely past it.
    for (int i = 0; i < 58; ++i)
        app->Frame();
    EXPECT_TRUE(lost) << "still there just under a second later";
    app->RunFrames(3);
    EXPECT_FALSE(lost);
    EXPECT_TRUE(flushing) << "a flushing dropping is on its way to the drain";
}

TEST_F(ToiletHyperTest, HoldingTheLeverFlushesTwentyNewestFirstWithinAFractionOfASecond)
{
    Touch(engine::TouchAction::Down, SEAT);
    // The press frame and these 19 make twenty droppings, which fills the list without pushing an
    // older one out.
    app->RunFrames(19);
    Touch(engine::TouchAction::Up, SEAT);
    ASSERT_EQ(main->unkoList.size(), 20u);
    // A copy, because the list itself is emptied while the flush runs.
    const std::vector<engine::Ref<ToiletUnkoHyper>> made = main->unkoList;

    Touch(engine::TouchAction::Down, LEVER);
    EXPECT_EQ(TimesPlayed("flush_long"), 1);
    std::vector<int> order; // indices in the list, in the order they began to flush
    int frames = 0;
    // The size is tested first, so frames is the exact number of frames run when all have begun,
    // and the sound check below relies on it. The limit of 30 keeps a stuck flush from looping
    // forever.
    while (order.size() < made.size() && frames++ < 30)
    {
        app->Frame();
        // The scan runs from oldest to newest, so two that began in the same frame would be noted
        // in rising order and fail the check below. Passing it therefore also shows that they
        // start one at a time.
        for (std::size_t i = 0; i < made.size(); ++i)
            if (made[i]->isFlushing && std::find(order.begin(), order.end(), static_cast<int>(i)) == order.end())
                order.push_back(static_cast<int>(i));
    }
    ASSERT_EQ(order.size(), made.size()) << "all flushed within half a second";
    // The first to go is entry 19 and the last is entry 0.
    for (std::size_t k = 0; k < order.size(); ++k)
        EXPECT_EQ(order[k], 19 - static_cast<int>(k)) << "newest first";
    EXPECT_TRUE(main->unkoList.empty());
    for (const auto& unko : made)
    {
        EXPECT_FALSE(unko->IsEnabled());
        EXPECT_FALSE(unko->GetComponent<engine::PolygonCollider2D>()) << "its touch outline is gone";
    }

    // Four seconds of holding bring the flush sound round again, once.
    app->RunFrames(4 * 60 - frames - 2);
    EXPECT_EQ(TimesPlayed("flush_long"), 1);
    app->RunFrames(3);
    EXPECT_EQ(TimesPlayed("flush_long"), 2);
    Touch(engine::TouchAction::Up, LEVER);
    EXPECT_TRUE(lever->flag);
    // Letting go clears the timer, so a later hold does not inherit part of this one.
    EXPECT_EQ(lever->time, 0.0f);
}

TEST_F(ToiletHyperTest, AFlushedDroppingTurnsItsPullByOneAndAHalfDegreesAStepAndIsSoonGone)
{
    Touch(engine::TouchAction::Down, SEAT);
    Touch(engine::TouchAction::Up, SEAT);
    ToiletUnkoHyper& unko = *main->unkoList.front();
    // Long enough for the dropping to leave its first frames behind and come to rest before it is
    // pulled.
    app->RunFrames(30);
    engine::Ref<ToiletUnkoHyper> watched(&unko);
    // Installed only after the dropping was made, so that making it does not use up the scripted
    // values. A draw of 1.0 picks the top of a range, which gives a starting angle of 60 and a
    // strength of 20.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{1.0, 1.0, 0.5}));
    Touch(engine::TouchAction::Down, LEVER);
    Touch(engine::TouchAction::Up, LEVER);
    ASSERT_TRUE(unko.isFlushing);
    ASSERT_EQ(unko.vacuumStrength, 20.0f);
    app->RunFrames(10);
    // The strength counts the steps taken while it rises.
    ASSERT_GT(unko.curStrength, 0.0f);
    ASSERT_LT(unko.curStrength, 20.0f);
    // Each step adds one to the strength and takes 1.5 degrees off the angle, so after 10 steps
    // the angle is 60 - 15 = 45. This holds only while the strength is still rising, hence the two
    // bounds above.
    EXPECT_NEAR(60.0f - unko.vacuumAngle, 1.5f * unko.curStrength, 1e-3f);
    int frames = 0;
    // From here only the Ref may be used, since the plain reference is left dangling once the
    // dropping is destroyed.
    while (watched && frames++ < 600)
        app->Frame();
    EXPECT_FALSE(watched) << "pinned at the drain, shrunk and gone within ten seconds";
}

TEST_F(ToiletHyperTest, ReleasingHidesEveryEffectFrameAndTheNextHoldGoesOnFromTheFrameAfter)
{
    Touch(engine::TouchAction::Down, SEAT);
    EXPECT_EQ(ShownFrame(), 1) << "a hold shows the frame after the current one";
    EXPECT_TRUE(effect->needEffect);
    std::vector<int> shown{ShownFrame()};
    // Only changes are noted. Twelve frames at three to a picture give four changes after the
    // first, wrapping from 3 to 0.
    for (int i = 0; i < 12; ++i)
    {
        app->Frame();
        if (ShownFrame() != shown.back())
            shown.push_back(ShownFrame());
    }
    // At 20 frames a second each frame holds for three rendered frames of 1/60 s.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 1}));
    const int last = ShownFrame();
    Touch(engine::TouchAction::Up, SEAT);
    EXPECT_EQ(ShownFrame(), -1) << "every frame hidden at once";
    EXPECT_FALSE(effect->needEffect);
    app->RunFrames(5);
    Touch(engine::TouchAction::Down, SEAT);
    // The pause neither advances nor resets the position: with 1 shown last, the next hold begins
    // at 2.
    EXPECT_EQ(ShownFrame(), (last + 1) % EFFECT_FRAMES);
}

TEST_F(ToiletHyperTest, MissingPartsAreLoggedOnceAndTheHoldGoesOn)
{
    engine::CaptureLog log;
    // Taken away before the first hold, so every held frame would try to make a dropping and find
    // nothing to copy.
    mofli->emitObj = nullptr;
    Touch(engine::TouchAction::Down, SEAT);
    app->RunFrames(10);
    int errors = 0;
    // Each matching record adds one. The hold lasts eleven frames, so a message repeated each
    // frame would give far more than one.
    for (const auto& record : log.records)
        errors += record.level == engine::LogLevel::Error &&
                  record.message.find("Mofli: ToiletMofliHyper has no emitObj") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(main->unkoList.empty());
    EXPECT_GE(ShownFrame(), 0) << "the effect still turns";
    EXPECT_GT(TimesPlayed("toilet_mofli"), 0) << "and the sound still plays";
    Touch(engine::TouchAction::Up, SEAT);

    engine::GameObject& loose = engine::GameObject::Create("LooseLever");
    loose.AddComponent<ToiletLeverHyper>();
    // The new lever needs a frame to run before it can notice what it lacks.
    app->Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LooseLever: the lever has no VyxDragable"));
}
