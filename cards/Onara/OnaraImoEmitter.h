#pragma once

#include "engine/object/Behaviour.h"

// Marks the object that emits the potatoes; the emitting itself is the area emitter's.
class OnaraImoEmitter : public engine::Behaviour
{
    ENGINE_TYPE(OnaraImoEmitter, engine::Behaviour)
};
