/*
 * Deals the pieces out to the corners in shuffled order, then polls them until all are finished
 * and reports that to the PuzzleMain it found. Setup begins a round and Update does the watching.
 * The two share isComplete: Update sets it before notifying anyone, so the finish fires once a
 * round, and Setup clears it for the next.
 */
#include "cards/Puzzle/PuzzleSet.h"

#include "cards/Puzzle/PuzzleMain.h"
#include "cards/Puzzle/PuzzleOrder.h"
#include "core/base/ListExtension.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(PuzzleSet)

void PuzzleSet::Describe(engine::TypeBuilder<PuzzleSet>& type)
{
    type.Field("pieceList", &PuzzleSet::pieceList)
        .Field("posRange", &PuzzleSet::posRange)
        .Field("rndRange", &PuzzleSet::rndRange)
        .Field("isComplete", &PuzzleSet::isComplete)
        .Field("minSortingOrder", &PuzzleSet::minSortingOrder)
        .Operation("Setup", &PuzzleSet::Setup)
        .Operation("NormalizePieceOrder", &PuzzleSet::NormalizePieceOrder);
}

void PuzzleSet::Awake()
{
    main = engine::FindObjectOfType<PuzzleMain>();
    finishSOC = GetComponent<SequencialObjectController>();
}

void PuzzleSet::Setup()
{
    isComplete = false;
    if (SequencialObjectController* soc = finishSOC.Get())
        soc->PlaySequence(STOP_SEQUENCE);
    // The corner goes by list index, so shuffling the list is what changes where each piece lands.
    ListExtension::Shuffle(pieceList, 0);
    for (std::size_t i = 0; i < pieceList.size(); ++i)
    {
        PuzzlePiece* piece = pieceList[i].Get();
        if (!piece)
            continue;
        const glm::vec2 corner = PuzzleOrder::Corner(static_cast<int>(i));
        const float dx = engine::Random::Range(-rndRange, rndRange);
        const float dy = engine::Random::Range(-rndRange, rndRange);
        // With posRange (3, 2), rndRange 0.3 and a corner of (1, 1), x falls between 2.7 and 3.3
        // and y between 1.7 and 2.3.
        piece->GetTransform().SetLocalPosition({corner.x * posRange.x + dx, corner.y * posRange.y + dy, 0.0f});
        piece->Setup();
    }
    NormalizePieceOrder();
}

void PuzzleSet::NormalizePieceOrder()
{
    PuzzleOrder::Normalize(pieceList, minSortingOrder);
}

void PuzzleSet::Update()
{
    if (isComplete || pieceList.empty())
        return;
    // A null entry counts as unfinished, so a list with a hole in it does not complete.
    const bool allFinished =
        std::all_of(pieceList.begin(), pieceList.end(),
                    [](const engine::Ref<PuzzlePiece>& piece) { return piece && piece->finished; });
    if (!allFinished)
        return;
    isComplete = true;
    if (PuzzleMain* controller = main.Get())
        controller->PuuzleComplete();
    if (SequencialObjectController* soc = finishSOC.Get())
        soc->PlaySequence(PLAY_SEQUENCE);
}
