/*
 * Loads the Piano scene and checks it as the player meets it: where the keys come to rest, which
 * clips they have and at what pitch, which colours reach the screen, and which key a touch lands
 * on. Both tests wait until the card is playing and then 120 frames more, since key positions
 * serve as sample and touch points and must have stopped moving. Fundamental measures a clip's
 * pitch, IsBlack tells the two kinds of key apart by draw order, and Difference compares pixels
 * with a tolerance.
 */
#include "cards/Piano/PianoKey.h"
#include "cards/Piano/PianoMain.h"
#include "cards/Piano/PianoMofli.h"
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
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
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

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The fundamental of a clip in hertz, from the first strong peak of the autocorrelation of its first 0.1 s:
// the shortest lag that repeats the wave, so a strong overtone does not pass for the note.
float Fundamental(const engine::AudioClip& clip)
{
    // The clip must hold at least 0.13 s: 0.02 s skipped, 0.1 s of window and up to 0.01 s of lag.
    // At 44,100 samples a second that is 882 + 4410 + 441 = 5733 samples per channel.
    const int window = clip.sampleRate / 10;
    const int start = clip.sampleRate / 50; // past the attack
    // The channels' samples lie interleaved, and only the first channel is read.
    auto at = [&](int i) { return clip.samples[static_cast<std::size_t>((start + i) * clip.channels)]; };
    // The lags limit the pitches that can be found to between 100 and 1000 Hz, which takes in the
    // octave from C4 at 262 Hz to C5 at 523 Hz.
    const int minLag = clip.sampleRate / 1000;
    const int maxLag = clip.sampleRate / 100;
    std::vector<double> r(static_cast<std::size_t>(maxLag + 1), 0.0);
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag)
    {
        for (int i = 0; i < window; ++i)
            r[static_cast<std::size_t>(lag)] += at(i) * at(i + lag);
        best = std::max(best, r[static_cast<std::size_t>(lag)]);
    }
    // Multiples of the period match nearly as well as the period itself, so the scan runs upward
    // and takes the first peak. At 44,100 samples a second C4 peaks near lag 169, giving 260.9 Hz;
    // twice that lag would give the octave below. The two end lags are left out because a peak is
    // judged against both neighbours.
    for (int lag = minLag + 1; lag < maxLag; ++lag)
    {
        const double v = r[static_cast<std::size_t>(lag)];
        if (v > 0.9 * best && v >= r[static_cast<std::size_t>(lag - 1)] && v >= r[static_cast<std::size_t>(lag + 1)])
            return static_cast<float>(clip.sampleRate) / static_cast<float>(lag);
    }
    // No peak, as in a silent clip, gives 0, which is far from any note expected here.
    return 0.0f;
}

// Sums the differences of the three colour channels and leaves out alpha. White against the black
// keys' (0.23, 0.2, 0.19) gives 0.77 + 0.8 + 0.81 = 2.38, far over the 0.1 that the tests allow.
float Difference(const engine::Color& a, const engine::Color& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The card's scene from the build list.
struct PianoRun : CardSceneRun
{
};

// Goes by the key's draw order, not its colour; the key's own object must carry a SortingGroup.
bool IsBlack(const PianoKey& key)
{
    return key.GetGameObject().GetComponent<engine::SortingGroup>()->sortingOrder > 1;
}

} // namespace

TEST(PianoScene, FliesInAsAChromaticOctaveOfPianoKeysBesideTheSleepingMascot)
{
    PianoRun run;
    engine::CaptureLog log;
    ASSERT_TRUE(run.loader.LoadScene("Piano"));
    run.app.Frame();
    PianoMain& main = *engine::FindObjectOfType<PianoMain>();
    PianoKey& first = *main.pianoKeys().front();
    const glm::vec3 start = first.GetTransform().Position();
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(120);
    const glm::vec3 home = first.GetTransform().Position();
    EXPECT_GT(glm::length(home - start), 3.0f) << "the keys fly in from off screen";
    EXPECT_NEAR(home.x, -5.914f, 1e-3f);
    EXPECT_NEAR(home.y, -3.994f, 1e-3f);

    const auto& keys = main.pianoKeys();
    ASSERT_GE(keys.size(), 8u);
    // The loop over the keys indexes the clips by key, so a shorter set has to stop the test here.
    ASSERT_GE(main.keySoundNormal.size(), keys.size());
    for (const PianoSEOssanIndivisual* set : {&main.keySoundOssan.jp, &main.keySoundOssan.en, &main.keySoundOssan.cn})
    {
        ASSERT_GE(set->normal.size(), keys.size());
        for (const auto& clip : set->normal)
            EXPECT_GT(clip ? clip->Length() : 0.0f, 0.3f);
        EXPECT_FALSE(set->random.empty());
    }
    int blacks = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        SCOPED_TRACE("key " + std::to_string(i));
        const PianoKey& key = *keys[i];
        const auto sprites = key.GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>();
        ASSERT_FALSE(sprites.empty());
        EXPECT_EQ(&sprites.back()->GetGameObject(), key.GetGameObject().Child(0))
            << "the tween drives the key's sprite";
        if (i > 0)
        {
            EXPECT_GT(key.GetTransform().Position().x, keys[i - 1]->GetTransform().Position().x);
        }
        // Each key is a factor of 2^(1/12) above the one before: key 9 gives 261.63 * 2^0.75 = 440
        // Hz. The tolerance of 1.5 percent is well inside the 5.9 percent between neighbours, so a
        // clip one key off fails.
        const float expected = 261.63f * std::pow(2.0f, static_cast<float>(i) / 12.0f); // chromatic up from C4
        EXPECT_NEAR(Fundamental(*main.keySoundNormal[i]), expected, expected * 0.015f);
        blacks += IsBlack(key);
    }
    EXPECT_EQ(blacks, 5) << "C# D# F# G# A#";

    const auto& poses = *engine::FindObjectOfType<PianoMofli>()->GetComponent<ActiveObjectSelector>();
    EXPECT_EQ(poses.CurObjIndex(), PianoMofli::POSE_SLEEP);
    ASSERT_EQ(poses.objArray.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(poses.objArray[i]->ActiveSelf(), i == 0);

    // White keys are drawn white, black keys dark and in front; the mascot's body is a warm cream.
    const auto shot = run.Shot();
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        // A black key is sampled at its centre, a white key 2.3 units lower, where no black key
        // covers it.
        const glm::vec3 p =
            keys[i]->GetTransform().Position() + glm::vec3(0.0f, IsBlack(*keys[i]) ? 0.0f : -2.3f, 0.0f);
        const engine::Color seen =
            shot->GetPixel(static_cast<int>(PianoRun::Pixel(p).x), static_cast<int>(PianoRun::Pixel(p).y));
        EXPECT_LT(Difference(seen, IsBlack(*keys[i]) ? engine::Color(0.23f, 0.2f, 0.19f) : engine::Color::White()),
                  0.1f)
            << "key " << i;
    }
    const glm::vec3 mascot = engine::FindObjectOfType<PianoMofli>()->GetTransform().Position();
    // The cream differs from pure white by 0.055 + 0.161 = 0.216, so the limit of 0.1 tells the
    // two apart.
    const glm::vec2 cheek = PianoRun::Pixel(mascot + glm::vec3(0.45f, 1.15f, 0.0f));
    EXPECT_LT(Difference(shot->GetPixel(static_cast<int>(cheek.x), static_cast<int>(cheek.y)),
                         engine::Color(1.0f, 0.945f, 0.839f)),
              0.1f);
    // The log has been capturing since before the load, so errors from the load and the fly-in
    // count too.
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(PianoScene, ABlackKeyPressedOverTheWhiteKeysPlaysItsOwnNote)
{
    PianoRun run;
    ASSERT_TRUE(run.loader.LoadScene("Piano"));
    ASSERT_TRUE(run.RunUntilPlaying());
    run.app.RunFrames(120);
    PianoMain& main = *engine::FindObjectOfType<PianoMain>();
    AudioManager& audio = *AudioManager::Instance();
    const PianoKey& cSharp = *main.pianoKeys()[1];
    ASSERT_TRUE(IsBlack(cSharp));
    run.Touch(1, engine::TouchAction::Down, cSharp.GetTransform().Position());
    EXPECT_TRUE(audio.IsPlayingSE(cSharp.handle));
    // An empty handle means that the key has not started a sound at all, which says more than that
    // it is not sounding now.
    EXPECT_FALSE(main.pianoKeys()[0]->handle) << "the white key under it stays silent";
    EXPECT_FALSE(main.pianoKeys()[2]->handle);
    EXPECT_EQ(cSharp.keyState(), PianoTapState::ON);
    run.Touch(1, engine::TouchAction::Up, cSharp.GetTransform().Position());
    EXPECT_FALSE(audio.IsPlayingSE(cSharp.handle));
}
