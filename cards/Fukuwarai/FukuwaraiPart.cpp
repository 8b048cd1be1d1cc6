/*
 * Lays face parts out on a shared set of places, either the parts of one face or one kind of part
 * from each face. Both ways first hide what was shown before, then hand parts to Offer with a
 * place index, so two layouts do not mix. Awake checks the lists once and logs what is lacking,
 * but the layout code still copes with gaps.
 */
#include "cards/Fukuwarai/FukuwaraiPart.h"

#include "cards/Fukuwarai/FukuwaraiBasePart.h"
#include "cards/Fukuwarai/FukuwaraiPartElement.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(FukuwaraiPart)

void FukuwaraiPart::Describe(engine::TypeBuilder<FukuwaraiPart>& type)
{
    type.Field("PartsMap", &FukuwaraiPart::PartsMap)
        .Field("pointArray", &FukuwaraiPart::pointArray)
        .Operation("DisableAllParts", &FukuwaraiPart::DisableAllParts);
}

void FukuwaraiPart::Awake()
{
    const std::string name = GetGameObject().Name();
    for (std::size_t i = 0; i < PartsMap.size(); ++i)
    {
        const FukuwaraiBasePart* face = PartsMap[i].Get();
        const int missing = face ? face->MissingKinds() : FUKUWARAI_PARTS_COUNT;
        if (missing > 0)
            engine::Log::Error("FukuwaraiPart " + name + ": face " + std::to_string(i) + " lacks " +
                               std::to_string(missing) + " of its parts");
    }
    // One layout needs a place for each kind and the other a place for each face, so the larger
    // count decides: 3 faces need 8 places, 10 faces need 10.
    const std::size_t wanted = std::max<std::size_t>(FUKUWARAI_PARTS_COUNT, PartsMap.size());
    if (pointArray.size() < wanted)
        engine::Log::Error("FukuwaraiPart " + name + ": " + std::to_string(pointArray.size()) + " places for " +
                           std::to_string(wanted) + " parts");
}

void FukuwaraiPart::DisableAllParts()
{
    for (const auto& face : PartsMap)
        if (face)
            face->DisableAllParts();
}

void FukuwaraiPart::Offer(FukuwaraiPartElement* part, std::size_t place)
{
    // An index past the end counts as no place, so parts beyond the last place stay hidden.
    const engine::GameObject* point = place < pointArray.size() ? pointArray[place].Get() : nullptr;
    if (!part || !point)
        return;
    engine::Transform& t = part->GetTransform();
    t.SetPosition(point->GetTransform().Position());
    t.SetEulerAngles(glm::vec3(0.0f));
    part->GetGameObject().SetActive(true);
}

void FukuwaraiPart::InitByBaseType(FukuwaraiBaseType baseType)
{
    DisableAllParts();
    // A negative value turns into a huge index here, so the range test below rejects it as well.
    const auto index = static_cast<std::size_t>(baseType);
    const FukuwaraiBasePart* face = index < PartsMap.size() ? PartsMap[index].Get() : nullptr;
    if (!face)
        return;
    for (std::size_t i = 0; i < face->PartsList.size(); ++i)
        Offer(face->PartsList[i].Get(), i);
}

void FukuwaraiPart::InitByPartsType(FukuwaraiPartsType partsType)
{
    DisableAllParts();
    // The place index is the face index, so a face without this part leaves its place empty and
    // the others do not move up.
    for (std::size_t i = 0; i < PartsMap.size(); ++i)
        if (const FukuwaraiBasePart* face = PartsMap[i].Get())
            Offer(face->Part(partsType), i);
}
