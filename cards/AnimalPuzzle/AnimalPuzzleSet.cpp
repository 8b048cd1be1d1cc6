/*
 * Lays out one picture's pieces and notices when they have all locked. Setup clears isComplete,
 * shows the outline and pieces and resets each piece; Update then polls through CheckFinish.
 * Completion notifies the main object, plays the finish sequence and hides the outline and pieces
 * until a later Setup shows them again.
 */
#include "cards/AnimalPuzzle/AnimalPuzzleSet.h"

#include "cards/AnimalPuzzle/AnimalPuzzleMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(AnimalPuzzleSet)

void AnimalPuzzleSet::Describe(engine::TypeBuilder<AnimalPuzzleSet>& type)
{
    type.Field("pieceList", &AnimalPuzzleSet::pieceList)
        .Field("pieceDefaultPositions", &AnimalPuzzleSet::pieceDefaultPositions)
        .Field("isComplete", &AnimalPuzzleSet::isComplete)
        .Field("minSortingOrder", &AnimalPuzzleSet::minSortingOrder)
        .Field("baseObject", &AnimalPuzzleSet::baseObject)
        .Field("partsObject", &AnimalPuzzleSet::partsObject)
        .Operation("Setup", &AnimalPuzzleSet::Setup)
        .Operation("CheckFinish", &AnimalPuzzleSet::CheckFinish)
        .Operation("NormalizePieceOrder", &AnimalPuzzleSet::NormalizePieceOrder);
}

void AnimalPuzzleSet::Awake()
{
    main = engine::FindObjectOfType<AnimalPuzzleMain>();
    finishSOC = GetComponent<SequencialObjectController>();
    // The outline and the pieces' parent are the picture's children of those names unless the scene says otherwise.
    if (!baseObject)
        if (engine::Transform* outline = GetTransform().Find(BASE_NAME))
            baseObject = &outline->GetGameObject();
    if (!partsObject)
        if (engine::Transform* parts = GetTransform().Find(PARTS_NAME))
            partsObject = &parts->GetGameObject();
}

void AnimalPuzzleSet::Setup()
{
    isComplete = false;
    ShowPicture(true);
    if (SequencialObjectController* soc = finishSOC.Get())
        soc->PlaySequence(STOP_SEQUENCE);
    // Setup runs again whenever the picture comes round, so the flag keeps a mismatch to one log
    // entry per set.
    if (pieceDefaultPositions.size() < pieceList.size() && !_reportedMissingStarts)
    {
        _reportedMissingStarts = true;
        engine::Log::Error("AnimalPuzzleSet " + GetGameObject().Name() + ": " + std::to_string(pieceList.size()) +
                           " pieces but " + std::to_string(pieceDefaultPositions.size()) + " start places");
    }
    for (std::size_t i = 0; i < pieceList.size(); ++i)
    {
        AnimalPuzzlePiece* piece = pieceList[i].Get();
        if (!piece)
            continue;
        // With 5 pieces and 3 starts, the pieces at indexes 3 and 4 get null here: they stay where
        // they are but are still reset below.
        const engine::Transform* start = i < pieceDefaultPositions.size() ? pieceDefaultPositions[i].Get() : nullptr;
        if (start)
        {
            const glm::vec3 at = start->Position();
            piece->PlaceAt({at.x, at.y, 0.0f});
        }
        // Clears finished; flags left from the last round would let the next Update complete the
        // picture at once.
        piece->Setup();
    }
}

void AnimalPuzzleSet::CheckFinish()
{
    // An empty slot counts as finished, so it cannot block completion. all_of is true for an empty
    // list, so a set without pieces completes on its first Update.
    const bool allFinished =
        std::all_of(pieceList.begin(), pieceList.end(),
                    [](const engine::Ref<AnimalPuzzlePiece>& piece) { return !piece || piece->finished; });
    if (!allFinished)
        return;
    // Ends the polling in Update; without it the sound would play again and the sequence restart
    // on each frame.
    isComplete = true;
    if (AnimalPuzzleMain* controller = main.Get())
        controller->PuuzleComplete();
    if (SequencialObjectController* soc = finishSOC.Get())
        soc->PlaySequence(PLAY_SEQUENCE);
    ShowPicture(false);
}

void AnimalPuzzleSet::Update()
{
    if (!isComplete)
        CheckFinish();
}

void AnimalPuzzleSet::ShowPicture(bool shown)
{
    if (engine::GameObject* outline = baseObject.Get())
        outline->SetActive(shown);
    if (engine::GameObject* parts = partsObject.Get())
        parts->SetActive(shown);
}
