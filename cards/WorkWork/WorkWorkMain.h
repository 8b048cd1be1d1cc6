#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class ActiveObjectSelector;

// The sliding-puzzle card: which of its pictures is on show.
class WorkWorkMain : public engine::Behaviour
{
    ENGINE_TYPE(WorkWorkMain, engine::Behaviour)
public:
    int BaseNo = 0; // the board last shown by ChangeBase

    // The selector on this object, whose objects are the boards.
    ActiveObjectSelector* aos();

    // Shows the board after the last one shown, the first after the last.
    void ChangeBase();

protected:
    void Awake() override;

private:
    engine::Ref<ActiveObjectSelector> _aos;
};
