#pragma once

#include "cards/Fukuwarai/FukuwaraiBaseType.h"
#include "cards/Fukuwarai/FukuwaraiPartsType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

class FukuwaraiBasePart;
class FukuwaraiPartElement;

namespace engine
{
class GameObject;
}

// The store of every face's parts and the places around the face where offered parts are laid out.
class FukuwaraiPart : public engine::Behaviour
{
    ENGINE_TYPE(FukuwaraiPart, engine::Behaviour)
public:
    std::vector<engine::Ref<FukuwaraiBasePart>> PartsMap; // indexed by face
    std::vector<engine::Ref<engine::GameObject>> pointArray;

    void DisableAllParts();
    // The face's eight parts, laid out in list order.
    void InitByBaseType(FukuwaraiBaseType baseType);
    // Every face's part of that kind, laid out in face order.
    void InitByPartsType(FukuwaraiPartsType partsType);

protected:
    void Awake() override;

private:
    // Shows the part on the place of that index; a missing part or place is skipped.
    void Offer(FukuwaraiPartElement* part, std::size_t place);
};
