#pragma once

#include "engine/object/Behaviour.h"

// Hides its object when the scene plays, or only switches off its sprites and 2D colliders, so that an object
// kept visible for authoring is out of the way at run time.
class InactiveOnPlay : public engine::Behaviour
{
    ENGINE_TYPE(InactiveOnPlay, engine::Behaviour)
public:
    bool spriteInactive = false;
    bool inactiveOnStart = false; // wait until just before its first frame rather than hiding at creation

protected:
    void Awake() override;
    void Start() override;

private:
    void Inactivate();
};
