#pragma once

#include "cards/Boushi/IBoushiOnChangeState.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

namespace engine
{
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

class BoushiMofli;

// One hat on the shelf: dropped on the Mofli's head it dresses the Mofli and hides (the costume shows it), pressed
// while worn it comes off, and it goes back to the shelf when another hat takes its place.
class BoushiIcon : public VyxBehaviour, public IBoushiOnChangeState
{
    ENGINE_TYPE(BoushiIcon, VyxBehaviour)
public:
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<BoushiMofli> mofli;
    engine::Ref<engine::SpriteRenderer> spChild; // the hat's picture
    BoushiMofliState tgtState = BoushiMofliState::NONE;
    glm::vec2 defPos{0.0f}; // the shelf place

    BoushiMofli* Mofli();
    // The last of the active sprite renderers on the hat and below, taken on first use.
    engine::SpriteRenderer* SpChild();
    engine::Rigidbody2D* Body();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
    void OnChangeState(BoushiMofliState cur, BoushiMofliState prev) override;

protected:
    void Start() override;

private:
    void Stop();
};
