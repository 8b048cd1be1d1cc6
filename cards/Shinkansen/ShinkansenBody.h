#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceState.h"
#include "cards/Shinkansen/ShinkansenMoveDirectionState.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

namespace engine
{
class Rigidbody2D;
}

class ShinkansenMain;

// The train: a touch stops it, a flick sends it off towards its top speed, and once beyond the loop bound it
// comes back in at the other side with its passengers reseated. Its speed is driven once per rendered frame.
class ShinkansenBody : public VyxBehaviour
{
    ENGINE_TYPE(ShinkansenBody, VyxBehaviour)
public:
    static constexpr float WILL_MOVE_VELOCITY = 35.0f; // world units per second; a faster release runs
    static constexpr float TGT_VELOCITY = 1500.0f;
    static constexpr float LOOP_POSITION = 170.0f;
    static constexpr float APPEARANCE_POSITION = 135.0f;
    static constexpr float NORMAL_POSITION = 125.0f;

    ShinkansenAppearanceState appearanceState() const { return _appearanceState; }
    bool willMove() const;
    ShinkansenMoveDirectionState direction() const;

    void CheckAppearanceState();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Rigidbody2D* Rigidbody() const;
    ShinkansenMain* main();
    float HorizontalVelocity() const;

    ShinkansenAppearanceState _appearanceState = ShinkansenAppearanceState::NORMAL;
    mutable engine::Ref<engine::Rigidbody2D> _rigidbody; // found on first use
    mutable bool _rigidbodyWarned = false;
    engine::Ref<ShinkansenMain> _main;
};
