#pragma once

#include "engine/object/Behaviour.h"

// Keeps its object across scene loads from its creation on.
class DontDestroy : public engine::Behaviour
{
    ENGINE_TYPE(DontDestroy, engine::Behaviour)
protected:
    void Awake() override;
};
