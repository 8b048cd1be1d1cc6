#pragma once

#include "core/base/SingletonBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine
{
class GameObject;
}

// The developer panel, toggled by its button; it starts hidden in every scene that holds it.
class DebugMenu : public SingletonBehaviour<DebugMenu>
{
    ENGINE_TYPE(DebugMenu, SingletonBehaviour<DebugMenu>)
public:
    engine::Ref<engine::GameObject> debugMenuPanel;

    void OnDebugButtonClick();
    bool destroyObject() const override { return true; }

protected:
    void Start() override;
};
