/*
 * Runs the weather card's scene and checks how one weather record, sent to all observers, drives
 * the sky objects, the Mofli, the ground, the sounds and the snow. WeatherRun loads the scene and
 * finds the parts; tests then tap or hold them, or pass records straight to the code under test. A
 * Mofli tap moves to the next weather and turns the wheel, while a tap on a sky object can choose
 * its weather directly. Holding the snow cloud builds up time that later decides between a sneeze
 * and a change of weather. Looks are compared as indices of the selected child object.
 */
#include "cards/Weather/WeatherMain.h"
#include "cards/Weather/WeatherMasterMoon.h"
#include "cards/Weather/WeatherMasterRain.h"
#include "cards/Weather/WeatherMasterSnow.h"
#include "cards/Weather/WeatherMasterSun.h"
#include "cards/Weather/WeatherMofli.h"
#include "cards/Weather/WeatherRotateObject.h"
#include "cards/Weather/WeatherSnow.h"
#include "cards/Weather/WeatherSnowGround.h"
#include "cards/Weather/WeatherStar.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Every broadcast the card sends, in order.
class WeatherBroadcastSpy : public engine::Behaviour, public IWeatherOnChangeState
{
    ENGINE_TYPE(WeatherBroadcastSpy, engine::Behaviour)
public:
    std::vector<WeatherState> received;
    // Keeps the new record and drops the previous one, so a test can read the flags of successive
    // broadcasts in order.
    void OnChangeState(WeatherState, WeatherState curState) override { received.push_back(curState); }
};

ENGINE_DEFINE_TYPE(WeatherBroadcastSpy)

void WeatherBroadcastSpy::Describe(engine::TypeBuilder<WeatherBroadcastSpy>&) {}

namespace
{

// The defaults let a case name just the flags that matter. Record("moon", true, 0.0f, false, true)
// is a tapped moon with the wolf flag set.
WeatherState Record(const char* name, bool onTap = false, float elapsed = 0.0f, bool sneeze = false, bool wolf = false,
                    bool rain = false)
{
    return WeatherState(name, onTap, elapsed, sneeze, wolf, rain);
}

struct WeatherRun : CardSceneRun
{
    WeatherMain* main = nullptr;
    WeatherMofli* mofli = nullptr;
    WeatherMasterSun* sun = nullptr;
    WeatherMasterRain* rain = nullptr;
    WeatherMasterSnow* snow = nullptr;
    WeatherMasterMoon* moon = nullptr;
    engine::ParticleSystem* snowfall = nullptr;

    WeatherRun()
    {
        EXPECT_TRUE(loader.LoadScene("Weather"));
        EXPECT_TRUE(RunUntilPlaying());
        engine::Log::SetEnabled(true); // the game manager silences the developer log
        app.RunFrames(10);
        main = engine::FindObjectOfType<WeatherMain>();
        mofli = engine::FindObjectOfType<WeatherMofli>();
        sun = engine::FindObjectOfType<WeatherMasterSun>();
        rain = engine::FindObjectOfType<WeatherMasterRain>();
        snow = engine::FindObjectOfType<WeatherMasterSnow>();
        moon = engine::FindObjectOfType<WeatherMasterMoon>();
        snowfall = engine::FindGameObject("Snowfall")->GetComponent<engine::ParticleSystem>();
    }
    static glm::vec3 At(const engine::Component& component) { return component.GetTransform().Position(); }
    static int Look(const engine::Component& component)
    {
        return component.GetComponent<ActiveObjectSelector>()->CurObjIndex();
    }
    static int GroundLook() { return Look(*engine::FindGameObject("Ground")->GetComponent<WeatherSnowGround>()); }
    // A Mofli tap, then time for the wheel to bring the next sky object to the top.
    void NextWeather()
    {
        Tap(At(*mofli));
        // The wheel covers a tenth of the remaining angle per frame, so 90 frames reduce a 60
        // degree turn to about 0.005 degrees.
        app.RunFrames(90);
    }
    // Frames until the held snow cloud has snowed at least `seconds`.
    void HoldSnowUntil(float seconds)
    {
        // The frame limit ends the loop if the snow time stops growing, for example when the cloud
        // is not held. The caller's own checks then fail.
        for (int i = 0; i < 2000 && snow->elapsedSeconds < seconds; ++i)
            app.Frame();
    }
    // Converts at 60 frames per second. Rounding avoids losing a frame when a product such as 0.15
    // times 60 is not exact.
    void RunSeconds(float seconds) { app.RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
    const std::string& Current() const { return main->curState->stateName; }
};

} // namespace

TEST(WeatherMofli, EachRecordShowsItsLook)
{
    struct Case
    {
        WeatherState record;
        int look;
    };
    // A limit belongs to the lower look: 2.0 seconds of snow still gives 4 and 2.01 gives 5, then
    // one more for each two seconds up to 9. The sneeze flag overrides the time, so 10.5 seconds
    // gives 10. The moon's look depends on the tap, and an unknown name falls back to 0.
    const Case cases[] = {
        {Record("sun"), 0},
        {Record("sun", true), 1},
        {Record("rain"), 2},
        {Record("rain", false, 0.0f, false, false, true), 3},
        {Record("snow", true, 0.0f), 4},
        {Record("snow", true, 2.0f), 4},
        {Record("snow", true, 2.01f), 5},
        {Record("snow", true, 4.0f), 5},
        {Record("snow", true, 4.01f), 6},
        {Record("snow", true, 6.0f), 6},
        {Record("snow", true, 6.01f), 7},
        {Record("snow", true, 8.0f), 7},
        {Record("snow", true, 8.01f), 8},
        {Record("snow", true, 10.0f), 8},
        {Record("snow", true, 10.01f), 9},
        {Record("snow", false, 10.5f, true), 10},
        {Record("moon", true, 0.0f, false, true), 13},
        {Record("moon", false, 0.0f, false, true), 11},
        {Record("fog"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeatherMofli::LookFor(c.record), c.look) << c.record.stateName << " " << c.record.elapsedSeconds;
}

TEST(WeatherSnowGround, TheSnowDeepensWithTheHeldTimeAndOtherWeatherLeavesIt)
{
    // The ground changes later than the Mofli: it stays at 0 up to and including 4 seconds, then
    // gains one level past 4, 6, 8 and 10.
    const std::pair<float, int> cases[] = {{0.0f, 0},  {2.0f, 0}, {4.0f, 0},  {4.01f, 1}, {6.0f, 1},
                                           {6.01f, 2}, {8.0f, 2}, {8.01f, 3}, {10.0f, 3}, {10.01f, 4}};
    for (const auto& [seconds, look] : cases)
        EXPECT_EQ(WeatherSnowGround::LookFor(seconds), look) << seconds;

    WeatherRun run;
    WeatherSnowGround& ground = *engine::FindGameObject("Ground")->GetComponent<WeatherSnowGround>();
    // The records go straight to the ground, so the card's own weather does not change. Nine
    // seconds lies between 8 and 10 and gives level 3.
    ground.OnChangeState(Record("snow"), Record("snow", true, 9.0f));
    EXPECT_EQ(WeatherRun::GroundLook(), 3);
    ground.OnChangeState(Record("snow"), Record("sun"));
    EXPECT_EQ(WeatherRun::GroundLook(), 3) << "only snow records change the ground";
}

TEST(WeatherRotateObject, PlacesItsObjectOnTheWheelAndWrapsPastTheRange)
{
    WeatherRun run;
    WeatherRotateObject& wheel = *run.sun->GetComponent<WeatherRotateObject>();
    const glm::vec3 centre = wheel.rotateRoot->Position();
    // With a radius near zero the position checks would pass at any angle.
    ASSERT_GT(wheel.radius, 5.0f);
    struct Case
    {
        float curDeg;
        float drawnAt;
    };
    // The range is 240 degrees wide, from -120 up to but not including 120. An angle of 130 is
    // drawn at 130 - 240 = -110, and 300 at 60.
    const Case cases[] = {{0.0f, 0.0f},      {60.0f, 60.0f},    {-60.0f, -60.0f}, {119.0f, 119.0f},
                          {120.0f, -120.0f}, {130.0f, -110.0f}, {300.0f, 60.0f}};
    for (const Case& c : cases)
    {
        wheel.curDeg = c.curDeg;
        // Placing directly, without a frame, keeps the wheel from easing towards its target and
        // changing the angle under test.
        wheel.Place();
        const float radians = c.drawnAt * 3.14159265f / 180.0f;
        // Zero degrees is the top of the wheel and positive angles lie to the right, hence sine
        // for x and cosine for y.
        const glm::vec3 at = wheel.GetTransform().Position() - centre;
        EXPECT_NEAR(at.x, wheel.radius * std::sin(radians), 1e-3f) << c.curDeg;
        EXPECT_NEAR(at.y, wheel.radius * std::cos(radians), 1e-3f) << c.curDeg;
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        const float z = wheel.GetTransform().EulerAngles().z;
        // The object turns opposite to its wheel angle, and the reported angle may be a full turn
        // away. For 60 degrees, a reading of 300 or -60 both leave a remainder of 0.
        EXPECT_NEAR(std::remainder(z + c.drawnAt, 360.0f), 0.0f, 1e-2f) << c.curDeg << " turned " << z;
    }
}

TEST(WeatherRotateObject, TurnsATenthOfTheWayEachFrameAndOnceForEachChangeOfName)
{
    WeatherRun run;
    WeatherRotateObject& wheel = *run.sun->GetComponent<WeatherRotateObject>();
    ASSERT_FLOAT_EQ(wheel.curDeg, 0.0f);
    run.main->ChangeNextState();
    EXPECT_FLOAT_EQ(wheel.tgtDeg, 60.0f);
    run.app.Frame();
    // One frame covers a tenth of the 60 degrees, and the velocity holds that same step.
    EXPECT_NEAR(wheel.curDeg, 6.0f, 1e-4f);
    EXPECT_NEAR(wheel.velocity, 6.0f, 1e-4f);

    // The current weather is already rain, so this record changes the tap flag but not the name.
    run.main->ChangeWeatherState(Record("rain", true));
    EXPECT_FLOAT_EQ(wheel.tgtDeg, 60.0f) << "the same name again does not turn it";
    run.main->ChangeWeatherState(Record("snow", true));
    run.main->ChangeWeatherState(Record("sun", true));
    // Targets add up even when changes come within one frame: 60 for rain, 60 for snow and 60 for
    // sun make 180. The target itself is not wrapped.
    EXPECT_FLOAT_EQ(wheel.tgtDeg, 180.0f) << "a snow record then a sun record: two turns";
    run.app.RunFrames(150);
    EXPECT_NEAR(wheel.curDeg, 180.0f, 1e-2f);
    WeatherRotateObject& snowWheel = *run.snow->GetComponent<WeatherRotateObject>();
    // Three turns of 60 ending at 60 mean the cloud was placed at -120 and passed through 0, the
    // top.
    EXPECT_NEAR(snowWheel.PlacedDegrees(), 60.0f, 1e-2f) << "the snow cloud came over the top";
}

TEST(WeatherMain, TheMofliGoesRoundTheWeathersAndEachSkyObjectHearsABroadcastOnce)
{
    WeatherRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(run.Current(), "sun") << "the first frame's record";
    const std::vector<IWeatherOnChangeState*> observers = InterfaceHelper::FindObjects<IWeatherOnChangeState>();
    // An object listed twice would react twice to one broadcast, for instance by playing its sound
    // again. The cast gives the address of the same base that the list holds.
    for (const WeatherMaster* master : std::vector<WeatherMaster*>{run.sun, run.rain, run.snow, run.moon})
        EXPECT_EQ(std::count(observers.begin(), observers.end(), static_cast<const IWeatherOnChangeState*>(master)), 1);
    // The taps do not wait for the wheel, because the record changes at once. Four taps lead back
    // to the sun.
    for (const char* next : {"rain", "snow", "moon", "sun"})
    {
        run.Tap(WeatherRun::At(*run.mofli));
        EXPECT_EQ(run.Current(), next);
    }
    CardSceneRun::ExpectNoErrors(log);
}

TEST(WeatherMasterSun, ATapSpeaksOnceAndTheFlowersBloomAgain)
{
    WeatherRun run;
    SequencialObjectController& flowers = *run.sun->groundSoc;
    // The opening bloom must be over first; otherwise the playing flag after the tap would prove
    // nothing.
    run.app.RunFrames(60);
    ASSERT_FALSE(flowers.isPlaying) << "the bloom of the start has finished";
    run.Touch(1, engine::TouchAction::Down, WeatherRun::At(*run.sun));
    EXPECT_EQ(WeatherRun::Look(*run.sun), 1);
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("sun_"), 1);
    EXPECT_TRUE(flowers.isPlaying);
    // Index 0 right after the press shows that the sequence began again from its first object.
    EXPECT_EQ(flowers.CurObjectIndex(), 0);
    run.Touch(1, engine::TouchAction::Up, WeatherRun::At(*run.sun));
    EXPECT_EQ(WeatherRun::Look(*run.sun), 0);
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 0);
    EXPECT_EQ(CardSceneRun::PlayedCount("sun_"), 1) << "the release says nothing";
}

TEST(WeatherMasterSnow, HeldTheSnowPilesUpAndTheMofliSneezesItAway)
{
    WeatherRun run;
    run.NextWeather();
    run.NextWeather();
    ASSERT_EQ(run.Current(), "snow");
    run.Touch(1, engine::TouchAction::Down, WeatherRun::At(*run.snow));
    EXPECT_EQ(WeatherRun::Look(*run.snow), 1);
    run.app.Frame();
    EXPECT_EQ(CardSceneRun::PlayedCount("snow"), 1) << "the first puff on the first held frame";
    run.HoldSnowUntil(5.0f);
    // Five seconds falls between 4 and 6, which gives look 6 for the Mofli and level 1 for the
    // ground.
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 6);
    EXPECT_EQ(WeatherRun::GroundLook(), 1);
    // One puff at once plus 5 / 0.35 makes about 15.3, and the tolerance accepts 14 to 16.
    EXPECT_NEAR(CardSceneRun::PlayedCount("snow"), 1 + 5.0f / 0.35f, 1.5f) << "a puff every third second";
    // Going past 10 seconds reaches the last looks and, unlike nine seconds, is enough for a
    // sneeze.
    run.HoldSnowUntil(10.5f);
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 9);
    EXPECT_EQ(WeatherRun::GroundLook(), 4);
    run.Touch(1, engine::TouchAction::Up, WeatherRun::At(*run.snow));
    EXPECT_EQ(WeatherRun::Look(*run.snow), 0);

    // The snow time outlasts the release, so this tap still finds the pile and sneezes.
    run.Tap(WeatherRun::At(*run.mofli));
    EXPECT_EQ(run.Current(), "snow") << "a sneeze, not the next weather";
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 10);
    EXPECT_EQ(CardSceneRun::PlayedCount("sneeze_"), 1);
    // The two waits surround the two second mark: nothing has popped at 1.9 and it has at 2.1. The
    // end of the sneeze also clears the ground, the flag and the snow time, so the Mofli returns
    // to its first snow look.
    run.RunSeconds(1.9f);
    EXPECT_EQ(CardSceneRun::PlayedCount("pon"), 0);
    run.RunSeconds(0.2f);
    EXPECT_EQ(CardSceneRun::PlayedCount("pon"), 1);
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 4);
    EXPECT_EQ(WeatherRun::GroundLook(), 0);
    EXPECT_FALSE(run.snow->isSneezeFromMofli);
    EXPECT_EQ(run.snow->elapsedSeconds, 0.0f);
}

TEST(WeatherMasterSnow, NineSecondsOfSnowAreNotEnoughToSneeze)
{
    WeatherRun run;
    run.NextWeather();
    run.NextWeather();
    run.Touch(1, engine::TouchAction::Down, WeatherRun::At(*run.snow));
    run.HoldSnowUntil(9.0f);
    run.Touch(1, engine::TouchAction::Up, WeatherRun::At(*run.snow));
    run.Tap(WeatherRun::At(*run.mofli));
    EXPECT_EQ(run.Current(), "moon");
    // Look 11 is the one for an untapped moon with the wolf flag set, as in the table of records
    // above.
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 11);
    EXPECT_EQ(CardSceneRun::PlayedCount("sneeze_"), 0);
    EXPECT_EQ(run.snow->elapsedSeconds, 0.0f) << "the snow is gone with the weather";
}

TEST(WeatherMasterRain, ASecondTapRestartsTheThunderWhichEndsASecondLater)
{
    WeatherRun run;
    // The spy joins before the weather changes, and its list is emptied before the second tap so
    // that it then holds just that tap's broadcasts.
    auto& spy = engine::FindGameObject("Card")->AddComponent<WeatherBroadcastSpy>();
    run.NextWeather();
    ASSERT_EQ(run.Current(), "rain");
    run.Tap(WeatherRun::At(*run.rain));
    EXPECT_TRUE(run.rain->isEffecting);
    EXPECT_EQ(WeatherRun::Look(*run.rain), 1);
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 3);
    EXPECT_EQ(CardSceneRun::PlayedCount("thunder"), 1) << "the cloud hears each broadcast once";
    EXPECT_TRUE(run.rain->thunderSoc->isPlaying);
    EXPECT_EQ(run.rain->oyajiOnTapObject->GetTransform().LocalScale(), glm::vec3(1.1f));
    run.RunSeconds(0.5f);
    spy.received.clear();
    run.Touch(1, engine::TouchAction::Down, WeatherRun::At(*run.rain));
    // Fatal on failure, because the next lines index both entries.
    ASSERT_EQ(spy.received.size(), 2u);
    EXPECT_FALSE(spy.received[0].isRainEffecting) << "the running thunder ends";
    EXPECT_TRUE(spy.received[1].isRainEffecting) << "and a new one starts";
    EXPECT_EQ(CardSceneRun::PlayedCount("thunder"), 2);
    run.Touch(1, engine::TouchAction::Up, WeatherRun::At(*run.rain));
    // This is 0.9 seconds after the second tap but 1.4 after the first, so an effect still running
    // proves that the time was restarted. Another 0.15 takes it past one second.
    run.RunSeconds(0.9f);
    EXPECT_TRUE(run.rain->isEffecting);
    run.RunSeconds(0.15f);
    EXPECT_FALSE(run.rain->isEffecting);
    EXPECT_EQ(WeatherRun::Look(*run.rain), 0);
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 2);
}

TEST(WeatherMasterRain, TheRainSoundsOnlyWhileItRainsAndStartsOnceFromSnow)
{
    WeatherRun run;
    run.NextWeather();
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.rain->rainEnvHandle));
    run.RunSeconds(2.5f);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.rain->rainEnvHandle)) << "looped";
    run.NextWeather();
    ASSERT_EQ(run.Current(), "snow");
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.rain->rainEnvHandle));
    // The playing check alone could not tell one start from two, so the starts are counted as
    // well.
    const int before = CardSceneRun::PlayedCount("rain_env");
    run.Tap(WeatherRun::At(*run.rain)); // beside the wheel's top now
    EXPECT_EQ(run.Current(), "rain");
    EXPECT_EQ(CardSceneRun::PlayedCount("rain_env"), before + 1);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.rain->rainEnvHandle));
}

TEST(WeatherMasterMoon, TheFirstTapHowlsAndTheMofliHowlsWhileHeld)
{
    WeatherRun run;
    // Pressing the moon goes straight to its weather without passing through rain and snow. The
    // finger stays down so that the held look can be seen before the release.
    run.Touch(1, engine::TouchAction::Down, WeatherRun::At(*run.moon)); // beside the sun at the start
    EXPECT_EQ(run.Current(), "moon");
    EXPECT_TRUE(run.moon->isWolf);
    EXPECT_EQ(CardSceneRun::PlayedCount("wolf"), 1);
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 13);
    run.RunSeconds(0.5f);
    run.Touch(1, engine::TouchAction::Up, WeatherRun::At(*run.moon));
    EXPECT_EQ(WeatherRun::Look(*run.mofli), 11);
    EXPECT_EQ(CardSceneRun::PlayedCount("wolf"), 1);
    EXPECT_TRUE(run.moon->isWolf) << "it stays awake";
}

TEST(WeatherSnow, SnowsThreeFlakesATenthHeldAndOneAThirdOtherwise)
{
    WeatherRun run;
    EXPECT_FLOAT_EQ(run.snowfall->startLifetime, 5.0f);
    // With the system's own emission off, a rise in the flake count comes from the card's code.
    EXPECT_FALSE(run.snowfall->emissionEnabled);
    // Steps of the flake count and the frames between them, from no flakes, so none dies meanwhile.
    auto watch = [&](int frames)
    {
        // Flakes live 5 seconds and the watches last 2 seconds and 1 second, so after clearing,
        // the count can only rise.
        run.snowfall->Clear();
        std::vector<std::pair<int, int>> steps;
        int count = run.snowfall->ParticleCount();
        int last = 0;
        for (int frame = 1; frame <= frames; ++frame)
        {
            run.app.Frame();
            const int now = run.snowfall->ParticleCount();
            if (now != count)
            {
                // Stores the flakes added and the frames since the last change. A result of (3, 7)
                // means three flakes after seven frames.
                steps.emplace_back(now - count, frame - last);
                last = frame;
            }
            count = now;
        }
        return steps;
    };
    const auto slow = watch(120);
    ASSERT_GE(slow.size(), 5u);
    // The first step is skipped because the watch may begin partway through a wait, which makes
    // its interval too short.
    for (std::size_t i = 1; i < slow.size(); ++i)
    {
        EXPECT_EQ(slow[i].first, 1);
        // Accepts 18 to 20 frames, which is 0.30 to 0.33 seconds at 60 frames per second.
        EXPECT_NEAR(slow[i].second, 19, 1) << "a third of a second";
    }
    run.NextWeather();
    run.NextWeather();
    run.Touch(1, engine::TouchAction::Down, WeatherRun::At(*run.snow));
    const auto fast = watch(60);
    ASSERT_GE(fast.size(), 7u);
    for (std::size_t i = 1; i < fast.size(); ++i)
    {
        EXPECT_EQ(fast[i].first, 3);
        // Accepts 6 to 8 frames, so holding the cloud gives three times the flakes in less than
        // half the time.
        EXPECT_NEAR(fast[i].second, 7, 1) << "a tenth of a second";
    }
    run.Touch(1, engine::TouchAction::Up, WeatherRun::At(*run.snow));
}

TEST(WeatherStar, ATapShootsASeededStarFromTheFingerThatGoesAfterElevenFifteenths)
{
    struct Case
    {
        double tilt;
        double pick;
        float angle;
        const char* streak; // the first picture of the template drawn
    };
    // The first number chooses the angle and the second the template: 0.7 tilts by 45 degrees and
    // 0.3 by -45, while 0.2 picks the first streak and 0.8 the other.
    for (const Case& c : {Case{0.7, 0.2, 45.0f, "streak_0"}, Case{0.3, 0.8, -45.0f, "streak_b_0"}})
    {
        WeatherRun run;
        // Installed just before the press so that loading the scene does not use up the two
        // numbers, and removed right after it so that later frames do not ask for a third.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{c.tilt, c.pick}));
        engine::GameObject& star = *engine::FindGameObject("StarL");
        // The point is off the object's centre by more than the 0.05 tolerance, so a star starting
        // at the centre would fail.
        const glm::vec3 point = star.GetTransform().Position() + glm::vec3(0.3f, -0.2f, 0.0f);
        run.Touch(1, engine::TouchAction::Down, point);
        engine::Random::Replace(nullptr);
        EXPECT_EQ(CardSceneRun::PlayedCount("shoot"), 1);
        ASSERT_EQ(star.GetTransform().ChildCount(), 1u);
        engine::Transform& copy = *star.GetTransform().GetChild(0);
        EXPECT_EQ(copy.GetGameObject().Name(), "ShootingStar(Clone)");
        ASSERT_GT(copy.ChildCount(), 0u);
        EXPECT_EQ(copy.GetChild(0)->GetGameObject().GetComponent<engine::SpriteRenderer>()->sprite->name, c.streak);
        EXPECT_NEAR(copy.Position().x, point.x, 0.05f);
        EXPECT_NEAR(copy.Position().y, point.y, 0.05f);
        // An angle of -45 may be read as 315; the difference of 360 leaves a remainder of 0.
        EXPECT_NEAR(std::remainder(copy.EulerAngles().z - c.angle, 360.0f), 0.0f, 1e-2f);
        run.Touch(1, engine::TouchAction::Up, point);
        // The star's life is about 0.73 seconds, so it must still exist after 0.65 and be gone
        // after 0.75.
        run.RunSeconds(0.65f);
        EXPECT_EQ(star.GetTransform().ChildCount(), 1u);
        run.RunSeconds(0.1f);
        EXPECT_EQ(star.GetTransform().ChildCount(), 0u) << "gone 11/15 s after the tap";
    }
}

TEST(WeatherTitle, TheToolBarHidesTheTitleAndBlackensTheMofli)
{
    WeatherRun run;
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindGameObject("Title")->GetComponent<engine::SpriteRenderer>();
    auto* mofliLook = engine::FindGameObject("Mofli/Looks")
                          ->GetTransform()
                          .GetChild(0)
                          ->GetGameObject()
                          .GetComponent<engine::SpriteRenderer>();
    // The starting look is required first, since the clicks below toggle it and the later checks
    // depend on where they began.
    ASSERT_TRUE(title->Enabled());
    ASSERT_EQ(mofliLook->color, engine::Color::White());
    menu->OnClickNameButton();
    // The effect is checked after a frame has run, not straight after the click.
    run.app.Frame();
    EXPECT_FALSE(title->Enabled());
    menu->OnClickColorButton();
    run.app.Frame();
    EXPECT_EQ(mofliLook->color, engine::Color::Black());
    // A second click on each button undoes the first.
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.app.Frame();
    EXPECT_TRUE(title->Enabled());
    EXPECT_EQ(mofliLook->color, engine::Color::White());
    // These flags are static and outlast the scene, so they are reset for later tests even if a
    // check above has failed.
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
}
