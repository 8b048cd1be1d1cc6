/*
 * Mixes the registered sources into stereo blocks and keeps a bounded history of the sounds they
 * began. Sources are held as plain pointers, so each must be removed before it is destroyed. A
 * sound is known by a serial number, which stays valid as older entries drop off the front of the
 * history.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Services.h"

#include <algorithm>
#include <cmath>

namespace engine
{

AudioMixer& AudioMixer::Shared()
{
    return Services::Current().Get<AudioMixer>();
}

void AudioMixer::SetMasterVolume(float volume)
{
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Render(std::span<float> stereo)
{
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    if (!_paused)
        for (AudioSource* source : _sources)
            source->MixInto(stereo, _sampleRate, _masterVolume);
    // Time advances even while paused, when the block is silent. It moves after mixing, so a sound
    // begun during the mix is stamped with the block's start.
    _framesRendered += static_cast<std::int64_t>(stereo.size() / CHANNELS);
    _lastBlock.assign(stereo.begin(), stereo.end());
}

float AudioMixer::LastPeak() const
{
    float peak = 0.0f;
    for (const float s : _lastBlock)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioMixer::LastRms() const
{
    if (_lastBlock.empty())
        return 0.0f;
    double sum = 0.0;
    for (const float s : _lastBlock)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_lastBlock.size())));
}

void AudioMixer::ClearPlayed()
{
    // Moving the first serial past the cleared entries keeps old serials from matching sounds
    // begun later.
    _firstSerial += _played.size();
    _played.clear();
}

void AudioMixer::Add(AudioSource& source)
{
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end())
        _sources.push_back(&source);
}

void AudioMixer::Remove(AudioSource& source)
{
    _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
}

std::uint64_t AudioMixer::BeginSound(const std::string& clip, std::uint64_t source, bool oneShot)
{
    if (_played.size() >= HISTORY)
    {
        _played.pop_front();
        ++_firstSerial;
    }
    _played.push_back(PlayedSound{clip, source, oneShot, Time(), 0.0, 0.0f, false});
    return _firstSerial + _played.size() - 1;
}

PlayedSound* AudioMixer::FindSound(std::uint64_t serial)
{
    // With first serial 5 and three entries, 5 to 7 are found and 8 gives null, as does a serial
    // already dropped.
    if (serial < _firstSerial || serial - _firstSerial >= _played.size())
        return nullptr;
    return &_played[serial - _firstSerial];
}

void AudioMixer::Reset()
{
    ClearPlayed();
    _masterVolume = 1.0f;
    _paused = false;
    _framesRendered = 0;
    _lastBlock.clear();
}

} // namespace engine
