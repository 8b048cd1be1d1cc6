/*
 * Joins the touch handling of VyxBehaviour with the static steps of PuzzlePieceSteps for the plain
 * edition's pieces.
 */
#pragma once

#include "cards/Puzzle/PuzzlePieceSteps.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <memory>

class PuzzleSet;

// A piece of the picture: dragged by the child, pulled into its place once released near it, then locked there.
class PuzzlePiece : public VyxBehaviour, public PuzzlePieceSteps
{
    ENGINE_TYPE(PuzzlePiece, VyxBehaviour)
public:
    // Goes up as soon as the piece has snapped; finished follows LOCK_SECONDS after the lock.
    bool isFinishing = false;
    bool finished = false;
    engine::Ref<VyxPositionSnap> tsps;
    engine::Ref<engine::Rigidbody2D> rBody;
    engine::Ref<PuzzleSet> puzzleSet;
    // The snap radius read in Awake, which stays 0 without a snap component.
    float defSnapRange = 0.0f;
    std::shared_ptr<engine::AudioClip> hamaruSE;

    void Setup();
    // Hides the static function of the same name in PuzzlePieceSteps, so calls to that one must be
    // qualified.
    void SetSortingOrder(int order);
    int GetSortingOrder() const;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine FinishCoroutine();
};
