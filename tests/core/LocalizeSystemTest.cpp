/*
 * Checks that one language setting drives the localised parts of a scene: it is taken from the
 * settings file or the device locale when a LocalizeSystem wakes, written back on a change, and
 * passed on to texts, clips, sprites, flag objects, the font face and AudioManager. The fixture
 * writes its own assets to a temporary folder, and MakeSystem builds the system, so a locale or
 * stored setting must be in place before that call. Mounted sources, the asset cache, the device,
 * the data folder and the save manager are process-wide, so SetUp replaces them and TearDown
 * undoes that before the folder is deleted. Components are added to inactive objects, filled in
 * and then activated, so they wake with their data set.
 */
#include "core/localize/LocalizeSystem.h"

#include "core/audio/AudioManager.h"
#include "core/localize/LocalizableAudio.h"
#include "core/localize/LocalizableImage.h"
#include "core/localize/LocalizableSelectObject.h"
#include "core/localize/LocalizableText.h"
#include "core/localize/LocalizableTextObject.h"
#include "core/localize/LocalizableUIText.h"
#include "core/save/SaveData.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ImageFile.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

using Language = LocalizeSystem::Language;

// These double as folder names and must equal what LanguageName returns, because the switch test
// builds its expected paths from that. Unknown has no folder here, which is why its clip and
// sprites are expected to be null.
const char* const LANGUAGES[] = {"Japanese", "English", "Chinese"};

// Per-language clips and sheets under "Loc/", written for the test and mounted before the built-in assets.
class LocalizeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string; the finished name is then copied to root.
        std::string pattern = (std::filesystem::temp_directory_path() / "zimbrel-localize-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const char* language : LANGUAGES)
        {
            // The folders come first because an ofstream does not create missing parent
            // directories.
            std::filesystem::create_directories(root + "/Loc/Sounds/" + language);
            std::filesystem::create_directories(root + "/Loc/Images/" + language);
            // The clip has the same content for each language, so tests can tell the clips apart
            // by object identity but not by what they hold.
            Write("Loc/Sounds/" + std::string(language) + "/hello.clip.json",
                  R"({"parts":[{"type":"tone","pitch":"C5","duration":0.05}]})");
            std::string png, error;
            ASSERT_TRUE(engine::ImageFile::EncodePng(engine::Texture(8, 4, engine::Color::White()), png, error));
            Write("Loc/Images/" + std::string(language) + "/faces.png", png);
            // The 8 by 4 texture is cut into two 4 by 4 sprites. face_1 is listed before face_0,
            // so a lookup by position instead of by name would return the wrong one.
            Write("Loc/Images/" + std::string(language) + "/faces.sheet.json",
                  R"({"texture":"Loc/Images/)" + std::string(language) +
                      R"(/faces","sprites":[{"name":"face_1","rect":[4,0,4,4]},{"name":"face_0","rect":[0,0,4,4]}]})");
        }
        // Kept as a member because TearDown has to unmount this same source object.
        source = std::make_shared<engine::DirectorySource>(root);
        engine::AssetFiles::Mount(source);
        // Drops assets cached by earlier tests, so that later loads look in the newly mounted
        // folder.
        engine::AssetStore::Clear();

        // The raw pointer is taken before ownership moves to DeviceServices. It stays usable until
        // another device is installed, which TearDown does with null.
        auto fake = std::make_unique<engine::FakeDevice>();
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
        // The data folder lies under root, so the settings file goes away with the other test
        // files.
        engine::AppPaths::OverrideDataDir(root + "/data");
        // A manager left from an earlier test would still hold that test's settings; after this
        // the next Instance() call starts anew in the folder set above.
        SaveDataManager::DiscardInstance();
    }
    void TearDown() override
    {
        SaveDataManager::DiscardInstance();
        engine::AppPaths::OverrideDataDir("");
        engine::DeviceServices::Install(nullptr);
        engine::AssetFiles::Unmount(*source);
        engine::AssetStore::Clear();
        // The error_code overload keeps a failed deletion from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Binary mode keeps PNG bytes from being changed by newline translation. The stream is a
    // temporary, so the file is closed and complete when the call returns.
    void Write(const std::string& path, const std::string& bytes) const
    {
        std::ofstream(root + "/" + path, std::ios::binary) << bytes;
    }
    // Adds the component while its object is inactive, because waking is when it picks a language
    // and refreshes; the resource folder and text table must be set by then. The object belongs to
    // the scene, so the returned reference is good until that object is destroyed.
    LocalizeSystem& MakeSystem()
    {
        engine::GameObject& object = engine::GameObject::Create("LocalizeSystem");
        object.SetActive(false);
        auto& system = object.AddComponent<LocalizeSystem>();
        system.resourceDirPath = "Loc";
        system.textObject = table;
        object.SetActive(true);
        return system;
    }
    // Decodes the settings file itself instead of asking SaveDataManager, so a change that stayed
    // in memory and never reached the disk would fail the test.
    Language StoredLanguage() const
    {
        return static_cast<Language>(SaveData::Load(SaveDataManager::Instance().FilePath(),
                                                    SaveDataManager::EncryptKey(), SaveDataManager::EncryptIV())
                                         .langageSetting);
    }

    // Built before SetUp runs and destroyed after TearDown, so there is an application for the
    // whole of each test.
    engine::Application app;
    std::string root;
    std::shared_ptr<engine::DirectorySource> source;
    engine::FakeDevice* device = nullptr;
    // The second "greeting" entry shows that the first match wins: English must give "Hello", not
    // "shadowed". "partial" has no Chinese text and serves the missing-translation cases.
    std::shared_ptr<LocalizableTextObject> table = std::make_shared<LocalizableTextObject>(LocalizableTextObject{
        "Test",
        {{"greeting", {{Language::Japanese, "こんにちは"}, {Language::English, "Hello"}, {Language::Chinese, "你好"}}},
         {"partial", {{Language::Japanese, "はい"}, {Language::English, "Yes"}}},
         {"greeting", {{Language::English, "shadowed"}}}}});
};

// The static functions must have an answer before a system exists: -1 for the ID, no text, and a
// resource path returned without a folder in front.
TEST_F(LocalizeFixture, NothingLivesMeansUnknownNoTextsAndSettingDoesNothing)
{
    EXPECT_EQ(LocalizeSystem::CurrentLanguage(), Language::Unknown);
    EXPECT_EQ(LocalizeSystem::GetLanguageID(), -1);
    EXPECT_FALSE(LocalizeSystem::GetLocalizeText("greeting").has_value());
    LocalizeSystem::ChangeCurrentLanguage(Language::Chinese);
    // A language change without a system must not write a settings file either.
    EXPECT_FALSE(std::filesystem::exists(root + "/data/config"));
    EXPECT_EQ(LocalizeSystem::BuildResourcePath("Sounds/English/a", ""), "Sounds/English/a");
}

struct SystemLanguageCase
{
    // Given to the fake device as it stands, with or without an encoding suffix such as ".UTF-8".
    const char* locale;
    Language expected;
};

class SystemLanguage : public LocalizeFixture, public ::testing::WithParamInterface<SystemLanguageCase>
{
};

// The data folder starts empty, so there is no stored language and the locale decides. It has to
// be set before MakeSystem, since the choice is made during activation.
TEST_P(SystemLanguage, FirstRunTakesDeviceLanguageAndStoresIt)
{
    device->locale = GetParam().locale;
    LocalizeSystem& system = MakeSystem();
    EXPECT_EQ(system.currentLanguage, GetParam().expected);
    EXPECT_EQ(StoredLanguage(), GetParam().expected);
}

// The three zh locales give Chinese whatever their region, and German stands for a language
// without its own texts, which falls back to English.
INSTANTIATE_TEST_SUITE_P(Locales, SystemLanguage,
                         ::testing::Values(SystemLanguageCase{"ja_JP.UTF-8", Language::Japanese},
                                           SystemLanguageCase{"zh_CN.UTF-8", Language::Chinese},
                                           SystemLanguageCase{"zh_TW.UTF-8", Language::Chinese},
                                           SystemLanguageCase{"zh_HK", Language::Chinese},
                                           SystemLanguageCase{"de_DE.UTF-8", Language::English},
                                           SystemLanguageCase{"en_GB.UTF-8", Language::English}));

TEST_F(LocalizeFixture, CreationTakesStoredLanguageAndAudioManagerFollows)
{
    SaveDataManager::Instance().SetLanguageSetting(Language::Chinese);
    // Throws away the manager that holds the new value in memory, so the system can only learn
    // Chinese from the file.
    SaveDataManager::DiscardInstance();
    MakeSystem();
    EXPECT_EQ(LocalizeSystem::CurrentLanguage(), Language::Chinese);
    // The two numberings differ by one: Chinese is 2 as a language ID and 3 for AudioManager. With
    // no system they are -1 and 0, so code must not pass one where the other is expected.
    EXPECT_EQ(LocalizeSystem::GetLanguageID(), 2);
    EXPECT_EQ(AudioManager::CurrentLanguage(), 3);
    LocalizeSystem::ChangeCurrentLanguage(Language::Japanese);
    EXPECT_EQ(AudioManager::CurrentLanguage(), 1);
}

TEST_F(LocalizeFixture, TextLookupTakesFirstEntryAndNeverFallsBack)
{
    MakeSystem();
    EXPECT_EQ(LocalizeSystem::GetLocalizeText("greeting", Language::English), "Hello");
    EXPECT_EQ(LocalizeSystem::GetLocalizeText("greeting", Language::Chinese), "你好");
    // A missing translation gives an empty optional instead of the Japanese or English text, so
    // the caller decides what to show.
    EXPECT_FALSE(LocalizeSystem::GetLocalizeText("partial", Language::Chinese).has_value());
    EXPECT_FALSE(LocalizeSystem::GetLocalizeText("greeting", Language::Unknown).has_value());
    // Keys are case-sensitive: "Greeting" does not find "greeting".
    EXPECT_FALSE(LocalizeSystem::GetLocalizeText("Greeting", Language::English).has_value());
}

TEST_F(LocalizeFixture, ResourcePathUsesCustomFolderOrSystemFolder)
{
    MakeSystem();
    // An empty custom folder means the system's own "Loc", joined with a slash. "Own/" replaces it
    // and already ends in a slash, so the result has no double one.
    EXPECT_EQ(LocalizeSystem::BuildResourcePath("Sounds/English/a", ""), "Loc/Sounds/English/a");
    EXPECT_EQ(LocalizeSystem::BuildResourcePath("Sounds/English/a", "Own/"), "Own/Sounds/English/a");
    // A value outside the enum is named by its number, so a bad setting still gives a readable
    // name.
    EXPECT_EQ(LocalizeSystem::LanguageName(static_cast<Language>(7)), "7");
}

// Every localised component of a scene, refreshed by one switch.
struct LocalizedScene
{
    // The pointers in this struct do not own anything; the objects belong to the scene and must
    // outlive its use.
    LocalizableSelectObject* select = nullptr;
    engine::GameObject* jp = nullptr;
    engine::GameObject* en = nullptr;
    engine::GameObject* cn = nullptr;
    engine::Text* greeting = nullptr;
    engine::Text* partial = nullptr;
    LocalizableAudio* audio = nullptr;
    engine::SpriteRenderer* picture = nullptr;
    engine::Image* badge = nullptr; // a UI picture
};

// Builds the scene with its Japanese clip and sprites. Call it after MakeSystem, so that the
// components find a current language when they are activated.
LocalizedScene MakeScene()
{
    LocalizedScene scene;
    engine::GameObject& holder = engine::GameObject::Create("flags");
    scene.jp = &engine::GameObject::Create("JP", &holder.GetTransform());
    scene.en = &engine::GameObject::Create("EN", &holder.GetTransform());
    scene.cn = &engine::GameObject::Create("CN", &holder.GetTransform());
    // Deactivated before the component is added, so LocalizableSelectObject has its three targets
    // when it wakes. The children keep their own active flags, which ActiveSelf reads.
    holder.SetActive(false);
    scene.select = &holder.AddComponent<LocalizableSelectObject>();
    scene.select->objJP = scene.jp;
    scene.select->objEN = scene.en;
    scene.select->objCN = scene.cn;
    holder.SetActive(true);

    // Each key is paired with the address of a scene field, so the loop body can fill in that
    // field.
    for (auto [key, mesh] : {std::pair{"greeting", &scene.greeting}, std::pair{"partial", &scene.partial}})
    {
        engine::GameObject& text = engine::GameObject::Create(key);
        text.SetActive(false);
        *mesh = &text.AddComponent<engine::Text>();
        text.AddComponent<LocalizableText>().key = key;
        text.SetActive(true);
    }

    engine::GameObject& voice = engine::GameObject::Create("voice");
    voice.SetActive(false);
    scene.audio = &voice.AddComponent<LocalizableAudio>();
    // The component is given just the Japanese clip, so it has to find the other languages' clips
    // starting from this one.
    scene.audio->clip = engine::AssetStore::Load<engine::AudioClip>("Loc/Sounds/Japanese/hello");
    voice.SetActive(true);

    engine::GameObject& face = engine::GameObject::Create("face");
    face.SetActive(false);
    scene.picture = &face.AddComponent<engine::SpriteRenderer>();
    // face_0 here and face_1 on the badge sit at different places in the sheet, so together they
    // show that the sprite name survives a switch. The same LocalizableImage also serves both a
    // SpriteRenderer and a UI Image.
    scene.picture->sprite = engine::AssetStore::Load<engine::Sprite>("Loc/Images/Japanese/faces/face_0");
    face.AddComponent<LocalizableImage>();
    face.SetActive(true);

    engine::GameObject& badge = engine::GameObject::Create("badge");
    badge.SetActive(false);
    scene.badge = &badge.AddComponent<engine::Image>();
    scene.badge->sprite = engine::AssetStore::Load<engine::Sprite>("Loc/Images/Japanese/faces/face_1");
    badge.AddComponent<LocalizableImage>();
    badge.SetActive(true);
    return scene;
}

struct SwitchCase
{
    Language language;
    bool found; // the clip and picture of the language's folders; else none
    // An empty string means the language has no text for the key, and the component is expected to
    // blank its Text.
    const char* greeting;
    const char* partial;
    // Which flag object is active after the switch; Unknown leaves the three of them off.
    bool jp, en, cn;
};

class LanguageSwitch : public LocalizeFixture, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P(LanguageSwitch, WritesFileThenRefreshesEveryTextClipAndPicture)
{
    device->locale = "ja_JP.UTF-8";
    MakeSystem();
    LocalizedScene scene = MakeScene();
    // Confirms the Japanese starting state, without which the checks after the switch could pass
    // although nothing had changed.
    ASSERT_TRUE(scene.cn->ActiveSelf() == false && scene.jp->ActiveSelf());
    ASSERT_EQ(scene.greeting->text, "こんにちは");

    const SwitchCase& c = GetParam();
    LocalizeSystem::ChangeCurrentLanguage(c.language);
    EXPECT_EQ(StoredLanguage(), c.language);
    EXPECT_EQ(scene.jp->ActiveSelf(), c.jp);
    EXPECT_EQ(scene.en->ActiveSelf(), c.en);
    EXPECT_EQ(scene.cn->ActiveSelf(), c.cn);
    EXPECT_EQ(scene.greeting->text, c.greeting);
    EXPECT_EQ(scene.partial->text, c.partial);
    // Chinese has its own font face; the other languages, Unknown included, use the Japanese one.
    EXPECT_EQ(engine::TextRasterizer::FontFace(), c.language == Language::Chinese
                                                      ? engine::TextRasterizer::SIMPLIFIED_CHINESE_FACE
                                                      : engine::TextRasterizer::JAPANESE_FACE);
    const std::string name = LocalizeSystem::LanguageName(c.language);
    if (c.found)
    {
        // Comparing pointers works because the store hands out the same object for a path that is
        // still loaded. Content would not do, as the clips are alike in each language.
        EXPECT_EQ(scene.audio->clip, engine::AssetStore::Load<engine::AudioClip>("Loc/Sounds/" + name + "/hello"));
        ASSERT_NE(scene.picture->sprite, nullptr);
        // The name is the same in each language's sheet, so it shows only that the right sprite
        // was picked; the pointer comparison after it shows that it came from the right folder.
        EXPECT_EQ(scene.picture->sprite->name, "face_0");
        EXPECT_EQ(scene.picture->sprite,
                  engine::AssetStore::Load<engine::Sprite>("Loc/Images/" + name + "/faces/face_0"));
        EXPECT_EQ(scene.badge->sprite,
                  engine::AssetStore::Load<engine::Sprite>("Loc/Images/" + name + "/faces/face_1"));
    }
    else
    {
        // A language without resources clears the references instead of leaving the previous
        // language's clip and pictures in place.
        EXPECT_EQ(scene.audio->clip, nullptr);
        EXPECT_EQ(scene.picture->sprite, nullptr);
        EXPECT_EQ(scene.badge->sprite, nullptr);
    }

    // Back to Japanese: the clip and picture return even after a language that had none.
    LocalizeSystem::ChangeCurrentLanguage(Language::Japanese);
    EXPECT_EQ(engine::TextRasterizer::FontFace(), engine::TextRasterizer::JAPANESE_FACE);
    EXPECT_EQ(scene.audio->clip, engine::AssetStore::Load<engine::AudioClip>("Loc/Sounds/Japanese/hello"));
    EXPECT_EQ(scene.picture->sprite, engine::AssetStore::Load<engine::Sprite>("Loc/Images/Japanese/faces/face_0"));
    EXPECT_EQ(scene.badge->sprite, engine::AssetStore::Load<engine::Sprite>("Loc/Images/Japanese/faces/face_1"));
}

// Chinese has no "partial" entry, so that text becomes empty and does not stay "はい". The lambda
// names each instance after its language, which makes a failing one easy to spot.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageSwitch,
                         ::testing::Values(SwitchCase{Language::Japanese, true, "こんにちは", "はい", true, false,
                                                      false},
                                           SwitchCase{Language::English, true, "Hello", "Yes", false, true, false},
                                           SwitchCase{Language::Chinese, true, "你好", "", false, false, true},
                                           SwitchCase{Language::Unknown, false, "", "", false, false, false}),
                         [](const auto& param) { return LocalizeSystem::LanguageName(param.param.language); });

TEST_F(LocalizeFixture, ComponentEnabledLaterShowsCurrentLanguage)
{
    MakeSystem();
    LocalizeSystem::ChangeCurrentLanguage(Language::English);
    engine::GameObject& text = engine::GameObject::Create("late");
    text.SetActive(false);
    auto& mesh = text.AddComponent<engine::Text>();
    auto& localizable = text.AddComponent<LocalizableText>();
    localizable.key = "greeting";
    // The component is disabled before its object wakes, yet the text must still be set once at
    // creation.
    localizable.SetEnabled(false);
    text.SetActive(true);
    EXPECT_EQ(mesh.text, "Hello") << "refreshed at creation";
    LocalizeSystem::ChangeCurrentLanguage(Language::Japanese);
    // Writing the field directly skips the refresh that ChangeCurrentLanguage sends out. The
    // Chinese text can therefore only come from enabling the component on the next line.
    LocalizeSystem::Instanse()->currentLanguage = Language::Chinese;
    localizable.SetEnabled(true);
    EXPECT_EQ(mesh.text, "你好");
}

TEST_F(LocalizeFixture, DestroyedSystemIsForgotten)
{
    LocalizeSystem& system = MakeSystem();
    engine::Destroy(system.GetGameObject());
    // Destruction is completed by the frame, so the checks for a forgotten system come after it.
    app.Frame();
    EXPECT_EQ(LocalizeSystem::Instanse(), nullptr);
    EXPECT_EQ(LocalizeSystem::CurrentLanguage(), Language::Unknown);
    EXPECT_EQ(AudioManager::CurrentLanguage(), 0);
}

// On the fake device the Android text is preferred where it is filled in. English has none, so
// "Tap here" from textEN is shown; Japanese and Chinese show their Android variants.
TEST_F(LocalizeFixture, PlatformTextWinsUnlessEmptyAndUnknownLeavesText)
{
    device->locale = "ja_JP.UTF-8";
    MakeSystem();
    engine::GameObject& object = engine::GameObject::Create("label");
    object.SetActive(false);
    auto& mesh = object.AddComponent<engine::Text>();
    auto& label = object.AddComponent<LocalizableUIText>();
    label.textJP = "タップしてね";
    label.androidTextJP = "さわってね";
    label.textEN = "Tap here";
    label.textCN = "点这里";
    label.androidTextCN = "摸这里";
    object.SetActive(true);
    EXPECT_EQ(mesh.text, "さわってね");
    // The label was given no target, so it must have found the Text on its own object.
    EXPECT_EQ(label.baseText.Get(), &mesh);
    LocalizeSystem::ChangeCurrentLanguage(Language::English);
    EXPECT_EQ(mesh.text, "Tap here");
    LocalizeSystem::ChangeCurrentLanguage(Language::Chinese);
    EXPECT_EQ(mesh.text, "摸这里");
    LocalizeSystem::ChangeCurrentLanguage(Language::Unknown);
    // Unlike LocalizableText, which goes blank for Unknown, this component keeps the last text it
    // showed.
    EXPECT_EQ(mesh.text, "摸这里");
}

TEST_F(LocalizeFixture, AuthoredLocalizeSystemTemplateCarriesTheTextTable)
{
    std::string error;
    // The test's own folder holds just "Loc/", so this path is served by the built-in assets.
    auto prefab = engine::AssetStore::Load<engine::GameObject>("Templates/Localize/LocalizeSystem", error);
    ASSERT_NE(prefab, nullptr) << error;
    device->locale = "zh_CN.UTF-8";
    engine::Instantiate(*prefab);
    EXPECT_EQ(LocalizeSystem::CurrentLanguage(), Language::Chinese);
    // Without a language argument the lookup uses the current one, here Chinese from the locale
    // set before the instantiation.
    EXPECT_EQ(LocalizeSystem::GetLocalizeText("Yes"), "是");
}

TEST(LocalizeText, AuthoredTableGivesEveryKeyInAllThreeLanguages)
{
    std::string error;
    auto authored = engine::AssetStore::Load<LocalizableTextObject>("Data/LocalizeText", error);
    ASSERT_NE(authored, nullptr) << error;
    // An empty table would skip the loop below and pass without checking anything.
    ASSERT_FALSE(authored->DataArray.empty());
    for (const LocalizableTextObject::Data& data : authored->DataArray)
        for (Language language : {Language::Japanese, Language::English, Language::Chinese})
        {
            auto text = authored->GetLocalizeText(data.Key, language);
            ASSERT_TRUE(text.has_value()) << data.Key << " in " << LocalizeSystem::LanguageName(language);
            // An entry that exists but is empty counts as a missing translation too.
            EXPECT_FALSE(text->empty());
        }
}

} // namespace
