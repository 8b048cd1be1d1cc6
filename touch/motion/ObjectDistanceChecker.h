#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/HandlerList.h"

// Watches the distance between two objects and raises events as they come within `closeDistance` (onClosed,
// once), stay within it (onClosing, every later frame) and part again (onLeaved).
class ObjectDistanceChecker : public engine::Behaviour
{
    ENGINE_TYPE(ObjectDistanceChecker, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> obj_A;
    engine::Ref<engine::GameObject> obj_B;
    engine::HandlerList<> onClosing;
    engine::HandlerList<> onClosed;
    engine::HandlerList<> onLeaved;
    float closeDistance = 1.0f;
    bool isClosing = false;

    bool IsClosing() const { return isClosing; }

protected:
    void Update() override;

private:
    bool _warned = false;
};
