#pragma once

#include "cards/Puzzle/PuzzlePieceHyper.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class PuzzleMainHyper;

// A board of flipping pieces: complete only when every locked piece shows the same picture; a mixed board sends
// the pieces back to the corners.
class PuzzleSetHyper : public engine::Behaviour
{
    ENGINE_TYPE(PuzzleSetHyper, engine::Behaviour)
public:
    static constexpr const char* STOP_SEQUENCE = "stop";
    static constexpr const char* PLAY_SEQUENCE = "play";

    engine::Ref<PuzzleMainHyper> main;
    engine::Ref<SequencialObjectController> finishSOC;
    std::vector<engine::Ref<PuzzlePieceHyper>> pieceList;
    glm::vec2 posRange{3.0f, 2.0f};
    float rndRange = 0.0f; // kept for the scene's sake: these pieces lie exactly in their corners
    bool isComplete = false;
    int minSortingOrder = 5;
    std::vector<std::shared_ptr<engine::Sprite>> finishSprits; // by picture index
    engine::Ref<engine::SpriteRenderer> finishPanel;
    std::vector<std::shared_ptr<engine::Sprite>> groundSprits; // by picture index
    engine::Ref<engine::SpriteRenderer> groundPanel;
    std::shared_ptr<engine::Sprite> defaultGroundSprit;
    std::vector<glm::vec3> defaultPositions; // world start point of each list place, rebuilt at every start
    bool resetFlag = false;
    int groundIndex = 0;
    bool groundSetFlag = true;

    void Setup();
    void NormalizePieceOrder();
    int GetMinSortingOrder() const { return minSortingOrder; }
    void SetGroundIndex(int index);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowGround(const std::shared_ptr<engine::Sprite>& sprite);
    bool AllSamePicture(int& picture) const;
    void SendPiecesBack();
};
