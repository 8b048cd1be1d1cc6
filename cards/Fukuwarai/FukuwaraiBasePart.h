#pragma once

#include "cards/Fukuwarai/FukuwaraiPartsType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class FukuwaraiPartElement;

namespace engine
{
class GameObject;
}

// One face's eight parts, indexed by kind.
class FukuwaraiBasePart : public engine::Behaviour
{
    ENGINE_TYPE(FukuwaraiBasePart, engine::Behaviour)
public:
    std::vector<engine::Ref<FukuwaraiPartElement>> PartsList;

    void DisableAllParts();
    void EnableAllParts();
    // Shows the part of that kind and gives its object; none when the list lacks it.
    engine::GameObject* EnableParts(FukuwaraiPartsType partsType);
    FukuwaraiPartElement* Part(FukuwaraiPartsType partsType) const;
    // The kinds missing from the list, for the card's check at creation.
    int MissingKinds() const;

private:
    void ShowAll(bool shown);
};
