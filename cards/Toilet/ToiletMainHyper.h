#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

#include <glm/vec2.hpp>

#include <vector>

class ToiletUnkoHyper;

// The hyper toilet card: keeps the droppings that have not been flushed, drops the oldest past the limit, and
// flushes them one after another, newest first, on the lever's call.
class ToiletMainHyper : public engine::Behaviour
{
    ENGINE_TYPE(ToiletMainHyper, engine::Behaviour)
public:
    static constexpr const char* REMOVE_ROUTINE = "_Remove";
    static constexpr float REMOVE_INTERVAL = 0.01f; // seconds between two droppings of one flush

    engine::Ref<engine::Transform> flushTgt;            // the drain
    std::vector<engine::Ref<ToiletUnkoHyper>> unkoList; // oldest first
    int maxUnkoNum = 20;

    // Starts one more flush; flushes already running share the list with it.
    void FlushAll();
    void AddUnko(ToiletUnkoHyper* unko);
    void RemoveUnko(ToiletUnkoHyper* unko);

    // Where the drain is now; the card's own place, with one logged error, when the scene gives none.
    glm::vec2 FlushPosition();

private:
    engine::Routine Remove();

    bool _noDrainLogged = false;
};
