/*
 * Taps a title sprite and checks which language it shows, which voice it plays, how large its
 * collider is and whether the name button hides it. A test first chooses the language and, if it
 * needs sound, sets up audio; only then does MakeTitle create the title, which picks its base
 * language as it starts. Settings go to a temporary folder, and the language, the audio manager
 * and the hidden state are shared by the process, so the order of set-up and clean-up matters.
 */
#include "shell/toolbar/VyxContentTitleSprite.h"

#include "ShellTouchFixture.h"

#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveDataManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/Objects.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Log.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{
using Lang = VyxContentTitleSprite::Lang;
using Language = LocalizeSystem::Language;

// The sprite has a name to recognise it by and a size in pixels, but no texture. The tests expect
// 100 pixels to one world unit in the collider.
std::shared_ptr<engine::Sprite> Title(const std::string& name, float width, float height)
{
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->rect = {0.0f, 0.0f, width, height};
    return sprite;
}

// The settings live in a fresh data folder, so a language can be chosen for the run.
class VyxContentTitleSpriteTest : public ShellTouchFixture
{
protected:
    void SetUp() override
    {
        ShellTouchFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "zimbrel-title-XXXXXX").string();
        // mkdtemp writes the name it chose over the X characters in place, so the pattern holds
        // the real folder from here on.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::DeviceServices::Install(std::make_unique<engine::FakeDevice>());
        engine::AppPaths::OverrideDataDir(dir);
        SaveDataManager::DiscardInstance();
    }
    void TearDown() override
    {
        AudioManager::SetLanguageSource(nullptr);
        // The audio system was built on the fixture's application, so it goes before the base
        // class ends that application.
        audio.reset();
        ShellTouchFixture::TearDown();
        SaveDataManager::DiscardInstance();
        engine::AppPaths::OverrideDataDir("");
        engine::DeviceServices::Install(nullptr);
        std::error_code ec;
        // With an error code the removal reports failure without throwing, so a folder that cannot
        // be deleted does not fail the test.
        std::filesystem::remove_all(dir, ec);
    }

    // Call it before MakeTitle: a title already running has chosen its base language.
    static void UseLanguage(Language language)
    {
        engine::GameObject::Create("LocalizeSystem").AddComponent<LocalizeSystem>();
        LocalizeSystem::ChangeCurrentLanguage(language);
    }
    void UseAudio()
    {
        engine::AudioMixer::Shared().Reset();
        audio = std::make_unique<engine::AudioSystem>(*app);
        engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        // The frame lets the audio manager start before a title asks it for a voice.
        app->Frame();
    }

    // Looks the handle's id up among the effect channels. The text returned when none matches
    // makes a missing channel readable in the failure message.
    static std::string VoiceOn(const AudioHandle& handle)
    {
        for (const auto& channel : AudioManager::Instance()->seChannels)
            if (channel->Id == handle.Id)
                return channel->ClipName();
        return "no channel";
    }

    // The fields are filled before the object is switched on, so the title finds its sprites and
    // name when it starts.
    VyxContentTitleSprite& MakeTitle()
    {
        engine::GameObject& go = Piece("title");
        VyxContentTitleSprite& title = go.AddComponent<VyxContentTitleSprite>();
        title.cardTitle = "Piano";
        title.spriteJP = Title("jp", 200.0f, 50.0f);
        title.spriteEN = Title("en", 300.0f, 60.0f);
        title.spriteCN = Title("cn", 150.0f, 40.0f);
        go.SetActive(true);
        app->Frame();
        return title;
    }
    static std::string Shown(const VyxContentTitleSprite& title)
    {
        const auto& sprite = title.GetComponent<engine::SpriteRenderer>()->sprite;
        return sprite ? sprite->name : "none";
    }
    void Tap()
    {
        Touch(engine::TouchAction::Down);
        Touch(engine::TouchAction::Up);
    }

    std::string dir;
    std::unique_ptr<engine::AudioSystem> audio;
};
} // namespace

TEST_F(VyxContentTitleSpriteTest, APressSwitchesBetweenTheBaseLanguageAndOneOther)
{
    struct Case
    {
        Language language;
        std::vector<std::string> shown; // at start, then after each of three taps
    };
    // The other language is English, except when the base is English; then it is Japanese. An
    // unknown language behaves like Japanese. Chinese therefore goes cn, en, cn, en and never
    // passes through jp.
    const Case cases[] = {
        {Language::Japanese, {"jp", "en", "jp", "en"}},
        {Language::English, {"en", "jp", "en", "jp"}},
        {Language::Chinese, {"cn", "en", "cn", "en"}},
        {Language::Unknown, {"jp", "en", "jp", "en"}},
    };
    for (const Case& c : cases)
    {
        UseLanguage(c.language);
        VyxContentTitleSprite& title = MakeTitle();
        std::vector<std::string> shown{Shown(title)};
        for (int i = 0; i < 3; ++i)
        {
            Tap();
            shown.push_back(Shown(title));
        }
        EXPECT_EQ(shown, c.shown) << "without an audio manager too; language " << static_cast<int>(c.language);
        engine::Destroy(title.GetGameObject());
        engine::Destroy(*engine::FindGameObject("LocalizeSystem"));
        // Lets the destruction take effect before the next case, which would otherwise have two
        // titles under the same touch.
        app->Frame();
    }
}

TEST_F(VyxContentTitleSpriteTest, TheNewTitleIsSpokenOnItsOwnChannelAndTheColliderFitsIt)
{
    UseLanguage(Language::Chinese);
    UseAudio();
    VyxContentTitleSprite& title = MakeTitle();
    const auto* box = title.GetComponent<engine::BoxCollider2D>();
    // 150 x 40 pixels at 100 to the unit; the English title of 300 x 60 gives 3.0 x 0.6 after the
    // tap.
    EXPECT_EQ(box->Size(), glm::vec2(1.5f, 0.4f));
    engine::CaptureLog log;
    Tap();
    EXPECT_EQ(title.curLang, Lang::EN);
    EXPECT_EQ(box->Size(), glm::vec2(3.0f, 0.6f));
    ASSERT_TRUE(title.handle);
    // The voices lie only in the general folder, so a clip that loads proves the path is not localised.
    EXPECT_EQ(VoiceOn(*title.handle), "Piano_EN");
    // The number is copied because the next tap stores a new handle in the title. An equal id then
    // means the second voice took over the first one's channel.
    const int channel = title.handle->Id;
    Tap();
    EXPECT_EQ(VoiceOn(*title.handle), "Piano_CN");
    EXPECT_EQ(title.handle->Id, channel) << "the previous title voice is replaced";
    EXPECT_FALSE(log.Contains("Piano")) << "both voices found";

    // The sprite changes without needing a name: this third tap goes from cn to en again, and only
    // the voice is left out.
    title.cardTitle.clear();
    log.Clear();
    Tap();
    EXPECT_EQ(Shown(title), "en");
    EXPECT_FALSE(log.Contains("_Name")) << "no voice name, nothing spoken";
}

TEST_F(VyxContentTitleSpriteTest, TheTitleHidesAndShowsWithTheNameButton)
{
    ToolMenu& menu = ToolBar();
    // No language is chosen in this test, so the title starts with the Japanese sprite.
    VyxContentTitleSprite& title = MakeTitle();
    const auto* renderer = title.GetComponent<engine::SpriteRenderer>();
    const auto* element = title.GetComponent<VyxElement>();
    const auto* box = title.GetComponent<engine::BoxCollider2D>();

    menu.OnClickNameButton();
    EXPECT_TRUE(ToolMenu::NameHidden);
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FALSE(element->Enabled());
    EXPECT_FALSE(box->Enabled());
    Tap();
    EXPECT_EQ(Shown(title), "jp") << "a hidden title takes no touch";

    menu.OnClickNameButton();
    EXPECT_TRUE(renderer->Enabled() && element->Enabled() && box->Enabled());
    // A single step from jp to en also shows that the tap on the hidden title was not kept for
    // later; two steps would have led back to jp.
    Tap();
    EXPECT_EQ(Shown(title), "en");

    menu.OnClickNameButton();
    // The name button is off again at this point, so the new title has to read the static state
    // itself, having missed the click.
    VyxContentTitleSprite& later = MakeTitle();
    EXPECT_FALSE(later.GetComponent<engine::SpriteRenderer>()->Enabled()) << "a new title starts hidden";
    engine::Destroy(title.GetGameObject());
    engine::Destroy(later.GetGameObject());
    app->Frame();
    EXPECT_TRUE(menu.postMenuHandlerMap[ToolMenu::ToolTypeFlag::Name].empty()) << "removed when destroyed";
}
