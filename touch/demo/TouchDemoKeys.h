#pragma once

#include "engine/object/Behaviour.h"

#include <string>

// The touch demo's key: flies the toys out while they play, and back in once they have left.
class TouchDemoKeys : public engine::Behaviour
{
    ENGINE_TYPE(TouchDemoKeys, engine::Behaviour)
public:
    std::string key = "space";

protected:
    void Update() override;
};
