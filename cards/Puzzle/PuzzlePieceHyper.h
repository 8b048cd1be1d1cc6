#pragma once

#include "cards/Puzzle/PuzzlePieceSteps.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/easer/EaserMove.h"
#include "touch/vyx/VyxBehaviour.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class PuzzleSetHyper;

// A piece that keeps flipping through its part of several pictures until the child holds it, then locks into
// its place like any puzzle piece.
class PuzzlePieceHyper : public VyxBehaviour, public PuzzlePieceSteps
{
    ENGINE_TYPE(PuzzlePieceHyper, VyxBehaviour)
public:
    static constexpr float SNAP_RANGE = 2.0f; // every piece's pull radius, whatever the scene says
    static constexpr int PULLED_ORDER = 1;
    static constexpr int LOCKED_ORDER = 5;

    bool isFinishing = false;
    bool finished = false;
    engine::Ref<VyxPositionSnap> tsps;
    engine::Ref<engine::Rigidbody2D> rBody;
    engine::Ref<PuzzleSetHyper> puzzleSet;
    float defSnapRange = 0.0f;
    std::shared_ptr<engine::AudioClip> hamaruSE;
    std::vector<std::shared_ptr<engine::Sprite>> sprList; // this piece's part of each picture
    int curIndex = 0;
    float interval = 0.5f; // seconds between two flips
    float elpsedTime = 0.0f;
    float offset = 0.0f; // start value of elpsedTime, so that pieces need not flip in step
    engine::Ref<EaserMove> easerMove;
    bool resetFlag = false;
    bool isChangingSprite = true;

    void Setup();
    void SetSortingOrder(int order);
    int GetSortingOrder() const;
    void ChangeSprite();
    void ChangeSprite(int index);
    void EaseMove(glm::vec3 pos);
    void Reset();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsGliding() const;
    void ShowCurrent();
    engine::Routine FinishCoroutine();
};
