#pragma once

#include "engine/object/Behaviour.h"

// Left in scenes from finger tests; it does nothing, and scene files that name it still load.
class FingerDebug : public engine::Behaviour
{
    ENGINE_TYPE(FingerDebug, engine::Behaviour)
};
