#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/vyx/VyxBehaviour.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class ActiveObjectSelector;
class CountNumberMain;
class SequencialObjectController;

namespace engine
{
struct AudioClip;
}

// The mascot who says the numbers in one of five voices; a tap on it changes the voice.
class CountNumberMofli : public VyxBehaviour
{
    ENGINE_TYPE(CountNumberMofli, VyxBehaviour)
public:
    // The voice; also the index of the face and of the title picture.
    enum class State
    {
        Ja = 0,
        En = 1,
        Ch = 2,
        Ai = 3,
        Dg = 4,
    };
    static constexpr int VOICE_COUNT = 5;

    engine::Ref<CountNumberMain> _main;
    engine::Ref<SequencialObjectController> _mouthSoc;
    std::vector<std::shared_ptr<engine::AudioClip>> _jaClips; // by number
    std::vector<std::shared_ptr<engine::AudioClip>> _enClips;
    std::vector<std::shared_ptr<engine::AudioClip>> _chClips;
    std::vector<std::shared_ptr<engine::AudioClip>> _aiClips;
    std::vector<std::shared_ptr<engine::AudioClip>> _dgClips;
    std::optional<AudioHandle> _handle; // the word being spoken
    engine::Ref<ActiveObjectSelector> _faceAos;
    std::array<float, VOICE_COUNT> _weights{3.0f, 3.0f, 3.0f, 0.5f, 0.5f}; // how often a tap picks each voice
    std::array<int, VOICE_COUNT> _numbers{0, 1, 2, 3, 4};

    State CurState() const { return _curState; }
    void Setup();
    void ChangeState(State state);
    // The voice a tap moves to from `curNumber`: never the same one.
    int SelectNumberWithWeight(int curNumber) const;
    void SpeakNumber(int number);
    void SpeakNumberJa(int number);
    void SpeakNumberEn(int number);
    void SpeakNumberCh(int number);
    void SpeakNumberAi(int number);
    void SpeakNumberDg(int number);
    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Speak(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::string_view prefix, int number);

    State _curState = State::Ja;
};

ENGINE_ENUM_NAMES(CountNumberMofli::State, {CountNumberMofli::State::Ja, "Ja"}, {CountNumberMofli::State::En, "En"},
                  {CountNumberMofli::State::Ch, "Ch"}, {CountNumberMofli::State::Ai, "Ai"},
                  {CountNumberMofli::State::Dg, "Dg"})
