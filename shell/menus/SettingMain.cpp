/*
 * Applies the player's language and Change-button choices and redraws both button groups. Each
 * setter stores its value first and then calls SetupButton, which reads the settings back instead
 * of trusting the pressed button, so the screen shows what is really in force.
 */
#include "shell/menus/SettingMain.h"

#include "core/localize/LocalizeSystem.h"
#include "core/save/SaveDataManager.h"
#include "engine/object/TypeBuilder.h"
#include "shell/menus/SettingButton.h"

ENGINE_DEFINE_TYPE(SettingMain)

void SettingMain::Describe(engine::TypeBuilder<SettingMain>& type)
{
    type.Field("langBtnArray", &SettingMain::langBtnArray)
        .Field("changeBtnArray", &SettingMain::changeBtnArray)
        .Operation("SetLanguage", &SettingMain::SetLanguage)
        .Operation("SetChangeBtn", &SettingMain::SetChangeBtn)
        .Operation("SetupButton", &SettingMain::SetupButton);
}

void SettingMain::SetLanguage(int langID)
{
    // The enumerators stand one above the button indexes, so langID 2 becomes the enumerator of
    // value 3. The range check comes before the cast, which keeps other numbers out of the enum.
    const LocalizeSystem::Language language = langID >= 0 && langID <= 2
                                                  ? static_cast<LocalizeSystem::Language>(langID + 1)
                                                  : LocalizeSystem::Language::English;
    LocalizeSystem::ChangeCurrentLanguage(language);
    SetupButton();
}

void SettingMain::SetChangeBtn(int mode)
{
    SaveDataManager::Instance().SetChangeButtonMode(mode);
    SetupButton();
}

void SettingMain::SetupButton()
{
    int languageID = LocalizeSystem::GetLanguageID();
    if (languageID == -1)
        languageID = 1; // no language yet reads as English, as everywhere a language is chosen
    // Every button is told its state, not only the new choice, because the one chosen before must
    // be released as well.
    for (std::size_t i = 0; i < langBtnArray.size(); ++i)
        if (SettingButton* button = langBtnArray[i].Get())
            button->Activate(static_cast<int>(i) == languageID);
    // A stored mode that is no index of the array matches nothing, and the whole group is then
    // drawn as unchosen.
    const int mode = SaveDataManager::Instance().ChangeButtonMode();
    for (std::size_t i = 0; i < changeBtnArray.size(); ++i)
        if (SettingButton* button = changeBtnArray[i].Get())
            button->Activate(static_cast<int>(i) == mode);
}
