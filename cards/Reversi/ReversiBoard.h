#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class ReversiMass;
class ReversiStone;

// A record of the board's squares and stones for scene data; the game keeps its board in ReversiMain.
class ReversiBoard : public engine::Behaviour
{
    ENGINE_TYPE(ReversiBoard, engine::Behaviour)
public:
    std::vector<engine::Ref<ReversiMass>> _masses;

    std::vector<engine::Ref<ReversiStone>>& Stones() { return _stones; }
    void Setup() {}

protected:
    void Update() override {}

private:
    std::vector<engine::Ref<ReversiStone>> _stones;
};
