#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class SettingButton;

// The settings screen: the language and the tool bar's Change-button mode, each chosen by one button of a group.
// Both are saved at once and hold for every later scene and run.
class SettingMain : public engine::Behaviour
{
    ENGINE_TYPE(SettingMain, engine::Behaviour)
public:
    std::vector<engine::Ref<SettingButton>> langBtnArray;   // Japanese, English, Chinese
    std::vector<engine::Ref<SettingButton>> changeBtnArray; // Change, Reset

    // 0 Japanese, 1 English, 2 Chinese; anything else English.
    void SetLanguage(int langID);
    // 0 Change, 1 Reset; stored as given.
    void SetChangeBtn(int mode);
    void SetupButton();

protected:
    void Start() override { SetupButton(); }
};
