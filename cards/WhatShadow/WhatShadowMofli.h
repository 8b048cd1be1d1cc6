#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SequencialObjectController;

// The mascot beside the door: it asks who is behind it, names the character once the door is open and says a
// line whenever a new one comes in; tapped while it listens, it asks again.
class WhatShadowMofli : public VyxBehaviour
{
    ENGINE_TYPE(WhatShadowMofli, VyxBehaviour)
public:
    enum class MofliState
    {
        Talk = 0,
        Def = 1,
        Answer = 2,
        Next = 3,
        Start = 4,
    };

    static constexpr float START_TALK_DELAY = 1.0f; // seconds from its creation to the first question

    MofliState _curState = MofliState::Start;
    engine::Ref<SequencialObjectController> _soc;
    std::vector<std::shared_ptr<engine::AudioClip>> _talkClips;
    std::vector<std::shared_ptr<engine::AudioClip>> _answerClips; // by the character's AnswerIndex
    std::vector<std::shared_ptr<engine::AudioClip>> _nextClips;
    std::string _defStateName = "Def";
    std::string _talkStateName = "Talk";
    std::string _answerStateName = "Answer";
    std::string _nextStateName = "Next";
    std::optional<AudioHandle> _talkAudioHandle;
    std::optional<AudioHandle> _answerAudioHandle;
    std::optional<AudioHandle> _nextAudioHandle;
    float _elapsedTime = 0.0f; // seconds in the current state

    MofliState CurState() const { return _curState; }
    void ChangeState(MofliState next);
    void Answer(int answerIndex);
    void Next();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void PlaySequence(const std::string& name);
};

ENGINE_ENUM_NAMES(WhatShadowMofli::MofliState, {WhatShadowMofli::MofliState::Talk, "Talk"},
                  {WhatShadowMofli::MofliState::Def, "Def"}, {WhatShadowMofli::MofliState::Answer, "Answer"},
                  {WhatShadowMofli::MofliState::Next, "Next"}, {WhatShadowMofli::MofliState::Start, "Start"})
