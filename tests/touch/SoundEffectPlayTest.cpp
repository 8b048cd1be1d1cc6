/*
 * Checks how a played clip reaches the audio manager in the component's two modes. Managed play
 * keeps one channel handle and puts each new clip on it, while unmanaged play adds a one-shot per
 * call and leaves the handle empty. With no clips a call just logs a warning, and the same
 * component plays once clips are set.
 */
#include "touch/motion/SoundEffectPlay.h"

#include "VyxSoundFixture.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

#include <vector>

using SoundEffectPlayTest = VyxSoundFixture;

TEST_F(SoundEffectPlayTest, ManagedPageSoundsReplaceEachOtherOnOneChannel)
{
    auto& sound = engine::GameObject::Create("pages").AddComponent<SoundEffectPlay>();
    sound.clips = {MakeClip("flip"), MakeClip("flop")};
    sound.isManaged = true;
    // Of two clips the draw 0.9 picks index 1 (0.9 * 2 = 1.8) and 0.1 picks index 0, so the two
    // plays are sure to differ.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.9, 0.1}));
    sound.PlayClip();
    ASSERT_TRUE(sound.handle);
    const AudioHandle first = *sound.handle;
    EXPECT_EQ(Channel(first).ClipName(), "flop");
    sound.PlayClip();
    EXPECT_EQ(sound.handle->Id, first.Id);
    EXPECT_EQ(Channel(first).ClipName(), "flip");
    EXPECT_EQ(PlayingChannels(), 1);
    EXPECT_EQ(OneShots(), 0u);
}

TEST_F(SoundEffectPlayTest, UnmanagedSoundsLayerAsOneShots)
{
    auto& sound = engine::GameObject::Create("pages").AddComponent<SoundEffectPlay>();
    sound.clips = {MakeClip("flip")};
    sound.PlayClip();
    sound.PlayClip();
    EXPECT_EQ(OneShots(), 2u);
    EXPECT_FALSE(sound.handle);
}

TEST_F(SoundEffectPlayTest, NoClipsLogsAndPlaysNothing)
{
    auto& sound = engine::GameObject::Create("pages").AddComponent<SoundEffectPlay>();
    sound.isManaged = true;
    engine::CaptureLog log;
    sound.PlayClip();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("SoundEffectPlay: no clips on pages"));
    EXPECT_EQ(PlayingChannels(), 0);
    sound.clips = {MakeClip("flip")};
    sound.PlayClip();
    EXPECT_TRUE(manager->IsPlayingSE(sound.handle));
}
