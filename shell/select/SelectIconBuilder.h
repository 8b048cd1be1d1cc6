#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}

// Lays out the selection menu's card icons when the menu is created: one icon from the template for every card
// of the catalogue whose scene is in the build list, named after its level, at the slot the catalogue's order
// gives it (pages of `columns` x `rows`, filled row by row). A card not yet built leaves its slot empty. Each icon
// shows its card's own small picture, so a child who cannot read the label finds the card again.
class SelectIconBuilder : public engine::Behaviour
{
    ENGINE_TYPE(SelectIconBuilder, engine::Behaviour)
public:
    std::shared_ptr<engine::GameObject> iconTemplate;
    std::vector<engine::Ref<engine::Transform>> pageGroups; // where each page's icons go
    int columns = 5;
    int rows = 3;
    glm::vec2 cellSize{180.0f, 150.0f};              // canvas units between icon centres
    int newCardPage = 4;                             // icons on this page are the new ones
    std::vector<engine::Color> iconColors;           // the icons' picture colours, in turn
    std::string markFolder = "Sprites/Select/Cards"; // each card's small picture, named after its level

    // How many icons it made.
    int Build();

protected:
    void Awake() override { Build(); }

private:
    void Place(engine::GameObject& icon, int slot, int index) const;
    void ShowMark(engine::GameObject& mark, const std::string& level) const;
};
