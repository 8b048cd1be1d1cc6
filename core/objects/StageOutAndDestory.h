#pragma once

#include "engine/object/Behaviour.h"

// Removes its object once no camera sees its renderer any more, e.g. a piece thrown off the stage.
class StageOutAndDestory : public engine::Behaviour
{
    ENGINE_TYPE(StageOutAndDestory, engine::Behaviour)
public:
    // Sent by the drawing to the renderer's object.
    void OnBecameInvisible();
};
