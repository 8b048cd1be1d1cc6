#pragma once

#include "engine/object/Behaviour.h"

// Destroys what a button or an animation event names in the scene data.
class TargetDestroy : public engine::Behaviour
{
    ENGINE_TYPE(TargetDestroy, engine::Behaviour)
public:
    void DestroyObject(engine::GameObject* target);
    void DestroyComponent(engine::Component* component);
};
