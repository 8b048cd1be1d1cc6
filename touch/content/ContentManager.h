#pragma once

#include "core/base/SingletonBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/content/ContentEntireState.h"
#include "touch/content/IContentItem.h"

#include <functional>
#include <vector>

// Runs the scene lifecycle (None, In, Play, Out) for whatever scene is loaded: a requested state is applied at
// the next step, and every content item of the scene is told.
class ContentManager : public SingletonBehaviour<ContentManager>
{
    ENGINE_TYPE(ContentManager, SingletonBehaviour<ContentManager>)
public:
    ContentEntireState reservedState = ContentEntireState::None;
    std::vector<engine::Ref<engine::GameObject>> contentItemList;

    void PlayIn() { reservedState = ContentEntireState::In; }
    void PlayOut() { reservedState = ContentEntireState::Out; }
    ContentEntireState CurrentState() const { return _currentState; }
    bool IsMoving() const
    {
        return _currentState == ContentEntireState::In || _currentState == ContentEntireState::Out;
    }

    bool destroyObject() const override { return true; }

protected:
    void Start() override;
    void Update() override;

private:
    void RebuildItemList();
    void ForEachItem(const std::function<void(IContentItem&)>& call) const;
    bool AllEnded(ContentEntireState state) const;
    void LogState(const char* what) const;

    ContentEntireState _currentState = ContentEntireState::None;
};
