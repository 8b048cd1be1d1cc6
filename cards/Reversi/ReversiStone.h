#pragma once

#include "cards/Reversi/ReversiStoneColor.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

class EaserMoveOnUpdate;
class SequencialObjectController;

namespace engine
{
class SpriteRenderer;
}

// A stone the child drags onto the board. Its colour changes at once when it is reversed; the picture follows
// the flip sequence.
class ReversiStone : public VyxBehaviour
{
    ENGINE_TYPE(ReversiStone, VyxBehaviour)
public:
    static constexpr int PLACED_SORTING_ORDER = 90;
    static constexpr float SHAKE_SCALE = 2.2f;

    ReversiStoneColor _stoneColor = ReversiStoneColor::None;
    engine::Ref<SequencialObjectController> _soc;
    engine::Ref<EaserMoveOnUpdate> _easerMove;
    std::string _defBlack = "DefBlack";
    std::string _defWhite = "DefWhite";
    std::string _toBlack = "ToBlack";
    std::string _toWhite = "ToWhite";
    bool _isReversing = false; // from the start of a flip until its sequence has ended
    std::function<void()> OnCompleteReverse;
    std::function<void()> OnTouchEnded; // run when the child lets go of the stone
    bool _isPlaced = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;

    ReversiStoneColor StoneColor() const { return _stoneColor; }
    bool IsReversing() const { return _isReversing; }
    bool IsPlaced() const { return _isPlaced; }

    void Setup(ReversiStoneColor color);
    void OnPlaced();
    void Reverse();
    void Shake();
    void EaseMove(glm::vec3 target, float duration);

    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void Play(const std::string& sequence);
    void StopBody();
};
