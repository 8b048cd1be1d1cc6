/*
 * Models a wheel picture as an outcome plus the state of a flash. The outcome sits in a private
 * field that CurItemType reads, and its number is also the position of its sprite in the icon
 * list. A flash is set by a toggle count and an interval, with its progress kept in the counter,
 * flag and timer next to them.
 */
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "engine/render/SpriteRenderer.h"

#include <functional>
#include <vector>

// One picture on the wheel: shows one of the ten outcomes and flashes its highlight when it wins.
class RouletteRouletteItem : public engine::Behaviour
{
    ENGINE_TYPE(RouletteRouletteItem, engine::Behaviour)
public:
    // The values run from 0 to 9 without a gap because they double as list indices. A new outcome
    // needs the next number, a higher ITEM_TYPE_COUNT and a row in the name table below.
    enum class ItemType
    {
        StrangeFace = 0,
        ElectricShock = 1,
        Hula = 2,
        PitFall = 3,
        Ghost = 4,
        Experiment = 5,
        UFO = 6,
        Sneeze = 7,
        Dog = 8,
        Cat = 9,
    };
    // Stays one above the highest value: Cat is 9, so the count is 10.
    static constexpr int ITEM_TYPE_COUNT = 10;

    std::vector<engine::Ref<engine::SpriteRenderer>> _iconSprites; // indexed by ItemType
    int _flashCount = 2;                                           // toggles of one flash
    float _interval = 0.5f;                                        // seconds between toggles
    engine::Ref<engine::SpriteRenderer> _flashSpriteRenderer;
    int _curFlashCount = 0;
    bool _isFlashing = false;
    float _timer = 0.0f;
    // Calling an empty std::function throws, so test it before the call.
    std::function<void(ItemType)> OnFinishFlashEvent; // run with the shown outcome when a flash ends

    ItemType CurItemType() const { return _curItemType; }
    void SelectIcon(ItemType type);
    void Flash();

protected:
    void Awake() override;
    void Update() override;

private:
    // Value 0, so CurItemType answers StrangeFace until another outcome is stored.
    ItemType _curItemType = ItemType::StrangeFace;
};

ENGINE_ENUM_NAMES(RouletteRouletteItem::ItemType, {RouletteRouletteItem::ItemType::StrangeFace, "StrangeFace"},
                  {RouletteRouletteItem::ItemType::ElectricShock, "ElectricShock"},
                  {RouletteRouletteItem::ItemType::Hula, "Hula"}, {RouletteRouletteItem::ItemType::PitFall, "PitFall"},
                  {RouletteRouletteItem::ItemType::Ghost, "Ghost"},
                  {RouletteRouletteItem::ItemType::Experiment, "Experiment"},
                  {RouletteRouletteItem::ItemType::UFO, "UFO"}, {RouletteRouletteItem::ItemType::Sneeze, "Sneeze"},
                  {RouletteRouletteItem::ItemType::Dog, "Dog"}, {RouletteRouletteItem::ItemType::Cat, "Cat"})
