/*
 * Runs the Clock card's real scene against a fixed device clock and checks the loaded objects, the
 * shown time, the drawn colours and the mascot's act. ClockRun fixes the time before the scene
 * loads and gives the system clock back at the end. Its helpers turn hand angles into world
 * points, which serve both as touches in a drag and as places to sample in a screenshot. Hand
 * angles are counter-clockwise from 12, so a time's clockwise angle is taken from 360.
 */
#include "cards/Clock/ClockHandHour.h"
#include "cards/Clock/ClockHandMin.h"
#include "cards/Clock/ClockHandSec.h"
#include "cards/Clock/ClockHandWake.h"
#include "cards/Clock/ClockMain.h"
#include "cards/Clock/ClockMofli.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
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
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceClock.h"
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
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxLongTapHandler.h"
#include "touch/vyx/VyxMessage.h"

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Sums the differences of red, green and blue and leaves alpha out. A limit of 0.1 is thus shared
// by the three channels: 0.05 off in red and 0.04 in blue still passes.
float Difference(const engine::Color& a, const engine::Color& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The card's scene from the build list at 10:10:30 on the device clock.
struct ClockRun : CardSceneRun
{
    // The time is fixed before a test loads the scene, so the card starts from it.
    ClockRun() { SetRealTime(10, 10, 30); }
    // The fixed time is shared by the whole process and would reach later tests if it stayed.
    ~ClockRun() { engine::DeviceClock::UseSystemClock(); }

    // Month and day keep their defaults, as these tests depend on the time of day.
    static void SetRealTime(int hour, int minute, int second)
    {
        engine::LocalDateTime now;
        now.year = 2026;
        now.hour = hour;
        now.minute = minute;
        now.second = second;
        engine::DeviceClock::SetFixedNow(now);
    }
    // The point `radius` out from the clock's centre at a hand angle (counter-clockwise degrees from 12).
    static glm::vec3 At(float angle, float radius)
    {
        const float a = glm::radians(angle);
        // The sine is negated because angles grow counter-clockwise: 90 degrees at radius 2 gives
        // (-2, 0), which is 9 o'clock.
        return {-std::sin(a) * radius, std::cos(a) * radius, 0.0f};
    }
    // Presses at `from` degrees and turns to `to` a degree a frame, then lets go.
    void Turn(float radius, float from, float to)
    {
        engine::Input::InjectTouch(1, engine::TouchAction::Down, Pixel(At(from, radius)));
        // The press gets a frame of its own, so the hand is held before the first move arrives.
        app.Frame();
        // The fraction is dropped, so a sweep of 237.5 degrees takes 237 steps of slightly more
        // than a degree. The last step still lands exactly on the end angle. Equal ends give no
        // steps, and the division below is not reached.
        const int steps = static_cast<int>(std::abs(to - from));
        for (int i = 1; i <= steps; ++i)
        {
            engine::Input::InjectTouch(1, engine::TouchAction::Move,
                                       Pixel(At(from + (to - from) * static_cast<float>(i) / steps, radius)));
            app.Frame();
        }
        engine::Input::InjectTouch(1, engine::TouchAction::Up, Pixel(At(to, radius)));
        app.Frame();
    }
    // Reads the one pixel the world point falls in, without averaging, so the point should lie
    // well inside a patch of one colour.
    engine::Color At(const engine::Texture& shot, glm::vec3 world) const
    {
        const glm::vec2 p = Pixel(world);
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    bool RunUntilPlaying()
    {
        // Gives up after 600 frames, ten seconds, so that a scene that never gets to play fails
        // the test instead of hanging it. The instance is tested first because the manager may not
        // exist yet while the scene loads.
        for (int i = 0; i < 600; ++i)
        {
            if (ContentManager::Instance() && ContentManager::Instance()->CurrentState() == ContentEntireState::Play)
                return true;
            app.Frame();
        }
        return false;
    }
};

// Reports each error with its own message and lets the test go on, so one run shows them all.
void ExpectNoErrors(const engine::CaptureLog& log)
{
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

} // namespace

TEST(ClockScene, FliesInShowingTheDevicesTimeWithTheMascotAtPlay)
{
    ClockRun run;
    // Capturing begins before the load, so errors raised while the scene is being built count too.
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Clock"));
    ASSERT_TRUE(run.RunUntilPlaying());
    // The device clock stands still, so this extra second does not change the time shown.
    run.app.RunFrames(60);
    ClockMain& main = *engine::FindObjectOfType<ClockMain>();
    ClockHandHour& hour = *engine::FindObjectOfType<ClockHandHour>();
    ClockHandMin& min = *engine::FindObjectOfType<ClockHandMin>();
    EXPECT_NEAR(glm::length(hour.GetTransform().Position()), 0.0f, 1e-3f) << "the clock turns about the origin";
    EXPECT_EQ(main.GetClockTime(), (std::pair<int, int>{10, 10}));
    // At 10:10 the hour hand is 10 * 30 + 10 * 0.5 = 305 degrees clockwise from 12, which reads as
    // 55. The minute hand is 10 * 6 = 60 degrees clockwise and reads as 300.
    EXPECT_NEAR(hour.ReadAngle(), 360.0f - 305.0f, 1e-3f);
    EXPECT_NEAR(min.ReadAngle(), 300.0f, 1e-3f);
    ASSERT_TRUE(hour.head);
    ASSERT_TRUE(min.head);
    // Both hands turn about the origin, so a head's distance from it is the hand's reach.
    EXPECT_GT(glm::length(min.head->GetTransform().Position()), glm::length(hour.head->GetTransform().Position()));
    const ClockHandWake& wake = *engine::FindObjectOfType<ClockHandWake>();
    ASSERT_TRUE(wake.alarmSE);
    ASSERT_TRUE(wake.alarmSE->clip);
    EXPECT_GT(wake.alarmSE->clip->Length(), 1.0f);
    EXPECT_TRUE(wake.clickSE);
    EXPECT_TRUE(engine::FindObjectOfType<ClockHandSec>()->secSound);
    const ClockMofli& mofli = *engine::FindObjectOfType<ClockMofli>();
    ASSERT_TRUE(mofli.goast);
    EXPECT_GT(mofli.goast->Length(), 0.5f);
    auto& acts = *mofli.GetGameObject().GetComponent<SequencialObjectController>();
    EXPECT_EQ(acts.seqObjName, "play");
    for (const char* name :
         {"sleep", "ghost", "pee", "eat", "play", "jump", "oyatsu", "study", "tv", "shower", "brush"})
    {
        const SequencialObject* act = acts.GetSequencialObject(name);
        // A missing act ends the test here, because the checks below read through the pointer.
        ASSERT_NE(act, nullptr) << name;
        EXPECT_GE(act->objList.size(), 2u) << name;
        EXPECT_TRUE(act->loopable) << name;
    }

    // The face is a warm white, the hour hand navy, the minute hand teal, the mascot's body cream.
    const auto shot = run.Shot();
    // At 135 degrees the sample lies clear of the hour hand at 55, the second hand at 180 and the
    // minute hand at 300.
    EXPECT_LT(Difference(run.At(*shot, ClockRun::At(135.0f, 2.0f)), engine::Color(1.0f, 0.98f, 0.941f)), 0.1f);
    EXPECT_LT(Difference(run.At(*shot, ClockRun::At(hour.ReadAngle(), 1.3f)), engine::Color(0.114f, 0.208f, 0.341f)),
              0.1f);
    EXPECT_LT(Difference(run.At(*shot, ClockRun::At(min.ReadAngle(), 2.4f)), engine::Color(0.165f, 0.616f, 0.561f)),
              0.1f);
    const engine::Transform* body = mofli.GetTransform().Find("play_0/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_LT(
        Difference(run.At(*shot, body->Position() + glm::vec3(0.0f, -0.9f, 0.0f)), engine::Color(1.0f, 0.945f, 0.839f)),
        0.1f);
    ExpectNoErrors(log);
}

TEST(ClockScene, TheHourHandTurnedToTwoAtNightBringsTheGhostAndTheHandsComeBack)
{
    ClockRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Clock"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(60);
    ClockMain& main = *engine::FindObjectOfType<ClockMain>();
    const ClockHandHour& hour = *engine::FindObjectOfType<ClockHandHour>();
    const ClockMofli& mofli = *engine::FindObjectOfType<ClockMofli>();
    const auto& acts = *mofli.GetGameObject().GetComponent<SequencialObjectController>();
    // From 10:10 (55 degrees) clockwise over 12 (noon) and on round to 2 in the night would be two turns:
    // back counter-clockwise instead, past 9 and 6 to about 2:15.
    run.Turn(1.3f, hour.ReadAngle(), 360.0f - 67.0f);
    // The end angle is 67 degrees clockwise from 12, and 67 / 30 is 2.23 hours, about 2:14. The
    // sweep from 55 up to 293 does not pass 12, so the half of the day stays morning and the hour
    // is 2, not 14.
    EXPECT_EQ(main.GetClockTime().first, 2);
    EXPECT_EQ(acts.seqObjName, "ghost");
    ASSERT_TRUE(mofli.goastHandle);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(mofli.goastHandle));
    // 480 frames are the eight seconds of waiting. The way back from 2:14 to 10:10 is 476 minutes
    // at a minute a frame, which fits into the other 600.
    run.app.RunFrames(480 + 600);
    EXPECT_EQ(main.GetClockTime(), (std::pair<int, int>{10, 10}));
    EXPECT_EQ(acts.seqObjName, "play");
    // Leaving the ghost's time also drops the handle of its sound.
    EXPECT_FALSE(mofli.goastHandle);
    ExpectNoErrors(log);
}
