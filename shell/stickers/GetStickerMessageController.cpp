/*
 * Shows one message object with a sound and an animation, and reports back when the animation is
 * over. Setup finds the parts and hides the message; ShowMessage then starts a routine that shows
 * it, polls the animator once a physics step, hides it and runs the callback. Parts that are
 * missing are skipped, so the callback still comes.
 */
#include "shell/stickers/GetStickerMessageController.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(GetStickerMessageController)

void GetStickerMessageController::Describe(engine::TypeBuilder<GetStickerMessageController>& type)
{
    type.Field("messageObj", &GetStickerMessageController::messageObj)
        .Field("clip", &GetStickerMessageController::clip)
        .Field("animator", &GetStickerMessageController::animator)
        .Operation("Setup", &GetStickerMessageController::Setup)
        .Operation("HideMessage", &GetStickerMessageController::HideMessage);
}

void GetStickerMessageController::Setup()
{
    // References that are already set are kept; the lookup by name is only the fallback, and the
    // animator is then taken from the message object.
    if (!messageObj)
        messageObj.Reset(engine::FindGameObject(MESSAGE_OBJECT_NAME));
    engine::GameObject* message = messageObj.Get();
    if (!message)
    {
        engine::Log::Warning(GetGameObject().Path() + ": no message object \"" + MESSAGE_OBJECT_NAME +
                             "\"; stickers are awarded without a message");
        return;
    }
    if (!animator)
        animator.Reset(message->GetComponent<engine::Animator>());
    message->SetActive(false);
}

void GetStickerMessageController::ShowMessage(std::function<void()> onComplete)
{
    // Stopping by name ends a message still in progress, so two routines never drive the same
    // object and animator.
    StopRoutine(ROUTINE_NAME);
    // A stopped routine does not reach its own clearing of the flag, so it is cleared here, which
    // matters when the inactive branch below returns early.
    _showing = false;
    if (!GetGameObject().ActiveInHierarchy())
    {
        // Nothing can play the message: the award still completes, so a caller waiting for it goes on.
        if (onComplete)
            onComplete();
        return;
    }
    StartRoutine(ROUTINE_NAME, MessageRoutine(std::move(onComplete)));
}

void GetStickerMessageController::HideMessage()
{
    if (engine::GameObject* message = messageObj.Get())
        message->SetActive(false);
}

bool GetStickerMessageController::HasEnded() const
{
    const engine::Animator* anim = animator.Get();
    // Without an animation there is nothing to wait for; an animator without a controller never moves on.
    if (!anim || !anim->IsActiveAndEnabled() || anim->LayerCount() == 0)
        return true;
    // Normalized time counts plays of the state: 0.5 is halfway and anything above 1.0 means one
    // full play is over.
    return anim->GetCurrentAnimatorStateInfo(0).normalizedTime > 1.0f;
}

engine::Routine GetStickerMessageController::MessageRoutine(std::function<void()> onComplete)
{
    _showing = true;
    if (engine::GameObject* message = messageObj.Get())
        message->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
    if (engine::Animator* anim = animator.Get())
        anim->Play(SHOW_STATE, 0, 0.0f);
    // The wait comes before the first test, so the animator gets a physics step after Play before
    // its time is read. It also means the callback never runs in the same step as the start.
    do
        co_await engine::WaitPhysicsStep{};
    while (!HasEnded());
    HideMessage();
    // Cleared before the callback, which therefore sees IsShowing() as false.
    _showing = false;
    if (onComplete)
        onComplete();
}
