/*
 * Looks up and shows the parts of one face, using the kind's number as the list index. Part does
 * the checked lookup that EnableParts and MissingKinds rely on, so the order of PartsList must
 * follow the kind enum.
 */
#include "cards/Fukuwarai/FukuwaraiBasePart.h"

#include "cards/Fukuwarai/FukuwaraiPartElement.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(FukuwaraiBasePart)

void FukuwaraiBasePart::Describe(engine::TypeBuilder<FukuwaraiBasePart>& type)
{
    type.Field("PartsList", &FukuwaraiBasePart::PartsList)
        .Operation("DisableAllParts", &FukuwaraiBasePart::DisableAllParts)
        .Operation("EnableAllParts", &FukuwaraiBasePart::EnableAllParts);
}

void FukuwaraiBasePart::ShowAll(bool shown)
{
    for (const auto& part : PartsList)
        if (part)
            part->GetGameObject().SetActive(shown);
}

void FukuwaraiBasePart::DisableAllParts()
{
    ShowAll(false);
}

void FukuwaraiBasePart::EnableAllParts()
{
    ShowAll(true);
}

FukuwaraiPartElement* FukuwaraiBasePart::Part(FukuwaraiPartsType partsType) const
{
    const auto index = static_cast<std::size_t>(partsType);
    // A kind past the end of the list and an empty entry both give null.
    return index < PartsList.size() ? PartsList[index].Get() : nullptr;
}

engine::GameObject* FukuwaraiBasePart::EnableParts(FukuwaraiPartsType partsType)
{
    FukuwaraiPartElement* part = Part(partsType);
    if (!part)
        return nullptr;
    // Other parts keep their state, so showing one kind alone needs DisableAllParts first.
    part->GetGameObject().SetActive(true);
    return &part->GetGameObject();
}

int FukuwaraiBasePart::MissingKinds() const
{
    int missing = 0;
    // Each failed lookup adds 1: with eight kinds, a list of six filled entries gives 2.
    for (int kind = 0; kind < FUKUWARAI_PARTS_COUNT; ++kind)
        missing += Part(static_cast<FukuwaraiPartsType>(kind)) == nullptr;
    return missing;
}
