/*
 * Asks for confirmation in the current language and quits the application on a yes. The quit
 * happens in the dialog's callback, so ShowDialogAppQuit itself decides nothing beyond the texts.
 */
#include "core/device/AndroidAppQuit.h"

#include "core/dialogs/DialogWindow.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(AndroidAppQuit)

void AndroidAppQuit::Describe(engine::TypeBuilder<AndroidAppQuit>& type)
{
    type.Operation("ShowDialogAppQuit", &AndroidAppQuit::ShowDialogAppQuit);
}

void AndroidAppQuit::ShowDialogAppQuit()
{
    // The tables start at language value 1, which reads entry 0. Value 0 gives -1, which the range
    // test below sends to entry 1, as it does a language past the end.
    const int index = static_cast<int>(LocalizeSystem::CurrentLanguage()) - 1;
    const std::size_t entry =
        index >= 0 && index < static_cast<int>(TITLES.size()) ? static_cast<std::size_t>(index) : 1;
    DialogWindow::Show(
        TITLES[entry], MESSAGES[entry], DialogWindow::DefaultYesNoButtonLabels(), DialogWindow::DialogType::YesNo,
        [](bool yes)
        {
            if (!yes)
                return;
            engine::Log::Info("Android Quit");
            // With no current application the answer is logged and has no further effect.
            if (engine::Application* app = engine::Application::CurrentOrNull())
                app->Quit();
        },
        true);
}
