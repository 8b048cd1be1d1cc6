#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <memory>

class PuzzleSet;

// A piece of the picture: dragged by the child, pulled into its place once released near it, then locked there.
class PuzzlePiece : public VyxBehaviour
{
    ENGINE_TYPE(PuzzlePiece, VyxBehaviour)
public:
    static constexpr float LOOSE_DRAG = 10.0f;
    static constexpr float PULLED_DRAG = 50.0f;
    static constexpr float PULLED_SNAP_RANGE = 100.0f; // nothing can leave the pull once it has begun
    static constexpr float LOCKED_SCALE = 0.95f;       // sunk slightly into the board
    static constexpr float LOCK_SECONDS = 0.3f;
    static constexpr int LOOSE_ORDER = 10;
    static constexpr int TOUCHED_ORDER = 20;
    static constexpr const char* LOCK_ROUTINE = "FinishCoroutine";

    bool isFinishing = false;
    bool finished = false;
    engine::Ref<VyxPositionSnap> tsps;
    engine::Ref<engine::Rigidbody2D> rBody;
    engine::Ref<PuzzleSet> puzzleSet;
    float defSnapRange = 0.0f;
    std::shared_ptr<engine::AudioClip> hamaruSE;

    void Setup();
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
