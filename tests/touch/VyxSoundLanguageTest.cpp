/*
 * Checks that a press picks its clip list by the current language and that the language is looked
 * up again on each press. SetClips fills the lists in the order Japanese, English, Chinese.
 */
#include "touch/vyx/VyxSoundLanguage.h"

#include "VyxSoundFixture.h"

#include "engine/object/GameObject.h"

#include <vector>

using VyxSoundLanguageTest = VyxSoundFixture;

TEST_F(VyxSoundLanguageTest, PlaysFromTheCurrentLanguagesList)
{
    VyxSoundLanguage& sound = Touchable("toy").AddComponent<VyxSoundLanguage>();
    sound.SetClips({MakeClip("jp")}, {MakeClip("en")}, {MakeClip("cn")});
    sound.isSingle = true;
    int language = 0;
    // Captured by reference, so that changing the variable in the loop changes the language for
    // the next tap.
    AudioManager::SetLanguageSource([&] { return language; });
    const std::vector<std::pair<int, std::string>> cases = {{0, "en"}, {1, "jp"}, {2, "en"}, {3, "cn"}};
    for (const auto& [lang, expected] : cases)
    {
        SCOPED_TRACE(lang);
        language = lang;
        Tap();
        ASSERT_TRUE(sound.handle);
        EXPECT_EQ(Channel(*sound.handle).ClipName(), expected);
        EXPECT_EQ(sound.curClip->name, expected);
        // The press also puts the chosen language's list into clips, replacing the one from the
        // previous tap.
        ASSERT_EQ(sound.clips.size(), 1u);
        EXPECT_EQ(sound.clips[0]->name, expected);
    }
    EXPECT_EQ(PlayingChannels(), 1);
}

TEST_F(VyxSoundLanguageTest, SetClipsReplacesAllThreeListsAndReleaseCanStop)
{
    VyxSoundLanguage& sound = Touchable("toy").AddComponent<VyxSoundLanguage>();
    sound.clipsEN = {MakeClip("old")};
    // No language source is set, and the English list is used: 0.9 over two clips gives index 1,
    // "new2".
    sound.SetClips({}, {MakeClip("new1"), MakeClip("new2")}, {});
    EXPECT_TRUE(sound.clipsJP.empty());
    EXPECT_TRUE(sound.clipsCN.empty());
    sound.isSingle = sound.releaseToStop = true;
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.9}));
    Press();
    EXPECT_EQ(Channel(*sound.handle).ClipName(), "new2");
    Release();
    EXPECT_FALSE(manager->IsPlayingSE(sound.handle));
}
