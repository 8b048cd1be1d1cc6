#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

// The bunch of grapes: deals the hidden items out behind the grapes in a new order on every visit. Touching,
// removing and revealing are the scene's own touch components. An item drawn from several sprites holds a sorting
// group, which then takes the drawing order.
class GrapesMain : public engine::Behaviour
{
    ENGINE_TYPE(GrapesMain, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> outerList; // the grapes
    std::vector<engine::Ref<engine::GameObject>> innerList; // the hidden items, at least one per grape
    engine::Ref<engine::GameObject> normalInner;
    engine::Ref<engine::GameObject> mofliInner;

    void Deal();

protected:
    void Awake() override { Deal(); }
};
