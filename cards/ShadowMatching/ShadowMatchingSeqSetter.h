#pragma once

#include "engine/object/Behaviour.h"

// An authoring aid: fills its object's frame player from its children ("Speak": child 0 then child 1; "Default":
// child 0, which is also the resting frame). Nothing calls it while the card runs.
class ShadowMatchingSeqSetter : public engine::Behaviour
{
    ENGINE_TYPE(ShadowMatchingSeqSetter, engine::Behaviour)
public:
    void Fill();
};
