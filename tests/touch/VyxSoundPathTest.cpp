/*
 * Checks how a randomly chosen name becomes a resource path in a language folder or the general
 * one. No such clips exist here, so the manager's warning reveals the path that was asked for.
 */
#include "touch/vyx/VyxSoundPath.h"

#include "VyxSoundFixture.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

#include <vector>

using VyxSoundPathTest = VyxSoundFixture;

TEST_F(VyxSoundPathTest, PlaysARandomNameFromTheLanguageFolderWhenLocalised)
{
    VyxSoundPath& sound = Touchable("toy").AddComponent<VyxSoundPath>();
    sound.paths = {"pop", "boing"};
    AudioManager::SetLanguageSource([] { return 2; });
    // Over two names, 0.9 gives index 1, "boing", and 0.1 gives index 0, "pop".
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.9, 0.1}));
    engine::CaptureLog log;
    sound.localize = true;
    Tap();
    EXPECT_EQ(sound.curPath, "boing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SE/English/boing"));
    sound.localize = false;
    sound.isSingle = true;
    Tap();
    EXPECT_EQ(sound.curPath, "pop");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SE/_General/pop"));
    EXPECT_TRUE(sound.handle) << "single mode keeps the managed handle";
}

TEST_F(VyxSoundPathTest, AnEmptyListPlaysNothing)
{
    VyxSoundPath& sound = Touchable("toy").AddComponent<VyxSoundPath>();
    sound.isSingle = true;
    engine::CaptureLog log;
    Tap();
    EXPECT_FALSE(sound.handle);
    // An empty log shows that the press ends before the manager is asked for anything.
    EXPECT_TRUE(log.records.empty());
}
