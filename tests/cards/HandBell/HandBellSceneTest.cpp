/*
 * Loads the HandBell card scene and checks the ways its six bells are rung: by a drag, a tap, a
 * shake of the device and a song started by tapping the Mofli. HandBellRun finds the song player,
 * shaker and Mofli, and its helpers turn touches, keys and injected acceleration into input.
 * Results are read from the shared mixer, where clip names tell which bell or shake clip sounded,
 * and from the bells' poses. Random draws come from a script, so a test decides which song or clip
 * is picked. Frames are counted as sixtieths of a second throughout.
 */
#include "cards/HandBell/HandBellBell.h"
#include "cards/HandBell/HandBellMofli.h"
#include "cards/HandBell/HandBellShaker.h"
#include "cards/HandBell/HandBellSongPlayer.h"
#include "core/audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using SoundType = HandBellSongPlayer::SoundType;

// Indexed by SoundType, so the letters must stay in the order of its values; Rings builds clip
// names such as bell_c from them.
const char* const NOTES[] = {"c", "d", "e", "f", "g", "a"};

void Script(std::vector<double> units)
{
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(units)));
}

struct HandBellRun : CardSceneRun
{
    // The base class is constructed first, so app already exists when this member takes it, and it
    // is destroyed before app goes.
    engine::AnimatorSystem animation{app}; // the bells' swing; the harness itself runs no animators
    HandBellSongPlayer* player = nullptr;
    HandBellShaker* shaker = nullptr;
    HandBellMofli* mofli = nullptr;

    HandBellRun()
    {
        // The script is in place before loading, so draws made while the scene starts are fixed
        // too.
        Script({0.0});
        EXPECT_TRUE(loader.LoadScene("HandBell"));
        app.Frame();
        player = engine::FindObjectOfType<HandBellSongPlayer>();
        shaker = engine::FindObjectOfType<HandBellShaker>();
        mofli = engine::FindObjectOfType<HandBellMofli>();
        EXPECT_TRUE(RunUntilPlaying());
        Frames(30);
        engine::AudioMixer::Shared().ClearPlayed();
    }
    // Acceleration and the random source are shared by the whole program, so they must be reset
    // here or they would leak into the next test.
    ~HandBellRun()
    {
        engine::Input::InjectAcceleration(std::nullopt);
        engine::Random::Replace(nullptr);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }
    // Uses at(), so a note without a bell throws instead of reading past the list.
    HandBellBell& Bell(SoundType note) const { return *player->_bells.at(static_cast<std::size_t>(note)); }
    static int Pose(const HandBellBell& bell) { return bell.GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    static int Rings(SoundType note) { return PlayedCount(std::string("bell_") + NOTES[static_cast<int>(note)]); }
    static int AllRings()
    {
        int rings = 0;
        for (int i = 0; i < 6; ++i)
            rings += Rings(static_cast<SoundType>(i));
        return rings;
    }
    // The key is down for exactly one frame. Its release is injected after that frame, and running
    // further frames is left to the caller.
    void PressShakeKey()
    {
        engine::Input::InjectKey(HandBellShaker::SHAKE_KEY, true);
        app.Frame();
        engine::Input::InjectKey(HandBellShaker::SHAKE_KEY, false);
    }
    std::string MofliSequence() const { return mofli->GetComponent<SequencialObjectController>()->seqObjName; }
    void TapMofli() { Tap(mofli->GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f)); }
    // A finger drags the bell along `path`, `step` units a frame, and lets go at the end.
    void Drag(HandBellBell& bell, const std::vector<glm::vec3>& path, float step)
    {
        glm::vec3 at = bell.GetTransform().Position();
        Touch(1, engine::TouchAction::Down, at);
        for (const glm::vec3& to : path)
            while (glm::distance(at, to) > 1e-4f)
            {
                const glm::vec3 d = to - at;
                // The last step of a leg lands exactly on its end point, so the loop cannot
                // overshoot and circle around it. The step must be above 0, or the loop would
                // never finish.
                at = glm::length(d) <= step ? to : at + glm::normalize(d) * step;
                Touch(1, engine::TouchAction::Move, at);
            }
        Touch(1, engine::TouchAction::Up, at);
    }
};

} // namespace

TEST(HandBellScene, SixBellsTheShakerTheSongsAndTheMofliAreAuthored)
{
    engine::CaptureLog log;
    HandBellRun run;
    ASSERT_NE(run.player, nullptr);
    ASSERT_NE(run.shaker, nullptr);
    ASSERT_NE(run.mofli, nullptr);
    ASSERT_EQ(run.player->_bells.size(), 6u);
    ASSERT_EQ(run.shaker->_bells.size(), 6u);
    const char* const names[] = {"Bell_C", "Bell_D", "Bell_E", "Bell_F", "Bell_G", "Bell_A"};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(names[i]);
        HandBellBell& bell = run.Bell(static_cast<SoundType>(i));
        EXPECT_EQ(bell.GetGameObject().Name(), names[i]);
        // Player and shaker keep separate lists, and both must hold the same bells in the same
        // order.
        EXPECT_EQ(run.shaker->_bells[static_cast<std::size_t>(i)].Get(), &bell);
        ASSERT_TRUE(bell._singleClip);
        EXPECT_NE(bell.GetCollider2D(), nullptr);
        EXPECT_NE(bell.TouchElement(), nullptr);
        EXPECT_NE(bell.GetComponent<VyxDragable>(), nullptr);
        const engine::Rigidbody2D* body = bell.GetRigidbody2D();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_EQ(body->GravityScale(), 0.0f);
        ASSERT_TRUE(bell._animator);
        ASSERT_TRUE(bell._animator->controller);
        // Stays false when layer 0 has no state of that name. Neither the state nor its clip may
        // loop: a swing has to end by itself for the bell to return to its still pose.
        bool playState = false;
        for (const engine::AnimatorState& state : bell._animator->controller->layers.at(0).states)
            if (state.name == bell._playStateName)
                playState = state.clip && !state.loop && !state.clip->loop;
        EXPECT_TRUE(playState) << "a non-looping state " << bell._playStateName;
        const auto* poses = bell.GetComponent<ActiveObjectSelector>();
        ASSERT_NE(poses, nullptr);
        EXPECT_EQ(poses->objArray.size(), 2u);
        EXPECT_EQ(HandBellRun::Pose(bell), HandBellBell::POSE_STILL);
    }
    EXPECT_EQ(run.shaker->_velocityThreshold, 2.5f);
    EXPECT_EQ(run.shaker->_shakeClips.size(), 2u);
    ASSERT_EQ(run.player->_songs.size(), 3u);
    for (const HandBellSong& song : run.player->_songs)
    {
        EXPECT_FALSE(song.Name.empty());
        EXPECT_GT(song.Speed, 0.0f);
        EXPECT_GE(song.Sounds.size(), 5u);
    }
    EXPECT_EQ(run.player->CurState(), HandBellSongPlayer::SongPlayerState::Idle);
    EXPECT_EQ(run.MofliSequence(), HandBellMofli::SEQUENCE_DEF);
    ExpectNameAndColourButtonsAct(run, {"Bell_C", "Bell_D", "Bell_E", "Bell_F", "Bell_G", "Bell_A", "Mofli"});
    CardSceneRun::ExpectNoErrors(log);
}

TEST(HandBellScene, OnlyAFastSwingRingsAndOncePerStretchTravelled)
{
    HandBellRun run;
    HandBellBell& bell = run.Bell(SoundType::C);
    const glm::vec3 start = bell.GetTransform().Position();
    const std::vector<glm::vec3> path = {start + glm::vec3(0, -4, 0), start + glm::vec3(0, 4, 0), start};
    // 0.015 units a frame is 0.9 units a second, under the bell's speed threshold: 16 units and not a sound.
    run.Drag(bell, path, 0.015f);
    EXPECT_EQ(HandBellRun::Rings(SoundType::C), 0);
    // Shows that the slow drag really moved the bell, so the silence comes from its speed and not
    // from a touch that missed.
    EXPECT_GT(glm::distance(glm::vec2(bell.GetTransform().Position()), glm::vec2(start)), 0.0f);

    // 0.2 units a frame is 12 units a second: the 16 units ring it, never more than once per 2 units.
    run.Drag(bell, {bell.GetTransform().Position() + glm::vec3(0, -4, 0), start + glm::vec3(0, 4, 0), start}, 0.2f);
    const int rings = HandBellRun::Rings(SoundType::C);
    EXPECT_GE(rings, 3);
    // Sixteen units at one ring per 2 units give at most 8. The lower limit of 3 is deliberately
    // loose, and the D bell checks that the neighbours stay silent.
    EXPECT_LE(rings, 8);
    EXPECT_EQ(HandBellRun::Rings(SoundType::D), 0);
}

TEST(HandBellScene, ATapRingsOnReleaseOnlyWhenTheBellMovedUnderAHundredth)
{
    HandBellRun run;
    struct Case
    {
        float moved;
        int rings;
    };
    // The two middle cases sit on either side of 0.01: 0.0099 still counts as a tap and rings,
    // 0.0101 counts as a drag and does not.
    const Case cases[] = {{0.0f, 1}, {0.0099f, 1}, {0.0101f, 0}, {0.5f, 0}};
    HandBellBell& bell = run.Bell(SoundType::E);
    bell.GetComponent<VyxDragable>()->rate = 0.0f; // the finger no longer pulls it: the test moves it
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.moved);
        engine::AudioMixer::Shared().ClearPlayed();
        // Read again for each case, because the cases before have shifted the bell.
        const glm::vec3 at = bell.GetTransform().Position();
        run.Touch(1, engine::TouchAction::Down, at);
        EXPECT_EQ(HandBellRun::Rings(SoundType::E), 0) << "nothing rings on the press";
        bell.GetTransform().SetPosition(at + glm::vec3(c.moved, 0, 0));
        run.Touch(1, engine::TouchAction::Up, at);
        EXPECT_EQ(HandBellRun::Rings(SoundType::E), c.rings);
        EXPECT_EQ(HandBellRun::Pose(bell), c.rings ? HandBellBell::POSE_RINGING : HandBellBell::POSE_STILL);
        // A second outlasts the swing, so the next case starts with the bell in its still pose.
        run.Frames(60);
        EXPECT_EQ(HandBellRun::Pose(bell), HandBellBell::POSE_STILL) << "the ring's swing is over";
    }
}

TEST(HandBellScene, AShakeRingsAllBellsWithOneSoundUntilItEnds)
{
    HandBellRun run;
    engine::Input::InjectAcceleration(glm::vec3(0.0f, 2.4f, 0.0f));
    run.Frames(5);
    EXPECT_EQ(CardSceneRun::PlayedCount("shake_"), 0) << "under the scene's threshold";

    // The length of the vector is what counts: the square root of 2.25 + 4 is 2.5, though neither
    // axis reaches that alone. The comparison is strict, so this stays silent.
    engine::Input::InjectAcceleration(glm::vec3(1.5f, 2.0f, 0.0f)); // 2.5 g exactly does not count
    run.Frames(5);
    EXPECT_EQ(CardSceneRun::PlayedCount("shake_"), 0);

    engine::Input::InjectAcceleration(glm::vec3(0.0f, 3.0f, 0.0f));
    run.Frames(1);
    EXPECT_EQ(CardSceneRun::PlayedCount("shake_"), 1);
    EXPECT_EQ(HandBellRun::AllRings(), 0) << "the set's one sound, not six";
    for (int i = 0; i < 6; ++i)
    {
        const HandBellBell& bell = run.Bell(static_cast<SoundType>(i));
        EXPECT_TRUE(bell._isShaking);
        EXPECT_TRUE(bell.IsPlayingAnim());
        EXPECT_EQ(HandBellRun::Pose(bell), HandBellBell::POSE_RINGING);
        EXPECT_GE(bell._animator->speed, 1.0f);
        EXPECT_LE(bell._animator->speed, 2.0f);
    }
    // The acceleration is still 3 during these frames, so the condition for a shake holds
    // throughout and only the playing sound holds back a second one.
    run.Frames(30);
    EXPECT_EQ(CardSceneRun::PlayedCount("shake_"), 1) << "shakes during the sound are ignored";
    // Back to a length of 1, under the threshold; otherwise a new shake would begin as soon as the
    // sound ended.
    engine::Input::InjectAcceleration(glm::vec3(0.0f, -1.0f, 0.0f));
    int frames = 0;
    // The cap of 600 frames keeps a shake that never ends from hanging the test; the ASSERT after
    // the loop then reports it.
    while (run.shaker->_isPlaying && frames++ < 600)
    {
        run.Frames(1);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(HandBellRun::Pose(run.Bell(static_cast<SoundType>(i))), HandBellBell::POSE_RINGING);
    }
    ASSERT_FALSE(run.shaker->_isPlaying);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(run.Bell(static_cast<SoundType>(i))._isShaking);
    // Each bell finishes the swing it is in, then stands still.
    for (int frame = 0; frame < 45; ++frame)
    {
        run.Frames(1);
        for (int i = 0; i < 6; ++i)
        {
            const HandBellBell& bell = run.Bell(static_cast<SoundType>(i));
            // The bells swing at different speeds and may stop in different frames, so the ringing
            // pose is only demanded of those still swinging.
            if (bell.IsPlayingAnim())
            {
                EXPECT_EQ(HandBellRun::Pose(bell), HandBellBell::POSE_RINGING);
            }
        }
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(HandBellRun::Pose(run.Bell(static_cast<SoundType>(i))), HandBellBell::POSE_STILL);

    // The developer key shakes the set too.
    run.PressShakeKey();
    // One from the device shake above and one from the key.
    EXPECT_EQ(CardSceneRun::PlayedCount("shake_"), 2);
    EXPECT_TRUE(run.shaker->_isPlaying);
}

TEST(HandBellScene, TheLastShakeClipIsNeverDrawnUnlessItIsTheOnlyOne)
{
    HandBellRun run;
    // A value this close to 1 picks the last entry a draw allows. With two clips that is still the
    // first one, shake_all, so the last clip is outside the range.
    Script({0.999});
    for (int shake = 0; shake < 3; ++shake)
    {
        run.PressShakeKey();
        // Each sound must finish before the next press, since a shake during it is ignored and the
        // count would fall short of 3.
        for (int frame = 0; frame < 600 && run.shaker->_isPlaying; ++frame)
            run.Frames(1);
    }
    EXPECT_EQ(CardSceneRun::PlayedCount("shake_all"), 3);
    EXPECT_EQ(CardSceneRun::PlayedCount("shake_jingle"), 0);

    // With a single clip the exception applies: shake_jingle, never drawn above, is now played.
    run.shaker->_shakeClips = {run.shaker->_shakeClips.back()};
    run.PressShakeKey();
    EXPECT_EQ(CardSceneRun::PlayedCount("shake_jingle"), 1);
}

namespace
{

HandBellSong Song(float speed, std::vector<std::pair<SoundType, float>> notes)
{
    HandBellSong song;
    song.Name = "test";
    song.Speed = speed;
    // The pairs give the note first and its length second, while HandBellSound takes the length
    // first.
    for (const auto& [type, length] : notes)
        song.Sounds.push_back(HandBellSound{length, type});
    return song;
}

// The frame (counted from the first call) at which each bell rang, in order.
struct RingLog
{
    std::vector<std::pair<SoundType, int>> rings;
    int frame = 0;
    // How many rings of each note are already in the log; the mixer must not be cleared between
    // calls, or new rings would go unnoticed.
    int counted[6] = {};

    // Must be called once after each frame, as it counts frames by its own calls. Rings found in
    // the same call are logged in note order. The counter moves on at the end, so afterwards it is
    // one past the frame just logged.
    void Take()
    {
        for (int i = 0; i < 6; ++i)
        {
            const int now = HandBellRun::Rings(static_cast<SoundType>(i));
            for (; counted[i] < now; ++counted[i])
                rings.emplace_back(static_cast<SoundType>(i), frame);
        }
        ++frame;
    }
};

} // namespace

TEST(HandBellScene, ASongsNotesLastTheirLengthAtItsSpeedAndTheLastOneRingsOut)
{
    HandBellRun run;
    // 1, 0.5 and 1 beats at twice the speed: 30, 15 and 30 frames.
    const HandBellSong song = Song(2.0f, {{SoundType::C, 1.0f}, {SoundType::E, 0.5f}, {SoundType::G, 1.0f}});
    // All three entries are the same song, so the draw cannot affect the result.
    run.player->_songs = {song, song, song};
    RingLog log; // frame 0 is the press
    const glm::vec3 mofli = run.mofli->GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f);
    // Press and release are sent separately instead of through TapMofli, so that the log is taken
    // after each and no ring is put in the wrong frame.
    run.Touch(1, engine::TouchAction::Down, mofli);
    log.Take();
    run.Touch(1, engine::TouchAction::Up, mofli);
    log.Take();
    EXPECT_EQ(run.MofliSequence(), HandBellMofli::SEQUENCE_PLAY);
    EXPECT_EQ(run.player->CurState(), HandBellSongPlayer::SongPlayerState::Play);
    int defAt = -1;
    // The song lasts 30 + 15 + 30 = 75 frames, so 120 are enough to see its end.
    for (int frame = 0; frame < 120; ++frame)
    {
        run.Frames(1);
        log.Take();
        // Keeps only the first return to rest. Take has already moved the counter on, hence the
        // minus 1.
        if (defAt < 0 && run.MofliSequence() == HandBellMofli::SEQUENCE_DEF)
            defAt = log.frame - 1;
    }
    // Asserted because the lines below index the three entries.
    ASSERT_EQ(log.rings.size(), 3u);
    EXPECT_EQ(log.rings[0].first, SoundType::C);
    EXPECT_EQ(log.rings[1].first, SoundType::E);
    EXPECT_EQ(log.rings[2].first, SoundType::G);
    EXPECT_NEAR(log.rings[1].second - log.rings[0].second, 30, 1);
    EXPECT_NEAR(log.rings[2].second - log.rings[1].second, 15, 1);
    ASSERT_GE(defAt, 0) << "the Mofli goes back to rest";
    EXPECT_NEAR(defAt - log.rings[2].second, 30, 1) << "after the last note's whole length";
    EXPECT_EQ(run.player->CurState(), HandBellSongPlayer::SongPlayerState::Idle);
}

TEST(HandBellScene, ATapDuringASongStartsTheDrawnSongInItsPlace)
{
    HandBellRun run;
    // At speed 1 the first song holds its C for 10 seconds, or 600 frames, so the second tap
    // surely falls within it. At speed 4 a beat lasts 15 frames.
    run.player->_songs = {Song(1.0f, {{SoundType::C, 10.0f}, {SoundType::D, 1.0f}}),
                          Song(4.0f, {{SoundType::E, 1.0f}, {SoundType::G, 1.0f}}), Song(4.0f, {{SoundType::A, 1.0f}})};
    // A draw scales to the three songs: 0.5 times 3 is 1.5, which gives song 1. Set after the run
    // is built, as its constructor installs a script of its own.
    Script({0.0, 0.5}); // the first tap draws song 0, the second song 1
    run.TapMofli();
    EXPECT_EQ(HandBellRun::Rings(SoundType::C), 1);
    run.Frames(20);
    run.TapMofli();
    EXPECT_EQ(HandBellRun::Rings(SoundType::E), 1);
    // One frame more than the 15 of the E, so the G has just begun; the next 16 take the song past
    // its end.
    run.Frames(16);
    EXPECT_EQ(HandBellRun::Rings(SoundType::G), 1);
    EXPECT_EQ(run.MofliSequence(), HandBellMofli::SEQUENCE_PLAY);
    run.Frames(16);
    EXPECT_EQ(run.MofliSequence(), HandBellMofli::SEQUENCE_DEF);
    EXPECT_EQ(run.player->CurState(), HandBellSongPlayer::SongPlayerState::Idle);
    // Had the first song kept running behind the second, its D would have rung 600 frames after
    // the first tap. The unchanged counts show that it was dropped, not paused.
    run.Frames(660); // past where the first song's second note would have come
    EXPECT_EQ(HandBellRun::Rings(SoundType::C), 1);
    EXPECT_EQ(HandBellRun::Rings(SoundType::D), 0);
    EXPECT_EQ(HandBellRun::Rings(SoundType::A), 0);
}
