#pragma once

#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/stickers/IReceiveMessage.h"
#include "shell/stickers/StickerType.h"

#include <memory>

namespace engine
{
struct AudioClip;
}

// One slot of a sticker-book page: the owned look or the empty look, and the reveal of a newly earned sticker.
class Sticker : public engine::Behaviour, public IReceiveMessage
{
    ENGINE_TYPE(Sticker, engine::Behaviour)
public:
    static constexpr const char* NEW_CREATED_STATE = "NewCreated";
    static constexpr const char* NORMAL_TRIGGER = "Normal";

    StickerType stickerType = StickerType::NONE;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::AudioClip> clip; // the reveal sound
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isPlayingNewCreatedAnim = false;
    engine::Ref<engine::GameObject> onobj;
    engine::Ref<engine::GameObject> offobj;

    StickerType GetStickerType() const { return stickerType; }
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { _isOn = value; }
    bool IsPlayingNewCreatedAnim() const { return isPlayingNewCreatedAnim; }

    void Setup();
    void SetOnObj();
    void SetOffObj();
    // Ends by itself when the reveal state is left (OnReceive); at once when nothing can animate it.
    void PlayNewCreatedAnim();
    void OnReceive() override;

private:
    static bool InRevealState(const engine::Animator& anim);

    bool _isOn = false;
};
