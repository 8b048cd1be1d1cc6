#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class UFOMain;

// A background star on the ring, scrolled past with the characters.
class UFOStar : public engine::Behaviour
{
    ENGINE_TYPE(UFOStar, engine::Behaviour)
public:
    float curPos = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    UFOMain* Main();

    engine::Ref<UFOMain> _main;
};
