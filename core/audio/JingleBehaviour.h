#pragma once

#include "engine/object/Behaviour.h"

// The loading jingle: stays in front of the main camera, plays when the scene says it has loaded and removes
// itself when its animation ends.
class JingleBehaviour : public engine::Behaviour
{
    ENGINE_TYPE(JingleBehaviour, engine::Behaviour)
public:
    static constexpr const char* LOADED_TRIGGER = "loaded";

    void OnLoad();
    void JingleEnd();

protected:
    void Update() override;
};
