/*
 * Runs a puzzle in which locking the pieces is not enough: Update waits until all are finished,
 * then compares their curIndex. A match shows the finished picture, notifies the PuzzleMainHyper
 * and plays the finish sequence; a mismatch goes to SendPiecesBack, which returns the pieces to
 * the positions Setup stored in defaultPositions. That list runs parallel to pieceList, so the
 * order of pieceList must not change between two Setup calls. isComplete and resetFlag both hold
 * Update off, and groundSetFlag lets one SetGroundIndex call through per attempt.
 */
#include "cards/Puzzle/PuzzleSetHyper.h"

#include "cards/Puzzle/PuzzleMainHyper.h"
#include "cards/Puzzle/PuzzleOrder.h"
#include "core/audio/AudioManager.h"
#include "core/base/ListExtension.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(PuzzleSetHyper)

void PuzzleSetHyper::Describe(engine::TypeBuilder<PuzzleSetHyper>& type)
{
    type.Field("pieceList", &PuzzleSetHyper::pieceList)
        .Field("posRange", &PuzzleSetHyper::posRange)
        .Field("rndRange", &PuzzleSetHyper::rndRange)
        .Field("isComplete", &PuzzleSetHyper::isComplete)
        .Field("minSortingOrder", &PuzzleSetHyper::minSortingOrder)
        .Field("finishSprits", &PuzzleSetHyper::finishSprits)
        .Field("finishPanel", &PuzzleSetHyper::finishPanel)
        .Field("groundSprits", &PuzzleSetHyper::groundSprits)
        .Field("groundPanel", &PuzzleSetHyper::groundPanel)
        .Field("defaultGroundSprit", &PuzzleSetHyper::defaultGroundSprit)
        .Operation("Setup", &PuzzleSetHyper::Setup)
        .Operation("NormalizePieceOrder", &PuzzleSetHyper::NormalizePieceOrder)
        .Operation("SetGroundIndex", &PuzzleSetHyper::SetGroundIndex);
}

void PuzzleSetHyper::Awake()
{
    main = engine::FindObjectOfType<PuzzleMainHyper>();
    finishSOC = GetComponent<SequencialObjectController>();
}

void PuzzleSetHyper::ShowGround(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (engine::SpriteRenderer* panel = groundPanel.Get())
        panel->sprite = sprite;
}

void PuzzleSetHyper::Setup()
{
    defaultPositions.clear();
    isComplete = false;
    ShowGround(defaultGroundSprit);
    groundSetFlag = true;
    if (SequencialObjectController* soc = finishSOC.Get())
        soc->PlaySequence(STOP_SEQUENCE);
    ListExtension::Shuffle(pieceList, 0);
    for (std::size_t i = 0; i < pieceList.size(); ++i)
    {
        PuzzlePieceHyper* piece = pieceList[i].Get();
        if (!piece)
        {
            // Fills the place of the missing piece, so that defaultPositions[i] still belongs to
            // pieceList[i] for those after it.
            defaultPositions.push_back(GetTransform().Position());
            continue;
        }
        piece->ChangeSprite(static_cast<int>(i));
        const glm::vec2 corner = PuzzleOrder::Corner(static_cast<int>(i));
        piece->GetTransform().SetLocalPosition({corner.x * posRange.x, corner.y * posRange.y, 0.0f});
        // Read back in world space once the local position is set; taken earlier it would store
        // where the piece lay before this deal.
        defaultPositions.push_back(piece->GetTransform().Position());
        piece->Setup();
    }
    NormalizePieceOrder();
}

void PuzzleSetHyper::NormalizePieceOrder()
{
    PuzzleOrder::Normalize(pieceList, minSortingOrder);
}

void PuzzleSetHyper::SetGroundIndex(int index)
{
    // The first call after Setup or a send-back decides the ground, and later ones are dropped
    // until the flag is raised again. An index outside groundSprits uses up that turn too, but
    // leaves the sprite as it is.
    if (!groundSetFlag)
        return;
    groundIndex = index;
    if (index >= 0 && index < static_cast<int>(groundSprits.size()))
        ShowGround(groundSprits[static_cast<std::size_t>(index)]);
    groundSetFlag = false;
}

// Compares each piece with the first and hands back the first one's picture even when the answer
// is false: 2, 2, 1 gives false and 2. Nothing is checked for null here, so the list must be
// non-empty and without holes; Update has made sure of both.
bool PuzzleSetHyper::AllSamePicture(int& picture) const
{
    picture = pieceList.front()->curIndex;
    return std::all_of(pieceList.begin(), pieceList.end(),
                       [picture](const engine::Ref<PuzzlePieceHyper>& piece) { return piece->curIndex == picture; });
}

void PuzzleSetHyper::Update()
{
    if (isComplete || resetFlag || pieceList.empty())
        return;
    const bool allFinished =
        std::all_of(pieceList.begin(), pieceList.end(),
                    [](const engine::Ref<PuzzlePieceHyper>& piece) { return piece && piece->finished; });
    if (!allFinished)
        return;
    int picture = 0;
    if (!AllSamePicture(picture))
    {
        SendPiecesBack();
        return;
    }
    // A picture without a finish sprite leaves the panel unchanged, but the puzzle still
    // completes.
    if (engine::SpriteRenderer* panel = finishPanel.Get();
        panel && picture >= 0 && picture < static_cast<int>(finishSprits.size()))
        panel->sprite = finishSprits[static_cast<std::size_t>(picture)];
    isComplete = true;
    if (PuzzleMainHyper* controller = main.Get())
        controller->PuuzleComplete();
    if (SequencialObjectController* soc = finishSOC.Get())
        soc->PlaySequence(PLAY_SEQUENCE);
}

void PuzzleSetHyper::SendPiecesBack()
{
    if (PuzzleMainHyper* controller = main.Get())
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySE(controller->inCorrectSE);
    // While this is set Update does not judge the board, so the same mismatch is not punished
    // again every frame.
    resetFlag = true;
    for (std::size_t i = 0; i < pieceList.size(); ++i)
    {
        PuzzlePieceHyper* piece = pieceList[i].Get();
        if (!piece)
            continue;
        piece->Reset();
        // Pieces added to the list since Setup have no stored position; they are reset but not
        // moved.
        if (i < defaultPositions.size())
            piece->EaseMove(defaultPositions[i]);
    }
    ShowGround(defaultGroundSprit);
    groundSetFlag = true;
}
