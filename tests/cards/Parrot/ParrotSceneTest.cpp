/*
 * Runs the Parrot card's real scene with a fake microphone and checks that the parrot flies in,
 * listens, and repeats what it hears together with the mascot. The run struct feeds constant sound
 * levels frame by frame, and the tests follow the talk-back as it moves from hearing to playback,
 * to a stop on touch and back to hearing. Poses are checked through the objects' states, and the
 * drawn result by sampling pixels of a screenshot. The microphone and the talk-back are reached
 * through static access, so the fake must be installed before the scene loads.
 */
#include "cards/Parrot/ParrotBody.h"
#include "cards/Parrot/ParrotMain.h"
#include "cards/Parrot/ParrotMofli.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "core/audio/TalkBacker.h"
#include "core/cloud/AWSManager.h"
#include "core/dialogs/OpenBrowserSwitch.h"
#include "core/dialogs/ReviewDialog.h"
#include "core/dialogs/ReviewManager.h"
#include "core/localize/LocalizableText.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/objects/Instantiater.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/GameManager.h"
#include "core/scenes/ResourceLoader.h"
#include "core/scenes/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/FakeCaptureDevice.h"
#include "engine/audio/Microphone.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/toolbar/CommonMenuLoader.h"
#include "shell/toolbar/ToolMenu.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/engine/platform/TempFolder.h"
#include "touch/content/ContentInOutMove.h"
#include "touch/content/ContentManager.h"
#include "touch/content/ContentPlayIn.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxLongTapHandler.h"
#include "touch/vyx/VyxMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int BLOCK = 368; // 22050 Hz at 60 frames a second, rounded up

// Adds up the distances of the three colour channels and leaves alpha out. A limit of 0.1 thus
// allows about 0.03 of error in each channel, or 0.1 in a single one.
float Difference(const engine::Color& a, const engine::Color& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The card's scene from the build list, hearing a fake microphone.
struct ParrotRun : CardSceneRun
{
    std::shared_ptr<engine::FakeCaptureDevice> device = std::make_shared<engine::FakeCaptureDevice>();

    ParrotRun()
    {
        // The factory hands out the same device that the run keeps, which lets Hear queue sound
        // into whatever recording the scene starts.
        engine::Microphone::SetDeviceFactory([this] { return device; });
    }
    ~ParrotRun()
    {
        // Recording ends while the device is still alive, and the factory is then cleared because
        // its lambda holds a pointer to this run.
        engine::Microphone::End();
        engine::Microphone::SetDeviceFactory(nullptr);
    }

    void Hear(float level, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // A block is 22050 / 60 = 367.5 samples, rounded up, so a frame's worth of sound is
            // always there to read. Nothing is queued while the microphone is off; otherwise old
            // blocks would pile up and be heard when recording starts.
            if (engine::Microphone::IsRecording())
                device->QueueBlock(std::vector<float>(BLOCK, level));
            app.Frame();
        }
    }
    void Tap(glm::vec3 world)
    {
        // Press and release get a frame of their own, so the scene sees both, and the microphone
        // is fed silence meanwhile.
        engine::Input::InjectTouch(1, engine::TouchAction::Down, Pixel(world));
        Hear(0.0f);
        engine::Input::InjectTouch(1, engine::TouchAction::Up, Pixel(world));
        Hear(0.0f);
    }
    engine::Color At(const engine::Texture& shot, glm::vec3 world) const
    {
        const glm::vec2 p = Pixel(world);
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    bool RunUntilPlaying()
    {
        // Gives up after 600 frames, ten seconds. Waiting goes through Hear instead of plain
        // frames, so a recording that starts during the fly-in gets silence rather than nothing.
        for (int i = 0; i < 600; ++i)
        {
            if (ContentManager::Instance() && ContentManager::Instance()->CurrentState() == ContentEntireState::Play)
                return true;
            Hear(0.0f);
        }
        return false;
    }
};

void ExpectNoErrors(const engine::CaptureLog& log)
{
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

} // namespace

TEST(ParrotScene, FliesInAndRepeatsWhatItHearsWithTheMascot)
{
    ParrotRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Parrot"));
    run.app.Frame();
    ParrotBody& parrot = *engine::FindObjectOfType<ParrotBody>();
    ParrotMofli& mofli = *engine::FindObjectOfType<ParrotMofli>();
    // Taken after a single frame, while the parrot is still off screen, to compare with its
    // resting place later.
    const glm::vec3 start = parrot.GetTransform().Position();
    ASSERT_TRUE(run.RunUntilPlaying());
    run.Hear(0.0f, 60);
    const glm::vec3 home = parrot.GetTransform().Position();
    EXPECT_GT(glm::length(home - start), 3.0f) << "the parrot flies in from off screen";
    EXPECT_NEAR(home.x, 4.6f, 1e-3f);
    ASSERT_TRUE(mofli.voice);
    EXPECT_GT(mofli.voice->Length(), 0.3f);
    for (const ActiveObjectSelector* poses : {parrot.activeObjectSelector.Get(), mofli.activeObjectSelector.Get()})
    {
        ASSERT_NE(poses, nullptr);
        ASSERT_EQ(poses->objArray.size(), 5u);
        EXPECT_EQ(poses->CurObjIndex(), 0);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(poses->objArray[i]->ActiveSelf(), i == 0);
    }
    const TalkBacker& talk = *TalkBacker::Instance();
    EXPECT_EQ(talk.State(), TalkBacker::TalkBackState::In);

    // The parrot is drawn green on its perch, the mascot's face a warm cream.
    auto shot = run.Shot();
    // The sampled points are offsets from the objects' resting positions, so the picture is taken
    // after the extra 60 frames have let them settle.
    EXPECT_LT(Difference(run.At(*shot, home + glm::vec3(-0.05f, 2.05f, 0.0f)), engine::Color(0.239f, 0.733f, 0.353f)),
              0.1f);
    const glm::vec3 mascot = mofli.GetTransform().Position();
    EXPECT_LT(Difference(run.At(*shot, mascot + glm::vec3(0.0f, 1.2f, 0.0f)), engine::Color(1.0f, 0.945f, 0.839f)),
              0.1f);

    run.Hear(0.4f, 10);
    EXPECT_EQ(parrot.currentState, ParrotBody::State::Listen);
    EXPECT_EQ(mofli.currentState, ParrotMofli::State::Listen);
    // The talk-back waits for 21 quiet frames before it takes the utterance as finished and plays
    // it back, which moves both figures from Listen to Free.
    run.Hear(0.0f, 21);
    ASSERT_EQ(talk.State(), TalkBacker::TalkBackState::Out);
    EXPECT_EQ(parrot.activeObjectSelector->CurObjIndex(), static_cast<int>(ParrotBody::State::Free));
    EXPECT_EQ(mofli.activeObjectSelector->CurObjIndex(), static_cast<int>(ParrotMofli::State::Free));
    // The open beak's sound waves are drawn in orange to the parrot's left.
    shot = run.Shot();
    const engine::Transform* wave = parrot.GetTransform().Find("Free/Waves/Wave0");
    ASSERT_NE(wave, nullptr);
    EXPECT_LT(Difference(run.At(*shot, wave->Position()), engine::Color(1.0f, 0.549f, 0.102f)), 0.15f);
    ExpectNoErrors(log);
}

TEST(ParrotScene, TheToolBarsSoundSwitchSilencesThePlaybackAndATapStartlesTheParrot)
{
    ParrotRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Parrot"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.Hear(0.0f, 60);
    ParrotBody& parrot = *engine::FindObjectOfType<ParrotBody>();
    TalkBacker& talk = *TalkBacker::Instance();
    // The sound is switched off before the utterance, so the volume is already decided when
    // playback begins. The loop below stops in the first frame that is no longer In, where the
    // volume is read.
    AudioManager::Instance()->SetMute(true);
    run.Hear(0.4f, 5);
    for (int i = 0; i < 40 && talk.State() == TalkBacker::TalkBackState::In; ++i)
        run.Hear(0.0f);
    ASSERT_EQ(talk.State(), TalkBacker::TalkBackState::Out);
    EXPECT_EQ(talk.Volume(), 0.0f) << "silent from the playback's first frame";
    AudioManager::Instance()->SetMute(false);

    // The tap lands during the playback and has to stop it as well as change the pose.
    run.Tap(parrot.GetTransform().Position());
    EXPECT_EQ(parrot.currentState, ParrotBody::State::Touch);
    EXPECT_EQ(talk.State(), TalkBacker::TalkBackState::Stop);
    run.Tap(engine::FindObjectOfType<ParrotMofli>()->GetTransform().Position());
    EXPECT_EQ(engine::FindObjectOfType<ParrotMofli>()->currentState, ParrotMofli::State::Touch);
    // Two seconds are enough for both figures to calm down, and the talk-back returns to In once
    // neither is startled.
    run.Hear(0.0f, 120);
    EXPECT_EQ(parrot.currentState, ParrotBody::State::Normal);
    EXPECT_EQ(talk.State(), TalkBacker::TalkBackState::In);
    ExpectNoErrors(log);
}
