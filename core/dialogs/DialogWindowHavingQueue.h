/*
 * Keeps whole dialog requests, callbacks included, until the shared window can take them. Show has
 * the same parameters as DialogWindow::Show but returns before anything is displayed.
 */
#pragma once

#include "core/base/SingletonBehaviour.h"
#include "core/dialogs/DialogWindow.h"
#include "engine/object/Ref.h"

#include <deque>
#include <string>
#include <vector>

// Dialogs that must not replace each other: shown first in, first out, each once the window is free.
class DialogWindowHavingQueue : public SingletonBehaviour<DialogWindowHavingQueue>
{
    ENGINE_TYPE(DialogWindowHavingQueue, SingletonBehaviour<DialogWindowHavingQueue>)
public:
    // Show fills this by position, so the members must stay in the order of its parameters.
    struct DialogElement
    {
        std::string title;
        std::string message;
        std::vector<std::string> buttonLabels;
        DialogWindow::DialogType type = DialogWindow::DialogType::Messeage;
        DialogWindow::ResultCallback onResult;
        bool showTitle = true;
    };

    static constexpr const char* TEMPLATE_PATH = "Menu/DialogWindowHavingQueue";

    // The front is shown next. A request leaves the queue when it is displayed, not when it is
    // answered.
    std::deque<DialogElement> dialogQueue;

    static void Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttonLabels,
                     DialogWindow::DialogType type, DialogWindow::ResultCallback onResult, bool showTitle);

protected:
    void Awake() override;
    void Update() override;

private:
    static inline engine::Ref<DialogWindowHavingQueue> s_made;
};
