/*
 * Drives a state machine with two variables: requests write reservedState, and Update alone copies
 * it into _currentState, telling the items about the change. Between changes, Update passes the
 * current state to the items and asks them whether a flight is over. In leads on to Play and Out
 * to None by the same reservation, so those follow-up changes take effect one Update later.
 */
#include "touch/content/ContentManager.h"

#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(ContentManager)

void ContentManager::Describe(engine::TypeBuilder<ContentManager>& type)
{
    type.Operation("PlayIn", &ContentManager::PlayIn).Operation("PlayOut", &ContentManager::PlayOut);
}

void ContentManager::Start()
{
    // The state carries over into the next scene, so the manager's own object must too.
    if (!GetGameObject().Parent())
        engine::DontDestroyOnLoad(GetGameObject());
}

void ContentManager::LogState(const char* what) const
{
    const engine::Application* app = engine::Application::CurrentOrNull();
    const std::string level = app ? app->ActiveScene().Name() : std::string();
    engine::Log::Info(std::string("ContentManager.") + what + ":" + engine::EnumToString(_currentState) + " :" + level);
}

// Lists each object once even if it carries several items, because ForEachItem visits all items of
// a listed object. With two items on one object, a double entry would make four calls instead of
// two.
void ContentManager::RebuildItemList()
{
    contentItemList.clear();
    for (IContentItem* item : engine::FindObjects<IContentItem>())
    {
        auto* component = dynamic_cast<engine::Component*>(item);
        if (!component)
            continue;
        engine::GameObject* object = &component->GetGameObject();
        const bool listed = std::any_of(contentItemList.begin(), contentItemList.end(),
                                        [&](const engine::Ref<engine::GameObject>& o) { return o.Get() == object; });
        if (!listed)
            contentItemList.emplace_back(object);
    }
}

void ContentManager::ForEachItem(const std::function<void(IContentItem&)>& call) const
{
    // Copied: an item may destroy or create objects while it is called.
    const std::vector<engine::Ref<engine::GameObject>> objects = contentItemList;
    for (const auto& ref : objects)
    {
        engine::GameObject* object = ref.Get();
        // Refs are resolved at the moment of the call, so objects destroyed or deactivated since
        // the list was built are passed over.
        if (!object || !object->ActiveInHierarchy())
            continue;
        for (IContentItem* item : object->GetComponents<IContentItem>())
        {
            auto* component = dynamic_cast<engine::Component*>(item);
            if (component && component->IsActiveAndEnabled() && !component->IsDestroying())
                call(*item);
        }
    }
}

// True when no item can be called, so a scene without items passes through In and Out without
// waiting. After the first item that has not ended, the others are no longer asked.
bool ContentManager::AllEnded(ContentEntireState state) const
{
    bool ended = true;
    ForEachItem([&](IContentItem& item) { ended = ended && item.IsEndState(state); });
    return ended;
}

void ContentManager::Update()
{
    if (_currentState != reservedState)
    {
        LogState("EndState");
        // Rebuilt before each round of calls, since EndState may itself create or destroy objects
        // that BeginState has to take into account. Objects created later in a state join at the
        // next change.
        RebuildItemList();
        if (_currentState != ContentEntireState::None)
            ForEachItem([&](IContentItem& item) { item.EndState(_currentState); });
        _currentState = reservedState;
        LogState("BeginState");
        RebuildItemList();
        if (_currentState != ContentEntireState::None)
            ForEachItem([&](IContentItem& item) { item.BeginState(_currentState); });
    }
    if (_currentState != ContentEntireState::None)
        ForEachItem([&](IContentItem& item) { item.UpdateState(_currentState); });
    if (_currentState == ContentEntireState::In && AllEnded(ContentEntireState::In))
        reservedState = ContentEntireState::Play;
    if (_currentState == ContentEntireState::Out && AllEnded(ContentEntireState::Out))
        reservedState = ContentEntireState::None;
}
