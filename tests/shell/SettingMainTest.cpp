/*
 * Taps the buttons of the settings screen and checks what follows: the live setting, the look and
 * lock of the buttons, the value written to disk and the sticker awarded. Languages and modes each
 * form a group in which the chosen button is highlighted and cannot be pressed. A test that needs
 * a certain locale or stored mode sets it before opening the scene, because the screen takes its
 * first state from them.
 */
#include "shell/menus/SettingMain.h"

#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/menus/SettingButton.h"
#include "shell/stickers/GetStickerMessageController.h"
#include "shell/stickers/StickerBookData.h"
#include "tests/shell/ShellSceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Language = LocalizeSystem::Language;

// The position in each array is the number the screen works with: 0 Japanese, 1 English and 2
// Chinese, and for the modes the value that is stored.
const char* const LANGUAGE_BUTTONS[] = {"Canvas/LangJapanese", "Canvas/LangEnglish", "Canvas/LangChinese"};
const char* const MODE_BUTTONS[] = {"Canvas/ModeChange", "Canvas/ModeReset"};

class SettingScene : public ShellSceneFixture
{
protected:
    // What the settings file holds, read back from the disk.
    static SaveDataManager& Reread()
    {
        // Dropping the instance makes the next Instance() load the file, so a value that was set
        // but never saved would show up as lost. Fetch the manager anew after this call instead of
        // keeping an older reference.
        SaveDataManager::DiscardInstance();
        return SaveDataManager::Instance();
    }
    // Exactly button `chosen` of the group is drawn as selected and locked; the others are greyed and pressable.
    void ExpectChosen(const char* const* group, int count, int chosen) const
    {
        // The count must match the array, which arrives as a bare pointer. A chosen of -1 equals
        // no index, so every button is then expected grey and pressable.
        for (int i = 0; i < count; ++i)
        {
            SCOPED_TRACE(group[i]);
            const std::string path = group[i];
            const SettingButton& button = Get<SettingButton>(path);
            const bool active = i == chosen;
            EXPECT_EQ(button.isActive, active);
            EXPECT_EQ(Get<engine::Button>(path).IsInteractable(), !active);
            EXPECT_EQ(Get<engine::Image>(path).color, active ? button.ActiveBaseColor : button.NegativeLabelColor);
            EXPECT_EQ(Get<engine::Image>(path + "/Label").color,
                      active ? engine::Color::White() : button.NegativeLabelColor);
            EXPECT_EQ(Get<engine::Image>(path + "/Pict").color,
                      active ? engine::Color::White() : engine::Color(1.0f, 1.0f, 1.0f, 0.25f));
        }
    }
    // The stickers of the sticker file, in award order.
    static std::vector<StickerData> Stickers()
    {
        std::optional<StickerBookData> data;
        std::string error;
        EXPECT_TRUE(StickerBookData::LoadJson(StickerBookData::FilePath(), data, error)) << error;
        // A failed load is reported by the check above and then gives an empty list, so a test
        // that expects no stickers still fails.
        return data ? data->hasStickersDataList : std::vector<StickerData>{};
    }
    static bool MessageShown()
    {
        const GetStickerMessageController* message = engine::FindObjectOfType<GetStickerMessageController>();
        return message && message->IsShowing();
    }
    bool ShowsPictureOf(const std::string& path, const std::string& language, const std::string& picture) const
    {
        // Compares sprites, not pixels, so it relies on the store returning the same sprite for
        // the same path.
        return Get<engine::Image>(path).sprite ==
               engine::AssetStore::Load<engine::Sprite>("Localize/Images/" + language + "/" + picture);
    }
};

} // namespace

TEST_F(SettingScene, EachLanguageButtonSwitchesSavesRelocalisesAndBecomesTheChosenOne)
{
    device->locale = "en_US.UTF-8";
    Open("Setting");
    ASSERT_EQ(LocalizeSystem::CurrentLanguage(), Language::English) << "a first run follows the device";
    ExpectChosen(LANGUAGE_BUTTONS, 3, 1);
    EXPECT_TRUE(ShowsPictureOf("Canvas/SettingTitle", "English", "settingTitle"));

    struct Case
    {
        int button;
        Language language;
        const char* folder;
    };
    // The scene starts in English, whose button is locked, so English comes last and every tap
    // lands on a button that can be pressed.
    for (const Case c : {Case{0, Language::Japanese, "Japanese"}, Case{2, Language::Chinese, "Chinese"},
                         Case{1, Language::English, "English"}})
    {
        SCOPED_TRACE(c.folder);
        TapObject(LANGUAGE_BUTTONS[c.button]);
        EXPECT_EQ(LocalizeSystem::CurrentLanguage(), c.language);
        ExpectChosen(LANGUAGE_BUTTONS, 3, c.button);
        EXPECT_TRUE(ShowsPictureOf("Canvas/SettingTitle", c.folder, "settingTitle")) << "relocalised at once";
        EXPECT_TRUE(ShowsPictureOf("Canvas/ModeChange/Label", c.folder, "modeChange"));
        EXPECT_EQ(Reread().LanguageSetting(), c.language) << "saved before the next scene";
    }
}

TEST_F(SettingScene, TheChosenLanguageCannotBePressedAgain)
{
    device->locale = "ja_JP.UTF-8";
    Open("Setting");
    ASSERT_EQ(LocalizeSystem::CurrentLanguage(), Language::Japanese);
    const std::string config = SaveDataManager::Instance().FilePath();
    // remove returns false for a missing file, so this also proves that the settings had been
    // saved by now. From here on the file reappears only if something saves again.
    ASSERT_TRUE(std::filesystem::remove(config));

    TapObject(LANGUAGE_BUTTONS[0]);
    EXPECT_FALSE(std::filesystem::exists(config)) << "nothing was set, so nothing was written";
    EXPECT_EQ(LocalizeSystem::CurrentLanguage(), Language::Japanese);
    ExpectChosen(LANGUAGE_BUTTONS, 3, 0);
}

TEST_F(SettingScene, ALanguageOutsideTheThreeSelectsEnglish)
{
    device->locale = "zh_CN.UTF-8";
    Open("Setting");
    // 3 is just past the last button, -1 just before the first, and 1000 far outside.
    for (const int langID : {3, -1, 1000})
    {
        SCOPED_TRACE(langID);
        // Without this the second and third passes would start in English and prove nothing.
        LocalizeSystem::ChangeCurrentLanguage(Language::Chinese);
        Get<SettingMain>("SettingMain").SetLanguage(langID);
        EXPECT_EQ(LocalizeSystem::CurrentLanguage(), Language::English);
        ExpectChosen(LANGUAGE_BUTTONS, 3, 1);
    }
}

TEST_F(SettingScene, TheModeButtonsStoreTheChangeButtonModeAtOnce)
{
    Open("Setting");
    ExpectChosen(MODE_BUTTONS, 2, 0);

    TapObject(MODE_BUTTONS[1]);
    EXPECT_EQ(SaveDataManager::Instance().ChangeButtonMode(), 1);
    ExpectChosen(MODE_BUTTONS, 2, 1);
    EXPECT_EQ(Reread().ChangeButtonMode(), 1);

    // A button that toggled would bring the mode back to 0 here.
    TapObject(MODE_BUTTONS[1]);
    EXPECT_EQ(SaveDataManager::Instance().ChangeButtonMode(), 1) << "the chosen mode is locked";

    TapObject(MODE_BUTTONS[0]);
    EXPECT_EQ(Reread().ChangeButtonMode(), 0);
    ExpectChosen(MODE_BUTTONS, 2, 0);
}

TEST_F(SettingScene, AStoredModeOutsideTheButtonsIsKeptAndChoosesNoButton)
{
    SaveDataManager::Instance().SetChangeButtonMode(5);
    Open("Setting");
    EXPECT_EQ(SaveDataManager::Instance().ChangeButtonMode(), 5);
    ExpectChosen(MODE_BUTTONS, 2, -1);
    // Called directly, since no button sends 7. Modes are not clamped, unlike languages, where a
    // number out of range becomes English.
    Get<SettingMain>("SettingMain").SetChangeBtn(7);
    EXPECT_EQ(Reread().ChangeButtonMode(), 7) << "stored as given";
}

TEST_F(SettingScene, WithNoLanguageYetTheEnglishButtonIsTheChosenOne)
{
    // A screen without the run's localisation component, as a scene opened on its own could be.
    engine::GameObject& object = engine::GameObject::Create("Settings");
    // Kept inactive while it is being built, so that the component starts only once its button
    // array is filled.
    object.SetActive(false);
    SettingMain& main = object.AddComponent<SettingMain>();
    for (int i = 0; i < 3; ++i)
    {
        engine::GameObject& child = engine::GameObject::Create("Button" + std::to_string(i));
        main.langBtnArray.emplace_back(&child.AddComponent<SettingButton>());
    }
    object.SetActive(true);
    ASSERT_EQ(LocalizeSystem::CurrentLanguage(), Language::Unknown);
    app->Frame();
    // The children are given no image or button component, so only the isActive flags are
    // compared.
    EXPECT_FALSE(main.langBtnArray[0]->isActive);
    EXPECT_TRUE(main.langBtnArray[1]->isActive);
    EXPECT_FALSE(main.langBtnArray[2]->isActive);
}

TEST_F(SettingScene, ALanguageButtonAwardsItsStickerSeeingTheLanguageBeforeThePress)
{
    device->locale = "en_US.UTF-8";
    Open("Setting");
    TapObject(LANGUAGE_BUTTONS[1]); // the chosen one: no press, no sticker
    EXPECT_TRUE(Stickers().empty());
    EXPECT_FALSE(MessageShown());

    TapObject(LANGUAGE_BUTTONS[2]);
    EXPECT_EQ(LocalizeSystem::CurrentLanguage(), Language::Chinese);
    const std::vector<StickerData> owned = Stickers();
    ASSERT_EQ(owned.size(), 1u);
    // The award goes by the language before the press, English here, so it has to be worked out
    // before the switch to Chinese takes effect.
    EXPECT_EQ(owned[0].stickerType, StickerType::CHINESE);
    EXPECT_EQ(owned[0].packNo, 2);
    EXPECT_TRUE(owned[0].IsNew);
    EXPECT_TRUE(MessageShown());

    TapObject(LANGUAGE_BUTTONS[0]);
    EXPECT_EQ(Stickers().size(), 1u) << "the settings stickers give one a day";
}

TEST_F(SettingScene, AModeButtonAwardsItsStickerAndTheOtherOneOnAnotherDay)
{
    Open("Setting");
    TapObject(MODE_BUTTONS[1]);
    std::vector<StickerData> owned = Stickers();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].stickerType, StickerType::CHANGEMODE_RESET);
    EXPECT_EQ(SaveDataManager::Instance().ChangeButtonMode(), 1) << "and the mode still changes";

    // A later day: the Change button's own sticker comes first.
    std::string error;
    // Rewrites the file with the owned sticker under another day's text, so the limit of one a day
    // no longer blocks the next award.
    StickerBookData yesterday{{StickerData(StickerType::CHANGEMODE_RESET, 2, "an earlier day")}};
    ASSERT_TRUE(StickerBookData::SaveJson(StickerBookData::FilePath(), yesterday, error)) << error;
    // The mode is still 1 from the first tap, so the Change button is unlocked and its tap counts.
    Open("Setting");
    TapObject(MODE_BUTTONS[0]);
    owned = Stickers();
    // Entry 0 is the older sticker, which is kept; the new one is added after it.
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[1].stickerType, StickerType::CHANGEMODE_CHANGE);
}
