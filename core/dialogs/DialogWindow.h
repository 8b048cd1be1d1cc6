/*
 * Holds the widgets, the waiting callback and the type of the dialog on display, behind static
 * calls that work on the live instance. Show takes effect at once and overwrites a dialog already
 * open; callers that must wait their turn go through DialogWindowHavingQueue. The widget
 * references are filled from the template's data and may be empty.
 */
#pragma once

#include "core/base/SingletonBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The one modal window for questions, notices and the busy indicator; made from its template on first use.
class DialogWindow : public SingletonBehaviour<DialogWindow>
{
    ENGINE_TYPE(DialogWindow, SingletonBehaviour<DialogWindow>)
public:
    // A new value also needs an entry in the name list below, and a decision in _Show on which
    // widgets it displays.
    enum class DialogType : std::int32_t
    {
        Messeage = 0,
        YesNo = 1,
        OK = 2,
        Indicator = 3
    };
    friend ENGINE_ENUM_NAMES(DialogType, {DialogType::Messeage, "Messeage"}, {DialogType::YesNo, "YesNo"},
                             {DialogType::OK, "OK"}, {DialogType::Indicator, "Indicator"})

        using ResultCallback = std::function<void(bool)>;

    static constexpr const char* TEMPLATE_PATH = "Menu/DialogWindow";
    // Negative turns the image backwards about z; a full turn takes 360 / 180 = 2 seconds.
    static constexpr float INDICATOR_DEGREES_PER_SECOND = -180.0f;

    static inline std::vector<std::string> DefaultOkButtonLabels{"OK"};
    static std::vector<std::string> DefaultYesNoButtonLabels();

    engine::Ref<engine::GameObject> rootObject;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> lowMessageText;
    engine::Ref<engine::Text> noTitleMessageText;
    engine::Ref<engine::Text> yesButtonText;
    engine::Ref<engine::Text> noButtonText;
    engine::Ref<engine::Text> okButtonText;
    engine::Ref<engine::GameObject> yesnoBtnObject;
    engine::Ref<engine::GameObject> okBtnObject;
    engine::Ref<engine::Image> indicatorImage;
    // Emptied just before it is called; Hide leaves it in place.
    ResultCallback onResult;

    static void Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttonLabels,
                     DialogType type, ResultCallback onResult, bool showTitle);
    static void Hide();
    static void MakeInstance();

    // Not const, because it makes the window when there is none.
    bool Showing();
    DialogType currentType() const { return _currentType; }

    void OnButtonClick(bool yes);
    void OnAndroidBackButtonClick();

    bool destroyObject() const override { return true; }

protected:
    void Awake() override;
    void Update() override;

private:
    void _Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttonLabels,
               DialogType type, ResultCallback callback, bool showTitle);
    void _Hide();

    DialogType _currentType = DialogType::Messeage;
    // The window Show writes to, set by MakeInstance or by Awake, whichever comes first.
    static inline engine::Ref<DialogWindow> s_made;
};
