/*
 * Queues dialog requests and passes them to DialogWindow one at a time. Show only appends, making
 * the queue object on first use; Update hands over the front request once the window is hidden. A
 * callback may therefore queue a follow-up dialog, which waits until the current one has closed.
 */
#include "core/dialogs/DialogWindowHavingQueue.h"

#include "engine/assets/AssetStore.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(DialogWindowHavingQueue)

void DialogWindowHavingQueue::Describe(engine::TypeBuilder<DialogWindowHavingQueue>&) {}

void DialogWindowHavingQueue::Show(const std::string& title, const std::string& message,
                                   const std::vector<std::string>& buttonLabels, DialogWindow::DialogType type,
                                   DialogWindow::ResultCallback onResult, bool showTitle)
{
    if (!s_made.Get())
    {
        std::string error;
        const auto prefab = engine::LoadAsset<engine::GameObject>(TEMPLATE_PATH, error);
        if (!prefab)
        {
            engine::Log::RuntimeError(std::string("DialogWindowHavingQueue: cannot load ") + TEMPLATE_PATH + ": " +
                                      error);
            // The request is dropped here and its callback never runs.
            return;
        }
        engine::GameObject& object = engine::Instantiate(*prefab);
        s_made.Reset(object.GetComponent<DialogWindowHavingQueue>());
        engine::AssetStore::UnloadUnused();
        if (!s_made.Get())
        {
            engine::Log::RuntimeError(std::string("DialogWindowHavingQueue: ") + TEMPLATE_PATH +
                                      " holds no DialogWindowHavingQueue");
            return;
        }
    }
    s_made.Get()->dialogQueue.push_back({title, message, buttonLabels, type, std::move(onResult), showTitle});
}

void DialogWindowHavingQueue::Awake()
{
    // Registers a queue that Show did not make, so that Show appends to it instead of loading
    // another.
    if (CheckInstance() && !s_made.Get())
        s_made.Reset(this);
}

void DialogWindowHavingQueue::Update()
{
    // Cheap on most frames, since it returns at once when the window exists. If it cannot be made,
    // requests stay queued.
    DialogWindow::MakeInstance();
    DialogWindow* window = DialogWindow::Instance();
    if (dialogQueue.empty() || !window || window->Showing())
        return;
    DialogElement element = std::move(dialogQueue.front());
    dialogQueue.pop_front();
    DialogWindow::Show(element.title, element.message, element.buttonLabels, element.type, std::move(element.onResult),
                       element.showTitle);
}
