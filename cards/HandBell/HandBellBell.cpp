/*
 * Rings the bell on a tap or a brisk drag, and can also shake it silently until told to stop.
 * RingBell and Shake share PlayAnim, but only RingBell makes a sound. LateUpdate watches for the
 * animation to end, then either starts another shake or restores the still pose. Each touch
 * records a fixed start for judging taps and a moving start that advances with every ring of a
 * drag.
 */
#include "cards/HandBell/HandBellBell.h"

#include "core/audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(HandBellBell)

void HandBellBell::Describe(engine::TypeBuilder<HandBellBell>& type)
{
    type.Field("_singleClip", &HandBellBell::_singleClip)
        .Field("_velocityThreshold", &HandBellBell::_velocityThreshold)
        .Field("_moveThreshold", &HandBellBell::_moveThreshold)
        .Field("_playStateName", &HandBellBell::_playStateName)
        .Operation("RingBell", &HandBellBell::RingBell)
        .Operation("Shake", &HandBellBell::Shake)
        .Operation("StopShake", &HandBellBell::StopShake);
}

void HandBellBell::Start()
{
    _animator.Reset(GetComponent<engine::Animator>());
    _objectSelector.Reset(GetComponent<ActiveObjectSelector>());
}

void HandBellBell::RingBell()
{
    // Each ring takes a channel of its own, so a quick second ring does not cut the first one short.
    if (AudioManager* audio = AudioManager::Instance())
        _handle = audio->PlayManageSE(_singleClip);
    // The normal speed is passed explicitly because a shake may have left a random one on the
    // animator.
    PlayAnim(1.0f);
}

void HandBellBell::PlayAnim(float speed)
{
    if (engine::Animator* animator = _animator.Get())
    {
        animator->speed = speed;
        // Starting at time zero replays the state from its beginning even if it is already
        // running.
        animator->Play(_playStateName, 0, 0.0f);
    }
    if (ActiveObjectSelector* poses = _objectSelector.Get())
        poses->SelectObjectByIndex(POSE_RINGING);
}

void HandBellBell::Shake()
{
    _isShaking = true;
    PlayAnim(engine::Random::Range(SHAKE_SPEED_MIN, SHAKE_SPEED_MAX));
}

void HandBellBell::StopShake()
{
    // The pass in progress still plays out; LateUpdate restores the still pose afterwards.
    _isShaking = false;
}

bool HandBellBell::IsPlayingAnim() const
{
    const engine::Animator* animator = _animator.Get();
    // Without an animator nothing counts as playing, so LateUpdate puts the pose back without
    // waiting.
    if (!animator)
        return false;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The name is checked because another state may be current; a normalized time of 1 means one
    // full pass is done.
    return info.IsName(_playStateName) && info.normalizedTime < 1.0f;
}

void HandBellBell::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    _touchBeganPos = Position2D();
    _moveStartPos = _touchBeganPos;
}

void HandBellBell::OnTouchEnd(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchEnd(eventData);
    // This measures the bell, not the finger, so a drag that brings the bell back to its start
    // also rings on release.
    if (glm::distance(Position2D(), _touchBeganPos) < TAP_DISTANCE)
        RingBell();
}

void HandBellBell::Update()
{
    if (!IsGrabbed())
        return;
    const engine::Rigidbody2D* body = GetRigidbody2D();
    // A slow drag does not ring, however far it goes. The start point stays put meanwhile, so the
    // distance keeps growing and a later fast frame can ring at once.
    if (!body || body->Speed() <= _velocityThreshold)
        return;
    const glm::vec2 position = Position2D();
    if (glm::distance(position, _moveStartPos) > _moveThreshold)
    {
        // The next stretch is measured from here: with a threshold of 1 along a line, a ring at
        // 1.2 means the next needs more than 2.2.
        _moveStartPos = position;
        RingBell();
    }
}

void HandBellBell::LateUpdate()
{
    if (IsPlayingAnim())
        return;
    if (_isShaking)
    {
        // A new speed for each pass keeps a long shake from looking mechanical.
        PlayAnim(engine::Random::Range(SHAKE_SPEED_MIN, SHAKE_SPEED_MAX));
        return;
    }
    ActiveObjectSelector* poses = _objectSelector.Get();
    // The pose is selected only when it differs, not on every idle frame.
    if (poses && poses->CurObjIndex() != POSE_STILL)
        poses->SelectObjectByIndex(POSE_STILL);
}

glm::vec2 HandBellBell::Position2D() const
{
    return glm::vec2(GetTransform().Position());
}
