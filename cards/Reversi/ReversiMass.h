#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class ReversiStone;

// One square of the board, at board coordinates x, y (0 to 3 each); it knows the stone lying on it.
class ReversiMass : public engine::Behaviour
{
    ENGINE_TYPE(ReversiMass, engine::Behaviour)
public:
    int x = 0;
    int y = 0;

    ReversiStone* Stone() const { return _stone.Get(); }
    void SetStone(ReversiStone* stone) { _stone.Reset(stone); }
    void Setup() {}

private:
    engine::Ref<ReversiStone> _stone;
};
