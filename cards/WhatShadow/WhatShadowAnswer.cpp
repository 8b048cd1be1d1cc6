/*
 * Runs one character of the door game: its slide, its touch switch and its spoken line. Awake
 * leaves it untouchable in the default sequence, and the game's controller moves it and turns
 * touch on. A tap plays the clip and the talk sequence, and Update goes back to the default
 * sequence once the clip is no longer playing.
 */
#include "cards/WhatShadow/WhatShadowAnswer.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "touch/easer/EaserMoveOnUpdate.h"
#include "touch/sequence/SequencialObjectController.h"

#include <utility>

ENGINE_DEFINE_TYPE(WhatShadowAnswer)

void WhatShadowAnswer::Describe(engine::TypeBuilder<WhatShadowAnswer>& type)
{
    type.Field("_defStateName", &WhatShadowAnswer::_defStateName)
        .Field("_talkStateName", &WhatShadowAnswer::_talkStateName)
        .Field("_answerIndex", &WhatShadowAnswer::_answerIndex)
        .Field("_audioClip", &WhatShadowAnswer::_audioClip);
}

void WhatShadowAnswer::Awake()
{
    VyxBehaviour::Awake();
    _easer = GetComponent<EaserMoveOnUpdate>();
    _soc = GetGameObject().GetComponentInChildren<SequencialObjectController>(true);
    // The collider has to be found before SetCanTouch, which skips an empty reference without a
    // word and would leave the collider as it was.
    _collider2D = GetCollider2D();
    SetCanTouch(false);
    PlaySequence(_defStateName);
    _isPlayingAnim = false;
}

bool WhatShadowAnswer::CanTouch() const
{
    return IsEnabled() && _collider2D && _collider2D->Enabled();
}

void WhatShadowAnswer::SetCanTouch(bool value)
{
    if (engine::Collider2D* collider = _collider2D.Get())
        collider->SetEnabled(value);
    SetIsEnabled(value);
}

void WhatShadowAnswer::Move(glm::vec3 pos, std::function<void()> onComplete)
{
    if (EaserMoveOnUpdate* easer = _easer.Get())
        easer->EaseMove(pos, std::move(onComplete));
}

void WhatShadowAnswer::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the tap ends here, so the talk sequence does not start either.
    if (!audio)
        return;
    // A second tap during the line cuts it off and starts it again, instead of laying two copies
    // over each other.
    if (audio->IsPlayingSE(_audioHandle))
    {
        audio->StopManageSE(_audioHandle);
        _audioHandle.reset();
    }
    if (_audioClip)
        _audioHandle = audio->PlayManageSE(_audioClip);
    PlaySequence(_talkStateName);
    _isPlayingAnim = true;
}

void WhatShadowAnswer::Update()
{
    const AudioManager* audio = AudioManager::Instance();
    // _isPlayingAnim makes the return to the default sequence happen once per tap rather than on
    // every silent frame.
    if (_isPlayingAnim && !(audio && audio->IsPlayingSE(_audioHandle)))
    {
        PlaySequence(_defStateName);
        _isPlayingAnim = false;
    }
}

void WhatShadowAnswer::PlaySequence(const std::string& name)
{
    if (SequencialObjectController* soc = _soc.Get())
        soc->PlaySequence(name);
}
