/*
 * Runs a cat through a drop, a pause and a run to one side, as one routine that waits on a shared
 * tween. Play starts the routine, and the tween's isMoving flag tells it when a leg is over. Taps
 * change the run from outside the routine by giving the same tween a new target. The state field
 * records which way the cat is heading, so a tap knows which exit is the other one.
 */
#include "touch/motion/CherryBlossomsFallingCat.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Random.h"
#include "touch/easer/EaserMove.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>

namespace
{
constexpr float FACING_RIGHT = 180.0f; // a half turn about y mirrors the picture
constexpr float FACING_LEFT = 0.0f;
} // namespace

void CherryBlossomsFallingCat::Play()
{
    Cry();
    // The old routine goes first, otherwise two of them would drive the same tween when Play is
    // called again midway.
    _owner.StopRoutine(_routine);
    _routine = _owner.StartRoutine(FallRoutine());
}

void CherryBlossomsFallingCat::Cry()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(_f.crySE);
}

bool CherryBlossomsFallingCat::IsPlaying() const
{
    // True through the pause after landing as well, unlike IsMoving, which follows the tween
    // alone.
    return _routine && _owner.IsRunning(_routine);
}

bool CherryBlossomsFallingCat::IsMoving() const
{
    const EaserMove* move = _f.easerMove.Get();
    return move && move->isMoving;
}

engine::Routine CherryBlossomsFallingCat::FallRoutine()
{
    EaserMove* move = _f.easerMove.Get();
    // Without a tween the routine ends here, and neither callback is raised.
    if (!move)
        co_return;
    _f.state = CherryBlossomsCatState::FALL;
    move->_ease = EaserEase::CherryBlosAnimalFall;
    move->EaseMove(_f.fallPos, DROP_SECONDS);
    // The tween is looked up afresh at each check, so a reference that has become empty ends the
    // wait instead of being dereferenced.
    const auto moving = [this] { return IsMoving(); };
    co_await engine::WaitWhile{moving};

    if (onLanded)
        onLanded();
    if (ActiveObjectSelector* poses = _f.activeObjectSelector.Get())
        poses->SelectObjectByIndex(POSE_LANDED);
    co_await engine::WaitSeconds{LANDED_SECONDS};

    if (ActiveObjectSelector* poses = _f.activeObjectSelector.Get())
        poses->SelectObjectByIndex(POSE_RUNNING);
    if (SequencialObjectController* frames = _f.sequencialObjectController.Get())
        frames->PlaySequence(SEQUENCE_RUN);
    // The upper bound is exclusive, so the draw is 0 or 1 and picks either side.
    if (engine::Random::Range(0, 2) == 1)
        RunRight();
    else
        RunLeft();
    // A tap retargets the tween without touching this routine, so one wait covers the run with its
    // turns.
    co_await engine::WaitWhile{moving};
    if (onRunEnded)
        onRunEnded();
}

void CherryBlossomsFallingCat::TouchBegan()
{
    // The state still names a direction after the cat has reached its exit; this check makes taps
    // there do nothing. During the drop the state is FALL, which matches neither branch below.
    if (!IsMoving())
        return;
    if (_f.state == CherryBlossomsCatState::RUNRIGHT)
    {
        Cry();
        RunLeft();
    }
    else if (_f.state == CherryBlossomsCatState::RUNLEFT)
    {
        Cry();
        RunRight();
    }
}

void CherryBlossomsFallingCat::RunRight()
{
    RunTo(_f.rightEnd, CherryBlossomsCatState::RUNRIGHT, FACING_RIGHT);
}

void CherryBlossomsFallingCat::RunLeft()
{
    RunTo(_f.leftEnd, CherryBlossomsCatState::RUNLEFT, FACING_LEFT);
}

void CherryBlossomsFallingCat::RunTo(glm::vec3 target, CherryBlossomsCatState state, float yRotation)
{
    EaserMove* move = _f.easerMove.Get();
    if (!move)
        return;
    _f.state = state;
    engine::Transform& transform = move->GetTransform();
    // A speed of zero or less would never arrive: the cat is at the exit at once.
    const float distance = glm::distance(transform.Position(), target);
    // Timing by the distance left keeps the speed steady after a turn: 6 units at speed 3 take 2
    // s, and from 2 units away 0.67 s.
    const float duration = _f.runSpeed > 0.0f ? distance / _f.runSpeed : 0.0f;
    move->_ease = EaserEase::Flat;
    transform.SetEulerAngles({0.0f, yRotation, 0.0f});
    move->EaseMove(target, duration);
}

void CherryBlossomsFallingCat::Reset()
{
    // The routine is stopped before the tween; if it were still alive, the halted tween would end
    // its wait and let it carry on to the next step.
    _owner.StopRoutine(_routine);
    _routine = {};
    if (EaserMove* move = _f.easerMove.Get())
    {
        move->Stop();
        move->GetTransform().SetPosition(_f.defPos);
        move->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    }
    if (ActiveObjectSelector* poses = _f.activeObjectSelector.Get())
        poses->SelectDefaultObject();
    if (SequencialObjectController* frames = _f.sequencialObjectController.Get())
        frames->PlaySequence(SEQUENCE_REST);
}
