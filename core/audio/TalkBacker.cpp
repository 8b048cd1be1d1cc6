/*
 * Runs a loop between listening (In) and playing back (Out) on one audio source and one looping
 * capture. ChangeState does the work of entering a state, while Update calls Listen or PlayBack to
 * decide when to leave it. Listen marks where speech began in _startPosition and measures its
 * length, EndUtterance turns that into a playback time, and PlayBack returns to In when the time
 * is up. IntrruputState switches the loop off and on from outside.
 */
#include "core/audio/TalkBacker.h"

#include "core/audio/MicrophoneInput.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(TalkBacker)

void TalkBacker::Describe(engine::TypeBuilder<TalkBacker>& type)
{
    type.Field("BackPitch", &TalkBacker::BackPitch)
        .Field("DefaultRecordStartThreshold", &TalkBacker::DefaultRecordStartThreshold)
        .Field("DefaultRecordStopThreshold", &TalkBacker::DefaultRecordStopThreshold)
        .Field("MaxRecordSec", &TalkBacker::MaxRecordSec)
        .Operation("IntrruputState", &TalkBacker::IntrruputState);
}

namespace
{
constexpr float PLAYBACK_VOLUME = 2.0f;
}

void TalkBacker::Awake()
{
    instance.Reset(this);
}

void TalkBacker::OnDestroy()
{
    // Only the registered object clears the pointer, so destroying an older one leaves a newer
    // instance in place.
    if (instance.Get() == this)
        instance.Reset();
    // The capture keeps running during playback, so it is ended from Out as well as In. Stop has
    // already ended it through StopRec.
    if (_state == TalkBackState::In || _state == TalkBackState::Out)
        engine::Microphone::End();
}

void TalkBacker::Start()
{
    audioSource.Reset(GetComponent<engine::AudioSource>());
    ChangeState(TalkBackState::In);
    // Listen compares against these copies, so changing the Default fields after Start has no
    // effect.
    _thresholdRecordStart = DefaultRecordStartThreshold;
    _thresholdRecordStop = DefaultRecordStopThreshold;
}

float TalkBacker::Volume() const
{
    const engine::AudioSource* source = audioSource.Get();
    return source ? source->volume : 0.0f;
}

void TalkBacker::SetVolume(float value)
{
    if (engine::AudioSource* source = audioSource.Get())
        source->volume = value;
}

void TalkBacker::IntrruputState(bool stop)
{
    ChangeState(stop ? TalkBackState::Stop : TalkBackState::In);
}

void TalkBacker::ChangeState(TalkBackState state)
{
    // Asking for the current state does nothing: IntrruputState(false) while already listening
    // does not restart the capture.
    if (state == _state)
        return;
    switch (state)
    {
    case TalkBackState::Wait:
        _counter = 0;
        _startPosition = -1.0f;
        StopPlay();
        break;
    case TalkBackState::In:
        _startPosition = -1.0f;
        StopPlay();
        StartRec();
        break;
    // _startPosition is left alone here, unlike in the other playing states, because StartPlay
    // seeks to it.
    case TalkBackState::Out:
        StopPlay();
        StartPlay();
        break;
    case TalkBackState::Stop:
        StopRec();
        break;
    }
    _state = state;
}

void TalkBacker::StartRec()
{
    _capture = engine::Microphone::Start(true, CAPTURE_SECONDS, CAPTURE_FREQUENCY);
    if (!_capture)
        engine::Log::Warning("TalkBacker: the microphone could not be started");
    engine::AudioSource* source = audioSource.Get();
    if (!source)
        return;
    source->clip = _capture;
    source->loop = true;
    source->mute = true;
    source->pitch = 1.0f;
    source->SetTime(0.0f);
    source->volume = 1.0f;
    // Muted, it only keeps its position in step with the capture.
    source->Play();
}

void TalkBacker::StopRec()
{
    StopPlay();
    engine::Microphone::End();
}

void TalkBacker::StartPlay()
{
    engine::AudioSource* source = audioSource.Get();
    if (!source)
        return;
    // Undoes the muted, looping setup of StartRec. The clip stays the same, so the recording is
    // played straight from the capture.
    source->loop = false;
    source->mute = false;
    source->pitch = BackPitch;
    source->volume = PLAYBACK_VOLUME;
    source->Play();
    source->SetTime(_startPosition);
}

void TalkBacker::StopPlay()
{
    if (engine::AudioSource* source = audioSource.Get())
        source->Stop();
}

float TalkBacker::SampleLevel() const
{
    const int position = engine::Microphone::GetPosition();
    if (position <= 0 || !_capture)
        return 0.0f;
    return MicrophoneInput::SampleLevel(*_capture, position);
}

void TalkBacker::Update()
{
    if (!engine::Microphone::HasPermission())
        return;
    if (_state == TalkBackState::In)
        Listen();
    else if (_state == TalkBackState::Out)
        PlayBack();
}

void TalkBacker::Listen()
{
    loudness = SampleLevel();
    // A negative start position means nobody has spoken since listening began.
    if (_startPosition < 0.0f)
    {
        if (loudness > _thresholdRecordStart)
        {
            engine::Log::Info("start");
            const engine::AudioSource* source = audioSource.Get();
            // Read on the frame that crossed the threshold, as this is where playback will begin.
            _startPosition = source ? source->Time() : 0.0f;
            _counter = 0;
            _speakLength = 0.0f;
            OnInputStart.Invoke();
        }
        return;
    }
    _speakLength += engine::Time::deltaTime();
    // The stop threshold is lower than the start one by default, so a level of 0.01 cannot open an
    // utterance but keeps an open one going.
    if (loudness < _thresholdRecordStop)
        ++_counter;
    else
        _counter = 0;
    // Any louder frame resets the counter, so it takes 21 quiet frames in a row to end the
    // utterance. Those frames count towards its length.
    if (_speakLength > MaxRecordSec || _counter > thresholdRecordNumFrame)
        EndUtterance();
}

void TalkBacker::EndUtterance()
{
    engine::Log::Info("end");
    // The state changes before the events fire, so their handlers already see Out.
    ChangeState(TalkBackState::Out);
    _counter = 0;
    _playLength = 0.0f;
    // The playback is faster, so it takes less real time than the utterance did.
    if (BackPitch > 0.0f)
        _speakLength = _speakLength / BackPitch;
    OnInputEnd.Invoke();
    OnOutputStart.Invoke();
}

void TalkBacker::PlayBack()
{
    loudness = SampleLevel();
    _playLength += engine::Time::deltaTime();
    // With BackPitch 1.6, an utterance of 4 s was shortened to 2.5 s by EndUtterance, so listening
    // resumes once more than 2.5 s have passed.
    if (_playLength <= _speakLength)
        return;
    ChangeState(TalkBackState::In);
    _counter = 0;
    OnOutputEnd.Invoke();
}
