/*
 * Fills and shows one shared window, made from its template when first needed. Show finds or makes
 * the instance and hands over to _Show, which overwrites the texts, the callback and the type, so
 * a second Show replaces the first without answering it. A button press, or the back key
 * translated into one, goes through OnButtonClick, which delivers the answer and hides the window.
 * Hide only hides: it calls no callback.
 */
#include "core/dialogs/DialogWindow.h"

#include "core/localize/LocalizeSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(DialogWindow)

void DialogWindow::Describe(engine::TypeBuilder<DialogWindow>& type)
{
    type.Field("rootObject", &DialogWindow::rootObject)
        .Field("titleText", &DialogWindow::titleText)
        .Field("messageText", &DialogWindow::messageText)
        .Field("lowMessageText", &DialogWindow::lowMessageText)
        .Field("noTitleMessageText", &DialogWindow::noTitleMessageText)
        .Field("yesButtonText", &DialogWindow::yesButtonText)
        .Field("noButtonText", &DialogWindow::noButtonText)
        .Field("okButtonText", &DialogWindow::okButtonText)
        .Field("yesnoBtnObject", &DialogWindow::yesnoBtnObject)
        .Field("okBtnObject", &DialogWindow::okBtnObject)
        .Field("indicatorImage", &DialogWindow::indicatorImage)
        .Operation("OnButtonClick", &DialogWindow::OnButtonClick)
        .Operation("OnAndroidBackButtonClick", &DialogWindow::OnAndroidBackButtonClick);
}

namespace
{

// The helpers here skip an empty reference, so a template may leave out a widget.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.Get())
        t->text = value;
}

template <typename T>
void SetShown(const engine::Ref<T>& target, bool shown)
{
    if (T* t = target.Get())
        t->GetGameObject().SetActive(shown);
}

// Chosen over the template for a GameObject reference, because the target is itself the object to
// switch.
void SetShown(const engine::Ref<engine::GameObject>& target, bool shown)
{
    if (engine::GameObject* object = target.Get())
        object->SetActive(shown);
}

// Gives an empty text for a missing label: with {"OK"}, index 0 gives "OK" and index 1 gives "".
std::string LabelAt(const std::vector<std::string>& labels, std::size_t index)
{
    return index < labels.size() ? labels[index] : std::string();
}

} // namespace

// The order matters: _Show puts the first label on the yes button and the second on the no button.
std::vector<std::string> DialogWindow::DefaultYesNoButtonLabels()
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        return {"はい", "いいえ"};
    case LocalizeSystem::Language::Chinese:
        return {"是的", "不是"};
    default:
        return {"OK", "Cancel"};
    }
}

void DialogWindow::MakeInstance()
{
    // A failed attempt leaves s_made empty, so the next call tries to load again, and logs again
    // if that fails.
    if (s_made.Get())
        return;
    std::string error;
    const auto prefab = engine::LoadAsset<engine::GameObject>(TEMPLATE_PATH, error);
    if (!prefab)
    {
        engine::Log::RuntimeError(std::string("DialogWindow: cannot load ") + TEMPLATE_PATH + ": " + error);
        return;
    }
    engine::GameObject& object = engine::Instantiate(*prefab);
    s_made.Reset(object.GetComponent<DialogWindow>());
    if (!s_made.Get())
        engine::Log::RuntimeError(std::string("DialogWindow: ") + TEMPLATE_PATH + " holds no DialogWindow");
    engine::AssetStore::UnloadUnused();
}

void DialogWindow::Show(const std::string& title, const std::string& message,
                        const std::vector<std::string>& buttonLabels, DialogType type, ResultCallback callback,
                        bool showTitle)
{
    MakeInstance();
    if (DialogWindow* window = s_made.Get())
        window->_Show(title, message, buttonLabels, type, std::move(callback), showTitle);
}

void DialogWindow::Hide()
{
    if (DialogWindow* window = Instance())
        window->_Hide();
}

bool DialogWindow::Showing()
{
    MakeInstance();
    // Asks the window that Show would use, and falls back to this one when none could be made.
    DialogWindow* window = s_made.Get() ? s_made.Get() : this;
    const engine::GameObject* root = window->rootObject.Get();
    return root && root->ActiveSelf();
}

void DialogWindow::OnButtonClick(bool yes)
{
    if (onResult)
    {
        // The callback is taken out of the member before it runs, so an answer is delivered at
        // most once even if the callback leads back here. Clearing the member is needed because a
        // moved-from std::function has an unspecified value.
        ResultCallback callback = std::move(onResult);
        onResult = nullptr;
        callback(yes);
    }
    _Hide();
}

// Back means yes on a dialog with only OK, and no on a yes/no question; the other two types ignore
// it.
void DialogWindow::OnAndroidBackButtonClick()
{
    if (_currentType == DialogType::OK)
        OnButtonClick(true);
    else if (_currentType == DialogType::YesNo)
        OnButtonClick(false);
}

void DialogWindow::Awake()
{
    if (!CheckInstance())
        return;
    // Registers a window that did not come from MakeInstance, so that a later Show uses it and
    // loads no second one.
    if (!s_made.Get())
        s_made.Reset(this);
    _Hide();
}

void DialogWindow::Update()
{
    // The type outlives hiding, so Showing() is needed too. It comes second because it may make a
    // window.
    if (_currentType != DialogType::Indicator || !Showing())
        return;
    // Scaled by the frame time to keep the speed steady: a frame of 0.02 seconds turns the image
    // by -3.6 degrees.
    if (engine::Image* image = indicatorImage.Get())
        image->GetGameObject().GetTransform().Rotate(
            {0.0f, 0.0f, INDICATOR_DEGREES_PER_SECOND * engine::Time::deltaTime()});
}

void DialogWindow::_Show(const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttonLabels, DialogType type, ResultCallback callback,
                         bool showTitle)
{
    SetText(titleText, title);
    SetText(messageText, message);
    // The same message goes to three texts; the switches below leave exactly one of them visible.
    SetText(lowMessageText, message);
    SetText(noTitleMessageText, message);
    SetText(yesButtonText, LabelAt(buttonLabels, 0));
    SetText(okButtonText, LabelAt(buttonLabels, 0));
    SetText(noButtonText, LabelAt(buttonLabels, 1));
    onResult = std::move(callback);
    _currentType = type;

    const bool indicator = type == DialogType::Indicator;
    SetShown(titleText, !indicator || showTitle);
    SetShown(messageText, showTitle && !indicator);
    SetShown(lowMessageText, indicator);
    SetShown(indicatorImage, indicator);
    SetShown(noTitleMessageText, !showTitle && !indicator);
    // Messeage and Indicator get neither button group, so they are closed by Hide instead of an
    // answer.
    SetShown(yesnoBtnObject, type == DialogType::YesNo);
    SetShown(okBtnObject, type == DialogType::OK);
    SetShown(rootObject, true);
}

void DialogWindow::_Hide()
{
    SetShown(rootObject, false);
}
