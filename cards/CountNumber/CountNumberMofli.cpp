/*
 * Gives the mascot its voice: at start the game language picks among the first three voices, a tap
 * draws a different one by weight, and SpeakNumber says a digit in the current one. The voice is
 * kept in _curState, which ChangeState sets together with the face; both Setup and a tap go
 * through it. The SpeakNumber variants differ only in clip list and name prefix and meet in Speak,
 * where one shared sound handle keeps words from overlapping.
 */
#include "cards/CountNumber/CountNumberMofli.h"

#include "cards/CountNumber/CountNumberMain.h"
#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

ENGINE_DEFINE_TYPE(CountNumberMofli)

void CountNumberMofli::Describe(engine::TypeBuilder<CountNumberMofli>& type)
{
    type.Field("_main", &CountNumberMofli::_main)
        .Field("_mouthSoc", &CountNumberMofli::_mouthSoc)
        .Field("_jaClips", &CountNumberMofli::_jaClips)
        .Field("_enClips", &CountNumberMofli::_enClips)
        .Field("_chClips", &CountNumberMofli::_chClips)
        .Field("_aiClips", &CountNumberMofli::_aiClips)
        .Field("_dgClips", &CountNumberMofli::_dgClips)
        .Field("_faceAos", &CountNumberMofli::_faceAos)
        .Operation("Setup", &CountNumberMofli::Setup)
        .Operation("ChangeState", &CountNumberMofli::ChangeState)
        .Operation("SpeakNumber", &CountNumberMofli::SpeakNumber);
}

void CountNumberMofli::Start()
{
    Setup();
}

void CountNumberMofli::Setup()
{
    if (SequencialObjectController* mouth = _mouthSoc.Get())
        mouth->PlaySequence("close");
    // Any other language value keeps the authored face and the Ja voice.
    const int language = static_cast<int>(LocalizeSystem::CurrentLanguage());
    // Languages 1 to 3 become voices 0 to 2, so language 2 selects En; Setup never selects Ai or
    // Dg.
    if (language >= 1 && language <= 3)
        ChangeState(static_cast<State>(language - 1));
}

void CountNumberMofli::ChangeState(State state)
{
    const int index = static_cast<int>(state);
    // Rejects a number cast from outside the enum before it is stored, so the switch in
    // SpeakNumber finds a case for the current voice. A missing face selector does not stop the
    // change of voice.
    if (index < 0 || index >= VOICE_COUNT)
        return;
    if (ActiveObjectSelector* faces = _faceAos.Get())
        faces->SelectObjectByIndex(index);
    _curState = state;
}

int CountNumberMofli::SelectNumberWithWeight(int curNumber) const
{
    // Two passes over the same candidates: this one adds up their weights, the next finds where
    // the draw lands. From Ja the sum is 3 + 3 + 0.5 + 0.5 = 7, so a draw of 2 gives En, 4 gives
    // Ch, 6.2 gives Ai and 6.8 gives Dg.
    float sum = 0.0f;
    int last = 0;
    for (int i = 0; i < VOICE_COUNT; ++i)
        if (_numbers[static_cast<std::size_t>(i)] != curNumber)
        {
            sum += _weights[static_cast<std::size_t>(i)];
            last = _numbers[static_cast<std::size_t>(i)];
        }
    const float r = engine::Random::Range(0.0f, sum);
    float running = 0.0f;
    for (int i = 0; i < VOICE_COUNT; ++i)
    {
        if (_numbers[static_cast<std::size_t>(i)] == curNumber)
            continue;
        running += _weights[static_cast<std::size_t>(i)];
        if (r < running)
            return _numbers[static_cast<std::size_t>(i)];
    }
    // A draw of the full sum falls on no candidate: Ja, unless that would keep the voice.
    const int ja = static_cast<int>(State::Ja);
    return curNumber == ja ? last : ja;
}

void CountNumberMofli::SpeakNumber(int number)
{
    switch (_curState)
    {
    case State::Ja:
        return SpeakNumberJa(number);
    case State::En:
        return SpeakNumberEn(number);
    case State::Ch:
        return SpeakNumberCh(number);
    case State::Ai:
        return SpeakNumberAi(number);
    case State::Dg:
        return SpeakNumberDg(number);
    }
}

void CountNumberMofli::SpeakNumberJa(int number)
{
    Speak(_jaClips, "ja", number);
}

void CountNumberMofli::SpeakNumberEn(int number)
{
    Speak(_enClips, "en", number);
}

void CountNumberMofli::SpeakNumberCh(int number)
{
    Speak(_chClips, "ch", number);
}

void CountNumberMofli::SpeakNumberAi(int number)
{
    Speak(_aiClips, "ai", number);
}

void CountNumberMofli::SpeakNumberDg(int number)
{
    Speak(_dgClips, "dg", number);
}

// A new word cuts off the one still being spoken.
void CountNumberMofli::Speak(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::string_view prefix,
                             int number)
{
    AudioManager* audio = AudioManager::Instance();
    // Runs before the range check, so a number outside 0 to 9 still silences the word being
    // spoken.
    if (audio && _handle && audio->IsPlayingSE(_handle))
    {
        audio->StopManageSE(_handle);
        _handle.reset();
    }
    if (number < 0 || number > 9)
        return;
    // A missing clip or audio manager costs only the sound; the mouth still moves.
    if (const auto index = static_cast<std::size_t>(number); audio && index < clips.size() && clips[index])
        _handle = audio->PlayManageSE(clips[index]);
    // The sequence name is the prefix followed by the digit, such as ja7, so the names in the data
    // must keep this form.
    if (SequencialObjectController* mouth = _mouthSoc.Get())
        mouth->PlaySequence(std::string(prefix) + std::to_string(number));
}

void CountNumberMofli::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    const auto next = static_cast<State>(SelectNumberWithWeight(static_cast<int>(_curState)));
    // The new voice is passed as an argument because _curState holds the old one until ChangeState
    // runs below.
    if (CountNumberMain* main = _main.Get())
    {
        main->ScaleupAllNumber();
        main->ChangeTitle(next);
    }
    ChangeState(next);
}
