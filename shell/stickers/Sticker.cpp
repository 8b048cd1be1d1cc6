/*
 * Switches a slot between its empty and owned objects and runs the reveal between them. Setup puts
 * the slot in the empty look; after that either SetOnObj shows it as owned at once, or
 * PlayNewCreatedAnim starts the reveal and OnReceive finishes it. While the reveal runs,
 * isPlayingNewCreatedAnim stays true for others to poll.
 */
#include "shell/stickers/Sticker.h"

#include "core/audio/AudioManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(Sticker)

void Sticker::Describe(engine::TypeBuilder<Sticker>& type)
{
    type.Field("stickerType", &Sticker::stickerType)
        .Field("button", &Sticker::button)
        .Field("animator", &Sticker::animator)
        .Field("clip", &Sticker::clip)
        .Field("canvasGroup", &Sticker::canvasGroup)
        .Field("isPlayingNewCreatedAnim", &Sticker::isPlayingNewCreatedAnim)
        .Field("onobj", &Sticker::onobj)
        .Field("offobj", &Sticker::offobj)
        .Operation("SetOnObj", &Sticker::SetOnObj)
        .Operation("SetOffObj", &Sticker::SetOffObj)
        .Operation("PlayNewCreatedAnim", &Sticker::PlayNewCreatedAnim)
        .Operation("OnReceive", &Sticker::OnReceive);
}

void Sticker::Setup()
{
    isPlayingNewCreatedAnim = false;
    SetOffObj();
}

// The button is disabled along with the look, so an empty slot cannot be pressed.
void Sticker::SetOffObj()
{
    _isOn = false;
    if (engine::Button* b = button.Get())
        b->SetEnabled(false);
    if (engine::CanvasGroup* group = canvasGroup.Get())
        group->alpha = 0.0f;
    if (engine::GameObject* off = offobj.Get())
        off->SetActive(true);
    if (engine::GameObject* on = onobj.Get())
        on->SetActive(false);
}

void Sticker::SetOnObj()
{
    _isOn = true;
    if (engine::GameObject* off = offobj.Get())
        off->SetActive(false);
    if (engine::GameObject* on = onobj.Get())
        on->SetActive(true);
    if (engine::Button* b = button.Get())
        b->SetEnabled(true);
}

// The empty object is left as it is during the reveal, and the button is not enabled yet; both are
// settled in OnReceive.
void Sticker::PlayNewCreatedAnim()
{
    if (engine::GameObject* on = onobj.Get())
        on->SetActive(true);
    _isOn = true;
    // Must be set before the check at the end, since OnReceive may clear it within this same call.
    isPlayingNewCreatedAnim = true;
    engine::Animator* anim = animator.Get();
    if (anim)
    {
        // A Normal trigger left pending could take the animator out of the reveal state as soon as
        // it starts.
        anim->ResetTrigger(NORMAL_TRIGGER);
        // Layer -1 names no particular layer, and time 0 restarts the reveal from its beginning.
        anim->Play(NEW_CREATED_STATE, -1, 0.0f);
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
    // An animation that cannot run would hold the page's reveal (and the scrolling) for ever.
    if (!anim || !anim->IsActiveAndEnabled() || !InRevealState(*anim))
        OnReceive();
}

// Looks through every layer because the reveal was started without naming one. An animator with no
// layers gives false, which ends the reveal at once.
bool Sticker::InRevealState(const engine::Animator& anim)
{
    for (int layer = 0; layer < anim.LayerCount(); ++layer)
        if (anim.GetCurrentAnimatorStateInfo(layer).IsName(NEW_CREATED_STATE))
            return true;
    return false;
}

// Reached from the animation's end or directly from PlayNewCreatedAnim. Repeating it is harmless,
// as it only sets fixed values.
void Sticker::OnReceive()
{
    isPlayingNewCreatedAnim = false;
    if (engine::Button* b = button.Get())
        b->SetEnabled(true);
    if (engine::GameObject* off = offobj.Get())
        off->SetActive(false);
}
