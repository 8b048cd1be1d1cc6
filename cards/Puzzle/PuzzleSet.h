#pragma once

#include "cards/Puzzle/PuzzlePiece.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/vec2.hpp>

#include <vector>

class PuzzleMain;

// One picture cut into pieces: scatters them towards the four corners and sees when all have locked.
class PuzzleSet : public engine::Behaviour
{
    ENGINE_TYPE(PuzzleSet, engine::Behaviour)
public:
    static constexpr const char* STOP_SEQUENCE = "stop";
    static constexpr const char* PLAY_SEQUENCE = "play";

    engine::Ref<PuzzleMain> main;
    engine::Ref<SequencialObjectController> finishSOC;
    std::vector<engine::Ref<PuzzlePiece>> pieceList;
    glm::vec2 posRange{3.0f, 2.0f}; // local distance of the scatter corners
    float rndRange = 0.3f;          // largest random offset of a scattered piece, per axis
    bool isComplete = false;
    int minSortingOrder = 5; // locked pieces draw here, loose ones above

    void Setup();
    void NormalizePieceOrder();
    int GetMinSortingOrder() const { return minSortingOrder; }

protected:
    void Awake() override;
    void Update() override;
};
