/*
 * Play shows the cherry, restarts its fall animation and leaves a routine watching the animator
 * until the fall is over; then the controller clears the object and the mascot eats. Setting the
 * mascot to EAT at the very start keeps PlayFallObj from dropping anything else meanwhile.
 */
#include "cards/CherryBlossoms/CherryBlossomsCherry.h"

#include "cards/CherryBlossoms/CherryBlossomsMain.h"
#include "cards/CherryBlossoms/CherryBlossomsMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(CherryBlossomsCherry)

void CherryBlossomsCherry::Describe(engine::TypeBuilder<CherryBlossomsCherry>& type)
{
    type.Field("cherry", &CherryBlossomsCherry::cherry)
        .Field("clip", &CherryBlossomsCherry::clip)
        .Operation("Play", &CherryBlossomsCherry::Play)
        .Operation("Reset", &CherryBlossomsCherry::Reset);
}

void CherryBlossomsCherry::Awake()
{
    animator.Reset(GetComponent<engine::Animator>());
    hash = engine::Animator::StringToHash(FALL_STATE);
}

void CherryBlossomsCherry::Play()
{
    if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
        mofli->state = CherryBlossomsMofliState::EAT;
    if (cherry)
        cherry->SetActive(true);
    if (engine::Animator* fall = animator.Get())
    {
        // Reset leaves the animator disabled, so it has to be enabled again for each fall.
        fall->SetEnabled(true);
        fall->Play(FALL_STATE, 0, 0.0f); // from its start, also when a previous fall left it current
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
    StopRoutine(_routine);
    _routine = StartRoutine(WaitFallRoutine());
}

engine::Routine CherryBlossomsCherry::WaitFallRoutine()
{
    while (true)
    {
        // Waiting before the first check gives the animator time to take up the restarted state;
        // the time read could otherwise belong to the previous fall.
        co_await engine::WaitPhysicsStep{};
        const engine::Animator* fall = animator.Get();
        // Normalized time reaches 1 at the end of the state, whatever its length. A missing
        // animator ends the wait too, so the mascot is not left waiting.
        if (!fall || fall->GetCurrentAnimatorStateInfo(0).normalizedTime > 1.0f)
            break;
    }
    if (CherryBlossomsMain* main = CherryBlossomsMain::Instance())
        main->ResetCurFallObj();
    if (CherryBlossomsMofli* mofli = CherryBlossomsMofli::Instance())
        mofli->EatCherry();
}

void CherryBlossomsCherry::Reset()
{
    if (engine::Animator* fall = animator.Get())
        fall->SetEnabled(false);
    if (cherry)
        cherry->SetActive(false);
    StopRoutine(_routine);
    _routine = {};
}
