#pragma once

#include "cards/AnimalPuzzle/AnimalPuzzlePiece.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "touch/sequence/SequencialObjectController.h"

#include <vector>

class AnimalPuzzleMain;

// One animal picture: its outline, its pieces laid out at their start places, and the finish animation once every
// piece has locked into place.
class AnimalPuzzleSet : public engine::Behaviour
{
    ENGINE_TYPE(AnimalPuzzleSet, engine::Behaviour)
public:
    static constexpr const char* STOP_SEQUENCE = "stop";
    static constexpr const char* PLAY_SEQUENCE = "play";
    static constexpr const char* BASE_NAME = "base";
    static constexpr const char* PARTS_NAME = "parts";

    engine::Ref<AnimalPuzzleMain> main;
    engine::Ref<SequencialObjectController> finishSOC;
    std::vector<engine::Ref<AnimalPuzzlePiece>> pieceList;
    std::vector<engine::Ref<engine::Transform>> pieceDefaultPositions; // parallel to pieceList
    bool isComplete = false;
    int minSortingOrder = 5;
    engine::Ref<engine::GameObject> baseObject;
    engine::Ref<engine::GameObject> partsObject;

    void Setup();
    void CheckFinish();
    void NormalizePieceOrder() {}
    int GetMinSortingOrder() const { return minSortingOrder; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowPicture(bool shown);
    bool _reportedMissingStarts = false;
};
