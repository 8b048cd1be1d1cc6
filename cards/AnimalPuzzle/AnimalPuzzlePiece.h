#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"
#include "touch/vyx/VyxPositionSnap.h"

#include <glm/vec3.hpp>

#include <memory>

class AnimalPuzzleSet;

// A piece of an animal: dragged by the child, pulled into its place once let go near it, then locked there with a
// click.
class AnimalPuzzlePiece : public VyxBehaviour
{
    ENGINE_TYPE(AnimalPuzzlePiece, VyxBehaviour)
public:
    static constexpr float LOOSE_DRAG = 10.0f;
    static constexpr float PULLED_DRAG = 50.0f;
    static constexpr float PULLED_SNAP_RANGE = 100.0f; // once pulled, a piece cannot drift out of the pull
    static constexpr float LOCKED_SCALE = 0.95f;
    static constexpr float LOCK_SECONDS = 0.3f;
    static constexpr int LOOSE_ORDER = 10;
    static constexpr int HELD_ORDER = 50; // a held piece is drawn above the others
    static constexpr const char* FINISH_ROUTINE = "Finish";

    bool isFinishing = false;
    bool finished = false;
    engine::Ref<VyxPositionSnap> vyxps;
    engine::Ref<engine::Rigidbody2D> rBody;
    engine::Ref<AnimalPuzzleSet> puzzleSet;
    float defSnapRange = 0.0f;
    std::shared_ptr<engine::AudioClip> hamaruSE;
    int sortingOrder = 0; // the authored one, which a locked piece returns to

    void Setup();
    void SetSortingOrder(int order);
    int GetSortingOrder() const;
    // Moves the piece and its body together, so the next physics step does not pull it back.
    void PlaceAt(glm::vec3 position);
    engine::Routine Finish();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;
};
