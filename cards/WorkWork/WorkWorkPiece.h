#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxDragable.h"

#include <glm/vec2.hpp>

#include <memory>

class WorkWorkBase;

// A tile of the sliding puzzle: beside the gap it follows the finger along the one axis into the gap and settles,
// on release, in whichever of the two cells is nearer.
class WorkWorkPiece : public VyxDragable
{
    ENGINE_TYPE(WorkWorkPiece, VyxDragable)
public:
    static constexpr float PRESS_SCALE = 1.1f;

    bool IsEmpty = false;       // the invisible gap
    glm::vec2 CorrectPos{0.0f}; // home cell, whole numbers
    glm::vec2 GridPos{0.0f};    // the cell it stands on now
    bool IsCorrectPos = false;
    glm::vec2 DefPos{0.0f}; // world position of the home cell
    glm::vec2 StartPos{0.0f};
    glm::vec2 TargetPos{0.0f};
    engine::Ref<WorkWorkPiece> TargetPiece;
    glm::vec2 limitDistance{0.0f};
    engine::Ref<WorkWorkBase> myBase;
    std::shared_ptr<engine::AudioClip> MoveEndSE;
    bool movable = false;

    void Initialize();
    void CheckIsCorrect();
    void UpDatePosAtShuffle();
    void UpDatePos();

    void OnTouchBegan(engine::PointerEventData& e) override;
    void OnTouchEnd(engine::PointerEventData& e) override;
    void DragUpdate() override;
    glm::vec2 CalcDistance() override;

private:
    void PlaceAt(glm::vec2 position);
    void StopBody();
    // Trades cells with the gap: this piece to the gap's cell, the gap to this piece's.
    void SwapWithTarget();
};
