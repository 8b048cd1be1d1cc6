#pragma once

#include "engine/object/Behaviour.h"

// Hides its object on the platforms it is switched off for. The system runs as the Android build.
class InactivePlatform : public engine::Behaviour
{
    ENGINE_TYPE(InactivePlatform, engine::Behaviour)
public:
    bool inactiveIOS = false;
    bool inactiveAndroid = false;

protected:
    void Awake() override;
};
