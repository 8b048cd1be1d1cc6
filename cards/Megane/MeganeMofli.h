#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"

class MeganeMain;

// The mascot: shows one face picture for each look.
class MeganeMofli : public engine::Behaviour
{
    ENGINE_TYPE(MeganeMofli, engine::Behaviour)
public:
    engine::Ref<ActiveObjectSelector> faceAOS;
    engine::Ref<MeganeMain> main; // on the same object

    void ChangeFace(int state);

protected:
    void Awake() override;
};
