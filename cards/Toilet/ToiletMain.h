#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

#include <glm/vec2.hpp>

#include <vector>

class ToiletUnko;

// The toilet card: keeps the droppings that have not been flushed, drops the oldest past the limit, and flushes
// them all into the drain on the flush control's call.
class ToiletMain : public engine::Behaviour
{
    ENGINE_TYPE(ToiletMain, engine::Behaviour)
public:
    engine::Ref<engine::Transform> flushTgt;       // the drain
    std::vector<engine::Ref<ToiletUnko>> unkoList; // oldest first
    int maxUnkoNum = 20;

    void FlushAll();
    void AddUnko(ToiletUnko* unko);
    void RemoveUnko(ToiletUnko* unko);

    // Where the drain is now; the card's own place, with one logged error, when the scene gives none.
    glm::vec2 FlushPosition();

private:
    bool _noDrainLogged = false;
};
