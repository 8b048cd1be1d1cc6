#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class CookVegePiece;
class EaserMove;

// One vegetable: a row of slices held together by joints, which slides onto the board and off again.
class CookVegeSet : public engine::Behaviour
{
    ENGINE_TYPE(CookVegeSet, engine::Behaviour)
public:
    static constexpr int CUTS_TO_FINISH = 13;
    static constexpr float GONE_AFTER = 3.0f; // seconds from the slide-out

    std::vector<engine::Ref<CookVegePiece>> pieceList; // left to right
    int cutCount = 0;
    bool finished = false;
    engine::Ref<EaserMove> em;
    std::shared_ptr<engine::AudioClip> cutSE;

    void MoveIn();
    void MoveOut(float moveLength);
    // Cuts the joint on the left of the slice: the one that the slice before it holds.
    void CutFromLeft(CookVegePiece& piece);
    // Whether the slice before this one still holds its joint.
    bool CheckCuttable(const CookVegePiece& piece) const;
    void CountCut();
    bool isMoving() const;

protected:
    void Awake() override;

private:
    CookVegePiece* PieceBefore(const CookVegePiece& piece) const;
};
