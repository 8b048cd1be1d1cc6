#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class WhackMofli;

// A hole of the whack game: shows one of its Moflis, drawn anew for every game.
class WhackMofliSelector : public engine::Behaviour
{
    ENGINE_TYPE(WhackMofliSelector, engine::Behaviour)
public:
    std::vector<engine::Ref<WhackMofli>> whackMoflis;

    WhackMofli* curWhackMofli() const { return _cur.Get(); }

    void SelectWhackMofliRandom();

private:
    engine::Ref<WhackMofli> _cur;
};
