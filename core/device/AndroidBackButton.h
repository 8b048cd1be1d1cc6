#pragma once

#include "core/base/PriorityStackBehaviour.h"
#include "engine/runtime/HandlerList.h"

#include <functional>

// Passes the back key (Escape on a desktop) to what the scene data bound, while it is the handler created last.
class AndroidBackButton : public PriorityStackBehaviour<AndroidBackButton>
{
    ENGINE_TYPE(AndroidBackButton, PriorityStackBehaviour<AndroidBackButton>)
public:
    engine::HandlerList<> backButtonEvent;

    void AddListner(std::function<void()> action);

protected:
    void Update() override;
};
