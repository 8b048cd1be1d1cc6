#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class EaserMoveOnUpdate;
class SequencialObjectController;

namespace engine
{
class Collider2D;
}

// A character to guess: it slides in behind the door and out again, and says its line when tapped.
class WhatShadowAnswer : public VyxBehaviour
{
    ENGINE_TYPE(WhatShadowAnswer, VyxBehaviour)
public:
    engine::Ref<EaserMoveOnUpdate> _easer;
    engine::Ref<SequencialObjectController> _soc;
    std::string _defStateName = "Def";
    std::string _talkStateName = "Talk";
    int _answerIndex = 0; // which character it is: the Mofli's answer line and the title entry less one
    bool _isPlayingAnim = false;
    engine::Ref<engine::Collider2D> _collider2D;
    std::shared_ptr<engine::AudioClip> _audioClip; // its line
    std::optional<AudioHandle> _audioHandle;

    int AnswerIndex() const { return _answerIndex; }
    bool CanTouch() const;
    void SetCanTouch(bool value);
    // Eases to `pos`; `onComplete` runs on arrival.
    void Move(glm::vec3 pos, std::function<void()> onComplete);

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void PlaySequence(const std::string& name);
};
