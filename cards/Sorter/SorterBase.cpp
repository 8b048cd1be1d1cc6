/*
 * Resets its holes as a group and decides when the board is done. Holes call ClearCheck after
 * marking themselves fitted, and a full count plays the sound and passes control to the card's
 * Clear.
 */
#include "cards/Sorter/SorterBase.h"

#include "cards/Sorter/SorterHole.h"
#include "cards/Sorter/SorterMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(SorterBase)

void SorterBase::Describe(engine::TypeBuilder<SorterBase>& type)
{
    type.Field("Hole", &SorterBase::Hole)
        .Field("ClearSE", &SorterBase::ClearSE)
        .Operation("Initialize", &SorterBase::Initialize);
}

SorterMain* SorterBase::main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<SorterMain>());
    return _main.Get();
}

void SorterBase::Initialize()
{
    for (const auto& hole : Hole)
        if (auto* sorterHole = hole ? hole->GetComponent<SorterHole>() : nullptr)
            sorterHole->Initialize();
}

void SorterBase::ClearCheck()
{
    int filled = 0;
    for (const auto& hole : Hole)
        if (const auto* sorterHole = hole ? hole->GetComponent<SorterHole>() : nullptr)
            filled += sorterHole->Fitting;
    // A missing hole adds nothing but still counts in the size, so three entries with one missing
    // reach 2 and do not clear. An empty list passes at once with 0.
    if (filled < static_cast<int>(Hole.size()))
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(ClearSE);
    if (SorterMain* card = main())
        card->Clear();
}
