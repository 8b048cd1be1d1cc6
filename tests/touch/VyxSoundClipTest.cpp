/*
 * Checks how a press plays a clip from a list: in single mode on one managed channel whose handle
 * is kept, otherwise as layered one-shots without a handle. The general variant takes its clips
 * from the audio manager instead of from itself.
 */
#include "touch/vyx/VyxSoundClip.h"

#include "VyxSoundFixture.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "touch/vyx/VyxSoundGeneral.h"

#include <vector>

using VyxSoundClipTest = VyxSoundFixture;

TEST_F(VyxSoundClipTest, SingleLoopReplacesItsSoundOnTheSameChannelAndReleaseStopsIt)
{
    VyxSoundClip& sound = Touchable("toy").AddComponent<VyxSoundClip>();
    sound.clips = {MakeClip("a"), MakeClip("b")};
    sound.isSingle = sound.isLoop = true;
    // Over two clips, 0.1 gives index 0 and 0.9 gives index 1, so the presses play "a" and then
    // "b".
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.1, 0.9}));
    Press();
    ASSERT_TRUE(sound.handle);
    const AudioHandle first = *sound.handle;
    EXPECT_EQ(Channel(first).ClipName(), "a");
    EXPECT_TRUE(Channel(first).audioSource->loop);
    Release();
    EXPECT_TRUE(manager->IsPlayingSE(first)) << "kept without releaseToStop";

    Press();
    EXPECT_EQ(sound.handle->Id, first.Id);
    EXPECT_EQ(Channel(first).ClipName(), "b");
    EXPECT_EQ(sound.curClip, sound.clips[1]);
    EXPECT_EQ(PlayingChannels(), 1) << "replaced, not layered";

    // Set while the sound plays, which works because the flag is read at the release.
    sound.releaseToStop = true;
    Release();
    EXPECT_FALSE(manager->IsPlayingSE(first));
}

TEST_F(VyxSoundClipTest, WithoutSingleEachPressLayersAOneShot)
{
    VyxSoundClip& sound = Touchable("toy").AddComponent<VyxSoundClip>();
    sound.clips = {MakeClip("a")};
    Tap();
    Tap();
    EXPECT_EQ(OneShots(), 2u);
    EXPECT_FALSE(sound.handle);
    EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(VyxSoundClipTest, AnEmptyListReachesTheManagerAsNoClip)
{
    VyxSoundClip& sound = Touchable("toy").AddComponent<VyxSoundClip>();
    sound.isSingle = true;
    engine::CaptureLog log;
    Tap();
    // The component passes a null clip on, and the warning comes from the manager. Single mode
    // still works once a clip is added.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Clip is null"));
    EXPECT_EQ(PlayingChannels(), 0);
    sound.clips = {MakeClip("a")};
    Press();
    EXPECT_TRUE(manager->IsPlayingSE(sound.handle));
}

TEST_F(VyxSoundClipTest, TheGeneralSoundPlaysOneOfTheAuthoredClips)
{
    Touchable("toy").AddComponent<VyxSoundGeneral>();
    manager->generalSE = {MakeClip("pop")};
    Tap();
    EXPECT_EQ(OneShots(), 1u);
}
