/*
 * Runs the Bubble card's scene against a fake microphone and checks how bubbles are blown, freed,
 * moved by wind and popped. BubbleRun's Frames queues one block of samples before each frame while
 * the microphone records, so the tests step through it and its helpers rather than through the app
 * directly. A press starts a bubble in `bubbleObj`; a release moves it to `bubbleList`, and too
 * long a hold bursts it into `crashed`. Further tests cover breath detection, the velocity
 * formula, the five-second life, the tool bar and the authored clips.
 */
#include "cards/Bubble/Bubble.h"
#include "cards/Bubble/BubbleMain.h"
#include "core/audio/AudioManager.h"
#include "core/audio/MicrophoneInput.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/FakeCaptureDevice.h"
#include "engine/audio/Microphone.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Pose = BubbleMain::State;
using Look = Bubble::State;

constexpr int BLOCK = 368;       // 22050 Hz at 60 frames a second, rounded up
constexpr float LOUD = 0.002f;   // a level of 0.2 at the meter's sensitivity of 100
constexpr float QUIET = 0.0005f; // 0.05

// The card's scene from the build list, hearing a fake microphone that gets one block of samples a frame.
struct BubbleRun : CardSceneRun
{
    std::shared_ptr<engine::FakeCaptureDevice> device = std::make_shared<engine::FakeCaptureDevice>();
    BubbleMain* main = nullptr;
    float level = 0.0f;

    BubbleRun()
    {
        // Set before the scene loads, so that the card gets the fake device. The lambda holds
        // `this`, so the destructor has to take the factory away before the fixture is gone.
        engine::Microphone::SetDeviceFactory([this] { return device; });
        EXPECT_TRUE(loader.LoadScene("Bubble"));
        Frames(1);
        main = engine::FindObjectOfType<BubbleMain>();
        EXPECT_TRUE(Playing());
        Frames(5);
        engine::AudioMixer::Shared().ClearPlayed();
    }
    ~BubbleRun()
    {
        engine::Microphone::End();
        engine::Microphone::SetDeviceFactory(nullptr);
        // One test forbids the microphone before it builds its run; without this reset the tests
        // after it would hear nothing either.
        engine::Microphone::SetPermissionCheck(nullptr);
        engine::Random::Replace(nullptr);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // The block has to be queued before the frame that reads it. While nothing records,
            // `level` has no effect.
            if (engine::Microphone::IsRecording())
                device->QueueBlock(std::vector<float>(BLOCK, level));
            app.Frame();
        }
    }
    bool Playing()
    {
        for (int i = 0; i < 600; ++i)
        {
            if (ContentManager::Instance() && ContentManager::Instance()->CurrentState() == ContentEntireState::Play)
                return true;
            Frames(1);
        }
        return false;
    }
    glm::vec3 MofliAt() const { return main->GetTransform().Position() + glm::vec3(0.3f, -0.5f, 0.0f); }
    // Injects the touch itself and steps with Frames, so that the microphone gets its block in
    // this frame too. TapAt uses finger 2, which keeps its taps apart from the finger on the wand.
    void Press() { engine::Input::InjectTouch(1, engine::TouchAction::Down, Pixel(MofliAt())), Frames(1); }
    void Release() { engine::Input::InjectTouch(1, engine::TouchAction::Up, Pixel(MofliAt())), Frames(1); }
    // Holds the wand for `frames` frames, the press frame included, then lets go.
    void Hold(int frames)
    {
        // Hold(30) runs 31 frames: the press, 29 more and the release, in which the bubble no
        // longer grows.
        Press();
        Frames(frames - 1);
        Release();
    }
    void TapAt(glm::vec3 world)
    {
        engine::Input::InjectTouch(2, engine::TouchAction::Down, Pixel(world));
        Frames(1);
        engine::Input::InjectTouch(2, engine::TouchAction::Up, Pixel(world));
        Frames(1);
    }
    // The index follows the pose: 1 for Blow, 2 for BlowHeaby, 3 for Surprise, as the first test
    // checks. Inside this struct the name hides the alias for Bubble::State.
    int Look() const { return main->activeObjectSelector->CurObjIndex(); }
    static int Played(const std::string& name)
    {
        int count = 0;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip == name;
        return count;
    }
    std::vector<Bubble*> Bubbles() const
    {
        std::vector<Bubble*> out;
        const engine::Transform& root = main->bubbleRoot->GetTransform();
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (auto* bubble = root.GetChild(i)->GetGameObject().GetComponent<Bubble>())
                out.push_back(bubble);
        return out;
    }
};

// One axis of the new velocity: the old one, a pull towards the steady drift and a push from
// breath, chance and place.
float Expected(float v, float pull, float push)
{
    return v + pull + push;
}

} // namespace

TEST(BubbleMain, PosesFollowTheHoldAndALongOneBurstsTheBubble)
{
    BubbleRun run;
    engine::CaptureLog log;
    EXPECT_EQ(run.main->currentState, Pose::Normal);
    run.Press();
    EXPECT_EQ(run.main->currentState, Pose::Blow);
    EXPECT_EQ(run.Look(), 1);
    EXPECT_EQ(BubbleRun::Played("bubble_whistle"), 1);
    ASSERT_TRUE(run.main->bubbleObj);
    // A reference to the object itself, because `bubbleObj` is emptied by the burst. It lets the
    // test show that `crashed` is the same object, which is still there at the end.
    engine::GameObject& blown = *run.main->bubbleObj;
    EXPECT_EQ(blown.GetTransform().Parent(), &run.main->bubbleRoot->GetTransform());
    // The press was frame 1, so this is frame 59 and the next check comes at frame 62: one second
    // of holding turns Blow into BlowHeaby. The burst follows between frames 95 and 99, about 0.6
    // s later.
    run.Frames(58);
    EXPECT_EQ(run.main->currentState, Pose::Blow) << "0.98 s";
    run.Frames(3);
    EXPECT_EQ(run.main->currentState, Pose::BlowHeaby) << "1.03 s";
    EXPECT_EQ(run.Look(), 2);
    run.Frames(33);
    EXPECT_EQ(run.main->currentState, Pose::BlowHeaby) << "1.57 s";
    EXPECT_EQ(BubbleRun::Played("bubble_bigpop"), 0);
    run.Frames(4);
    EXPECT_EQ(run.main->currentState, Pose::Surprise) << "1.63 s";
    EXPECT_EQ(run.Look(), 3);
    EXPECT_FALSE(run.main->bubbleObj);
    ASSERT_TRUE(run.main->crashed);
    EXPECT_EQ(&run.main->crashed->GetGameObject(), &blown);
    EXPECT_EQ(run.main->crashed->CurrentState, Look::CrashBig);
    EXPECT_EQ(BubbleRun::Played("bubble_bigpop"), 1);
    EXPECT_FALSE(blown.GetComponent<engine::CircleCollider2D>()->Enabled());

    // These ten frames, the release and the 44 below make 55 since the burst was seen, still
    // within the one-second fright; five more carry it past the end.
    run.Frames(10);
    run.Release();
    EXPECT_EQ(run.main->currentState, Pose::Surprise) << "the fright outlasts the release";
    EXPECT_TRUE(run.main->bubbleList.empty()) << "nothing floats off";
    run.Frames(44);
    EXPECT_EQ(run.main->currentState, Pose::Surprise) << "0.95 s of fright";
    run.Frames(5);
    EXPECT_EQ(run.main->currentState, Pose::Normal);
    EXPECT_FALSE(run.main->crashed);
    EXPECT_EQ(run.Bubbles().size(), 1u) << "the burst bubble stays under the tip";
    EXPECT_EQ(blown.GetComponent<ActiveObjectSelector>()->CurObjIndex(), 2);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(BubbleMain, ABubbleGrowsUpAndLeftOfTheTipAndIsFreedByARelease)
{
    BubbleRun run;
    engine::CaptureLog log;
    run.Press();
    engine::GameObject& blown = *run.main->bubbleObj;
    const auto& collider = *blown.GetComponent<engine::CircleCollider2D>();
    EXPECT_FALSE(collider.InWorld()) << "a bubble of no size touches nothing";
    const glm::vec3 tip = run.main->bubbleRoot->GetTransform().Position();
    // The press has already run frame 1, so the first check expects 0.115, and frame 90 gives 1.45
    // with an offset of 1.8125 to the left and up. No frame runs after the last check: at 90 the
    // hold is 1.5 s long, and the burst would come soon after 95.
    for (int frame = 1; frame <= 90; ++frame)
    {
        const float scale = 0.1f + 0.015f * static_cast<float>(frame);
        ASSERT_NEAR(blown.GetTransform().LocalScale().x, scale, 1e-4f) << frame;
        const glm::vec3 offset = blown.GetTransform().Position() - tip;
        ASSERT_NEAR(offset.x, -1.25f * scale, 1e-4f) << frame;
        ASSERT_NEAR(offset.y, 1.25f * scale, 1e-4f) << frame;
        if (frame < 90)
            run.Frames(1);
    }
    EXPECT_TRUE(collider.InWorld()) << "grown, it takes part again";
    EXPECT_EQ(run.main->currentState, Pose::BlowHeaby);
    run.Release();
    EXPECT_EQ(run.main->currentState, Pose::Normal);
    EXPECT_NEAR(blown.GetTransform().LocalScale().x, 1.45f, 1e-3f);
    ASSERT_EQ(run.main->bubbleList.size(), 1u);
    EXPECT_EQ(&run.main->bubbleList[0]->GetGameObject(), &blown);
    EXPECT_EQ(run.main->bubbleList[0]->Index, 0);
    EXPECT_FALSE(run.main->bubbleObj);
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->makeBubbleHandle)) << "the whistle stops";

    // A short hold in Blow frees the next one at once.
    run.Hold(30);
    EXPECT_EQ(run.main->currentState, Pose::Normal);
    ASSERT_EQ(run.main->bubbleList.size(), 2u);
    EXPECT_EQ(run.main->bubbleList[1]->Index, 1);
    EXPECT_NEAR(run.main->bubbleList[1]->GetTransform().LocalScale().x, 0.1f + 0.015f * 30.0f, 1e-3f);

    // Both drift up and to the left.
    const glm::vec3 before = blown.GetTransform().Position();
    // The wind formula pulls towards a drift of 0.3 left and 0.8 up a second, so 60 frames move a
    // bubble about that far; the limits of 0.2 and 0.5 leave room for chance.
    run.Frames(60);
    const glm::vec3 after = blown.GetTransform().Position();
    EXPECT_LT(after.x, before.x - 0.2f);
    EXPECT_GT(after.y, before.y + 0.5f);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(BubbleMain, ABreathOfFourLoudFramesStartsTheBlowingSoundAndFourQuietOnesStopIt)
{
    struct Case
    {
        const char* name;
        std::vector<float> levels;
        bool blowing;
        int whooshes;
    };
    const float L = LOUD;
    const float Q = QUIET;
    // Starting and stopping both need four frames in a row, so one odd frame changes nothing. The
    // third case has five loud frames but no more than three together. The last number counts
    // starts, so it stays 1 after the sound has stopped.
    const std::vector<Case> cases = {
        {"three loud frames", {L, L, L, 0, 0}, false, 0},
        {"four loud frames", {L, L, L, L}, true, 1},
        {"a quiet frame restarts the count", {L, L, Q, L, L, L}, false, 0},
        {"four after the quiet one", {L, L, Q, L, L, L, L}, true, 1},
        {"three quiet frames go on", {L, L, L, L, Q, Q, Q}, true, 1},
        {"four quiet frames stop", {L, L, L, L, Q, Q, Q, Q}, false, 1},
        {"a loud frame restarts the quiet count", {L, L, L, L, Q, Q, Q, L, Q, Q, Q}, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so neither the frame counts nor the played sounds carry over.
        BubbleRun run;
        // The meter reads the 256 samples before the capture position: one block a frame fills them.
        for (const float level : c.levels)
        {
            run.level = level;
            run.Frames(1);
        }
        EXPECT_EQ(run.main->isBlowing, c.blowing);
        EXPECT_EQ(BubbleRun::Played("bubble_whoosh"), c.whooshes);
        EXPECT_EQ(AudioManager::Instance()->IsPlayingSE(run.main->blowHandle), c.blowing);
    }
}

TEST(BubbleMain, WithoutTheMicrophonePermissionNothingIsHeard)
{
    // Set before the run, because the card turns to the microphone while the scene starts.
    engine::Microphone::SetPermissionCheck([] { return false; });
    BubbleRun run;
    run.level = LOUD;
    run.Frames(10);
    EXPECT_EQ(run.main->microphoneInput->loudness, 0.0f);
    EXPECT_FALSE(run.main->isBlowing);
    EXPECT_EQ(BubbleRun::Played("bubble_whoosh"), 0);
}

TEST(Bubble, OneFrameOfWindMovesTheVelocityByTheFormula)
{
    struct Case
    {
        glm::vec2 velocity;
        float genPhase, blowX, blowY, volumeRate;
        double draw;
    };
    // Both pulls work one way: x is drawn down to -0.3 and y up to 0.8. From rest they add -0.285
    // and 0.76; at x = -1 or y = 2 they add nothing.
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.0f, 0.0f, -1.0f, 0.0f, 0.5},    {{-1.0f, 2.0f}, 0.3f, 0.5f, -0.5f, 0.0f, 0.0},
        {{0.5f, -0.4f}, -0.8f, -1.0f, 0.2f, 0.06f, 0.9}, {{-0.3f, 0.8f}, 1.0f, 0.7f, -0.7f, 0.3f, 0.25},
        {{2.0f, 1.5f}, 0.0f, 1.0f, 1.0f, 0.12f, 1.0},
    };
    BubbleRun run;
    run.Hold(10);
    Bubble& bubble = *run.main->bubbleList.at(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.draw);
        // A second source with the same draw tells in advance which number the bubble will get. It
        // becomes r, between -1 and 1, and the same r goes into both axes.
        engine::ScriptedRandom same({c.draw});
        const float r = static_cast<float>(same.Range(0, Bubble::RANDOM_RANGE)) / Bubble::RANDOM_RANGE * 2.0f - 1.0f;
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{c.draw}));
        bubble.SetVelocity(c.velocity);
        bubble.ApplyForce(c.genPhase, c.blowX, c.blowY, c.volumeRate);
        const glm::vec2 v = bubble.rigidbody->Velocity();
        EXPECT_NEAR(v.x,
                    Expected(c.velocity.x, std::min(-0.3f - c.velocity.x, 0.0f) * 0.95f,
                             (c.blowX * 50.0f * c.volumeRate + r * 0.6f - 0.5f - c.genPhase) * 0.04f),
                    1e-5f);
        EXPECT_NEAR(v.y,
                    Expected(c.velocity.y, std::max(0.8f - c.velocity.y, 0.0f) * 0.95f,
                             (c.blowY * 50.0f * c.volumeRate + r * 0.6f + 0.35f) * 0.06f),
                    1e-5f);
    }

    // The card's own step feeds it the bubble's place, its number and the loudness.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.5}));
    const float r =
        static_cast<float>(engine::ScriptedRandom({0.5}).Range(0, Bubble::RANDOM_RANGE)) / Bubble::RANDOM_RANGE * 2.0f -
        1.0f;
    // From rest, so the physics step of the coming frame doesn't move the bubble and the pull is
    // the full -0.285 and 0.76. Loudness 0 drops the breath from the push, and the sine's last
    // term is 0 because this bubble's Index is 0.
    bubble.SetVelocity({0.0f, 0.0f});
    run.Frames(1);
    const glm::vec3 p = bubble.GetTransform().Position();
    const glm::vec2 moved = bubble.rigidbody->Velocity();
    const float genPhase = std::sin(p.x / 2.5f + 2.0f * p.y + 0.0f);
    // A physics step ran before the card's step with the velocity it had set; loudness is 0.
    EXPECT_NEAR(moved.x, -0.3f * 0.95f + (r * 0.6f - 0.5f - genPhase) * 0.04f, 2e-3f);
    EXPECT_NEAR(moved.y, 0.8f * 0.95f + (r * 0.6f + 0.35f) * 0.06f, 2e-3f);
}

TEST(Bubble, AReleasedBubbleLastsFiveSecondsAndAPopStopsItWhereItIs)
{
    BubbleRun run;
    engine::CaptureLog log;
    run.Hold(30);
    run.Hold(30);
    ASSERT_EQ(run.main->bubbleList.size(), 2u);
    // A Ref turns false when its bubble is destroyed, which lets the test ask about the end of a
    // life without a dangling pointer.
    engine::Ref<Bubble> first(run.main->bubbleList[0].Get());
    engine::Ref<Bubble> second(run.main->bubbleList[1].Get());
    run.Frames(60);
    // Tapped twice, it pops once and stays where it popped.
    const glm::vec3 popped = first->GetTransform().Position();
    run.TapAt(popped);
    EXPECT_EQ(first->CurrentState, Look::CrashSmall);
    EXPECT_EQ(BubbleRun::Played("bubble_pop"), 1);
    EXPECT_FALSE(first->collider2D->Enabled());
    const glm::vec3 still = first->GetTransform().Position();
    EXPECT_LT(glm::length(still - popped), 0.1f);
    // Its collider is off, so a second tap reaches it only by hand.
    engine::PointerEventData again;
    first->OnTouchBegan(again);
    run.Frames(30);
    EXPECT_EQ(BubbleRun::Played("bubble_pop"), 1) << "a crashed bubble ignores taps";
    EXPECT_EQ(first->CurrentState, Look::CrashSmall);
    EXPECT_LT(glm::length(first->GetTransform().Position() - still), 1e-3f);
    EXPECT_EQ(second->CurrentState, Look::Normal);

    // 5 s after its release, not after the pop. The first went 0.5 s before the second.
    const float age = first->ElapsedTime;
    // Frames left until five seconds, rounded up: an age of 2 s gives 180. The bubble must then
    // live at 178 and be gone at 181. The second was released 31 frames after it, so 31 further
    // frames reach its end too.
    const int left = static_cast<int>(std::ceil((5.0f - age) * 60.0f));
    run.Frames(left - 2);
    EXPECT_TRUE(first) << "alive at " << first->ElapsedTime;
    run.Frames(3);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(run.main->bubbleList.size(), 1u);
    run.Frames(31);
    EXPECT_FALSE(second);
    EXPECT_TRUE(run.main->bubbleList.empty());
    CardSceneRun::ExpectNoErrors(log);
}

TEST(BubbleScene, TheToolBarHidesTheTitleAndDrawsTheMofliAsASilhouette)
{
    BubbleRun run;
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    const auto& title = *engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
    const auto& face = *run.main->activeObjectSelector->objArray[0]->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::White());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.Frames(1);
    EXPECT_FALSE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::Black());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.Frames(1);
    EXPECT_TRUE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::White());
    // Both flags are static and outlast the scene, so they are put back here even if a click above
    // failed to do it.
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
}

TEST(BubbleScene, ClipsAndLooksAreAuthored)
{
    BubbleRun run;
    EXPECT_EQ(run.main->volumeThreshold, 0.1f);
    EXPECT_EQ(run.main->activeObjectSelector->objArray.size(), 4u);
    // The crash clips belong to a bubble, so one has to be blown and freed before they can be
    // checked.
    run.Hold(10);
    Bubble& bubble = *run.main->bubbleList.at(0);
    EXPECT_EQ(bubble.activeObjectSelector->objArray.size(), 3u);
    EXPECT_EQ(bubble.rigidbody->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(bubble.rigidbody->GravityScale(), 0.0f);
    struct Clip
    {
        std::shared_ptr<engine::AudioClip> clip;
        const char* name;
        float from, to;
    };
    for (const Clip& c :
         {Clip{run.main->makeBubbleClip, "bubble_whistle", 1.6f, 1.8f},
          Clip{run.main->blowClip, "bubble_whoosh", 1.4f, 1.6f}, Clip{bubble.crashClip, "bubble_pop", 0.1f, 0.2f},
          Clip{bubble.crashBigClip, "bubble_bigpop", 0.35f, 0.5f}})
    {
        ASSERT_TRUE(c.clip) << c.name;
        EXPECT_EQ(c.clip->name, c.name);
        EXPECT_GE(c.clip->Length(), c.from) << c.name;
        EXPECT_LE(c.clip->Length(), c.to) << c.name;
    }
}
