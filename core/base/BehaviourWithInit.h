#pragma once

#include "engine/object/Behaviour.h"

// A component whose one-time initialisation runs the first time somebody asks for it, not when it is created.
class BehaviourWithInit : public engine::Behaviour
{
    ENGINE_TYPE(BehaviourWithInit, engine::Behaviour)
public:
    void InitIfNeeded();
    bool IsInitialized() const { return _isInitialized; }

protected:
    virtual void Init() {}
    void Awake() override {}

private:
    bool _isInitialized = false;
};
