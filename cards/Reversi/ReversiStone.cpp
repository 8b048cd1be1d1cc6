/*
 * Gives a stone its colour, lets it be dragged until it is placed, and flips it afterwards.
 * Reverse starts a sequence and Update waits for it to stop before showing the resting picture,
 * while _stoneColor already holds the new colour. OnTouchEnd passes a release on to OnTouchEnded,
 * through which ReversiMain decides where the stone goes.
 */
#include "cards/Reversi/ReversiStone.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/easer/EaserMoveOnUpdate.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

ENGINE_DEFINE_TYPE(ReversiStone)

void ReversiStone::Describe(engine::TypeBuilder<ReversiStone>& type)
{
    type.Field("_stoneColor", &ReversiStone::_stoneColor)
        .Field("_soc", &ReversiStone::_soc)
        .Field("_easerMove", &ReversiStone::_easerMove)
        .Field("_defBlack", &ReversiStone::_defBlack)
        .Field("_defWhite", &ReversiStone::_defWhite)
        .Field("_toBlack", &ReversiStone::_toBlack)
        .Field("_toWhite", &ReversiStone::_toWhite)
        .Field("_spriteRenderers", &ReversiStone::_spriteRenderers)
        .Operation("OnPlaced", &ReversiStone::OnPlaced)
        .Operation("Reverse", &ReversiStone::Reverse)
        .Operation("Shake", &ReversiStone::Shake);
}

void ReversiStone::Setup(ReversiStoneColor color)
{
    if (color == ReversiStoneColor::White)
        Play(_defWhite);
    else if (color == ReversiStoneColor::Black)
        Play(_defBlack);
    _stoneColor = color;
}

// Ends dragging for good: nothing here enables it again or clears _isPlaced. The body is stopped
// so that leftover motion does not carry the stone off its square.
void ReversiStone::OnPlaced()
{
    _isPlaced = true;
    if (VyxDragable* drag = GetComponent<VyxDragable>())
        drag->SetEnabled(false);
    StopBody();
    for (const engine::Ref<engine::SpriteRenderer>& renderer : _spriteRenderers)
        if (renderer)
            renderer->sortingOrder = PLACED_SORTING_ORDER;
}

void ReversiStone::Reverse()
{
    _isReversing = true;
    if (_stoneColor == ReversiStoneColor::White)
    {
        Play(_toBlack);
        _stoneColor = ReversiStoneColor::Black;
    }
    else if (_stoneColor == ReversiStoneColor::Black)
    {
        Play(_toWhite);
        _stoneColor = ReversiStoneColor::White;
    }
}

// Sets one fixed scale on all axes, so repeated calls change nothing further; nothing here
// animates it or restores the old size.
void ReversiStone::Shake()
{
    GetTransform().SetLocalScale(glm::vec3(SHAKE_SCALE));
}

void ReversiStone::EaseMove(glm::vec3 target, float duration)
{
    EaserMoveOnUpdate* mover = _easerMove.Get();
    if (!mover)
        return;
    // The stone may be gone when the move ends, hence the Ref. Stopping the body there keeps
    // leftover velocity from carrying it past the target.
    engine::Ref<ReversiStone> self(this);
    mover->EaseMove(target, duration,
                    [self]
                    {
                        if (self)
                            self->StopBody();
                    });
}

void ReversiStone::OnTouchEnd(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchEnd(eventData);
    // A copy: the action may replace itself.
    if (const std::function<void()> action = OnTouchEnded)
        action();
}

void ReversiStone::Update()
{
    if (!_isReversing)
        return;
    const SequencialObjectController* soc = _soc.Get();
    // With no controller there is nothing to wait for, so the flip ends on the first Update after
    // Reverse.
    if (soc && soc->isPlaying)
        return;
    Play(_stoneColor == ReversiStoneColor::White ? _defWhite : _defBlack);
    // Cleared before the action runs, so the action sees a finished flip and can start another
    // with Reverse without having its flag wiped.
    _isReversing = false;
    if (const std::function<void()> action = OnCompleteReverse)
        action();
}

void ReversiStone::Play(const std::string& sequence)
{
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(sequence);
}

void ReversiStone::StopBody()
{
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->SetVelocity(glm::vec2(0.0f));
}
