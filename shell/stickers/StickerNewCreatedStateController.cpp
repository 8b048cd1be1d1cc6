/*
 * Passes the end of an animator state on to the nearest Sticker.
 */
#include "shell/stickers/StickerNewCreatedStateController.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "shell/stickers/Sticker.h"

ENGINE_STATE_BEHAVIOUR(StickerNewCreatedStateController)

void StickerNewCreatedStateController::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    // The cast calls OnReceive through the IReceiveMessage interface; without a Sticker the exit
    // is ignored.
    if (Sticker* sticker = animator.GetComponentInParent<Sticker>())
        static_cast<IReceiveMessage&>(*sticker).OnReceive();
}

const char* StickerNewCreatedStateController::Name()
{
    return "StickerNewCreatedStateController";
}
