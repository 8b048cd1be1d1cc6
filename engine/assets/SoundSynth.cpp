/*
 * Renders a JSON list of parts (tones, chords, sequences and noise) into a mono clip. Each part
 * reads its settings over defaults and adds its samples to one shared mix, which grows as needed,
 * so parts may overlap in any order. Pitched parts all go through the same tone renderer, which
 * multiplies an oscillator by an envelope. Once all parts are in, the volume is applied and the
 * mix is scaled down if it would clip. An error in any part drops the whole mix and leaves the
 * output clip untouched.
 */
#include "engine/assets/SoundSynth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace engine
{
namespace
{

using nlohmann::json;

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float FULL_SCALE = 0.98f; // headroom left when a mix has to be scaled down

enum class Waveform
{
    Sine,
    Triangle,
    Square,
    Saw,
    Piano,
    Bell,
    Pluck
};

// Stage lengths are in seconds. ReadEnvelope keeps them above zero, since the stages are used as
// divisors.
struct Envelope
{
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.8f; // level, 0..1
    float release = 0.08f;

    // Level at `t` seconds of a note held for `held` seconds; zero once the release is over.
    float At(float t, float held) const
    {
        // The release starts from the level reached when the note ended, so a short note does not
        // jump. With the defaults, a note held for 0.03 s stands at 1 - 0.2 * 0.025 / 0.05 = 0.9,
        // and 0.04 s into the 0.08 s release it is at 0.45.
        const float holdLevel = Holding(std::min(t, held));
        if (t <= held)
            return holdLevel;
        const float r = t - held;
        return r >= release ? 0.0f : holdLevel * (1.0f - r / release);
    }
    // The level while the note is held: up to 1 during the attack, down to `sustain` during the
    // decay, then steady.
    float Holding(float t) const
    {
        if (t < attack)
            return t / attack;
        if (t < attack + decay)
            return 1.0f - (1.0f - sustain) * (t - attack) / decay;
        return sustain;
    }
};

struct Voice
{
    Waveform waveform = Waveform::Sine;
    Envelope envelope;
    float volume = 1.0f;
};

struct Mix
{
    int rate = 44100;
    std::vector<float> samples; // mono

    // Only grows, and fills with silence, so a part can add to its range without disturbing what
    // is already there. Call it before writing by index.
    void Ensure(std::size_t frames)
    {
        if (samples.size() < frames)
            samples.resize(frames, 0.0f);
    }
};

// The band of a square or saw is softened with a polyBLEP step so high notes do not alias into hiss.
float PolyBlep(float phase, float step)
{
    // `phase` runs from 0 to 1 and `step` is its advance per sample, so only the sample on either
    // side of the wrap is corrected. The correction goes from 0 up to 1 just before the wrap, then
    // from -1 back to 0 after it.
    if (phase < step)
    {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step)
    {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// `phase` is the position in the cycle, from 0 up to 1. `step` matters only to square and saw,
// `hz` only to piano, and `t`, the age of the note, only to the waveforms that fade by themselves.
float Oscillate(Waveform w, float phase, float step, float t, float hz)
{
    switch (w)
    {
    case Waveform::Sine:
        return std::sin(TWO_PI * phase);
    case Waveform::Triangle:
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back.
        return 1.0f - 4.0f * std::abs(phase - 0.5f);
    case Waveform::Square:
    {
        float v = phase < 0.5f ? 1.0f : -1.0f;
        // A square jumps twice a cycle: up at phase 0 and down at 0.5, which the half-cycle shift
        // moves to the wrap. At phase 0 the sum is 1 - 1 = 0, the middle of the jump.
        v += PolyBlep(phase, step);
        v -= PolyBlep(std::fmod(phase + 0.5f, 1.0f), step);
        return 0.6f * v;
    }
    case Waveform::Saw:
        return 0.6f * (2.0f * phase - 1.0f - PolyBlep(phase, step));
    case Waveform::Piano:
    {
        // A hammered string: harmonics that fade faster the higher they are, over a slow overall decay.
        static constexpr std::array<float, 6> levels{1.0f, 0.45f, 0.25f, 0.12f, 0.07f, 0.04f};
        float v = 0.0f;
        for (std::size_t n = 0; n < levels.size(); ++n)
        {
            const float partial = static_cast<float>(n + 1);
            // Leaves out harmonics above 16 kHz, which could fold back as false tones: a 4000 Hz
            // note keeps four of the six.
            if (partial * hz > 16000.0f)
                break;
            v += levels[n] * std::exp(-t * 1.5f * partial) * std::sin(TWO_PI * std::fmod(phase * partial, 1.0f));
        }
        return v * std::exp(-t * 0.9f) * 0.7f;
    }
    case Waveform::Bell:
    {
        static constexpr std::array<float, 4> ratios{1.0f, 2.76f, 5.40f, 8.93f};
        static constexpr std::array<float, 4> levels{1.0f, 0.5f, 0.25f, 0.12f};
        float v = 0.0f;
        for (std::size_t n = 0; n < ratios.size(); ++n)
            v += levels[n] * std::exp(-t * (1.2f + 2.0f * static_cast<float>(n))) *
                 std::sin(TWO_PI * std::fmod(phase * ratios[n], 1.0f));
        return v * 0.6f;
    }
    case Waveform::Pluck:
        return (std::sin(TWO_PI * phase) + 0.3f * std::sin(TWO_PI * std::fmod(2.0f * phase, 1.0f))) *
               std::exp(-t * 6.0f) * 0.8f;
    }
    return 0.0f;
}

// A missing member keeps the caller's default and counts as success; `out` is written only by a
// valid value. Both limits are allowed. The finite check also catches numbers too large for a
// float.
bool ReadNumber(const json& j, const char* name, float& out, float low, float high, std::string& error)
{
    const auto it = j.find(name);
    if (it == j.end())
        return true;
    if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() < low || it->get<float>() > high)
        return error =
                   std::string(name) + " must be a number from " + std::to_string(low) + " to " + std::to_string(high),
               false;
    out = it->get<float>();
    return true;
}

bool ReadEnvelope(const json& j, Envelope& e, std::string& error)
{
    const auto it = j.find("envelope");
    if (it == j.end())
        return true;
    if (!it->is_object())
        return error = "envelope must be {attack, decay, sustain, release}", false;
    if (!ReadNumber(*it, "attack", e.attack, 0.0f, 10.0f, error) ||
        !ReadNumber(*it, "decay", e.decay, 0.0f, 10.0f, error) ||
        !ReadNumber(*it, "sustain", e.sustain, 0.0f, 1.0f, error) ||
        !ReadNumber(*it, "release", e.release, 0.0f, 10.0f, error))
        return false;
    // A zero-length stage would divide by zero; a tiny one is inaudible.
    e.attack = std::max(e.attack, 0.0005f);
    e.decay = std::max(e.decay, 0.0005f);
    e.release = std::max(e.release, 0.001f);
    return true;
}

// Changes only the members that are present, so the caller's `v` supplies the defaults.
// PartSequence uses this to let each note override the voice of the whole sequence.
bool ReadVoice(const json& j, Voice& v, std::string& error)
{
    if (const auto it = j.find("waveform"); it != j.end())
    {
        static constexpr std::array<std::pair<const char*, Waveform>, 7> names{{{"sine", Waveform::Sine},
                                                                                {"triangle", Waveform::Triangle},
                                                                                {"square", Waveform::Square},
                                                                                {"saw", Waveform::Saw},
                                                                                {"piano", Waveform::Piano},
                                                                                {"bell", Waveform::Bell},
                                                                                {"pluck", Waveform::Pluck}}};
        const auto found =
            std::find_if(names.begin(), names.end(),
                         [&](const auto& n) { return it->is_string() && it->get<std::string>() == n.first; });
        if (found == names.end())
            return error = "unknown waveform " + it->dump(), false;
        v.waveform = found->second;
    }
    return ReadEnvelope(j, v.envelope, error) && ReadNumber(j, "volume", v.volume, 0.0f, 4.0f, error);
}

// Adds one note to the mix, with its release tail after `duration`. `hz` must be positive; `hzEnd`
// of 0 means no glide.
void RenderTone(Mix& mix, const Voice& v, float start, float hz, float hzEnd, float duration)
{
    const float length = duration + v.envelope.release;
    const auto first = static_cast<std::size_t>(std::lround(start * static_cast<float>(mix.rate)));
    const auto count = static_cast<std::size_t>(std::lround(length * static_cast<float>(mix.rate)));
    mix.Ensure(first + count);
    // The phase is accumulated instead of computed from time and frequency, so the wave stays
    // continuous while a glide changes its pitch.
    float phase = 0.0f;
    const float dt = 1.0f / static_cast<float>(mix.rate);
    for (std::size_t i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) * dt;
        // The glide is exponential so it sounds even across octaves.
        const float f = hzEnd > 0.0f ? hz * std::pow(hzEnd / hz, std::min(1.0f, t / std::max(duration, dt))) : hz;
        // Cycles per sample: 440 Hz at a rate of 44100 advances by about 0.01.
        const float step = f * dt;
        mix.samples[first + i] += v.volume * v.envelope.At(t, duration) * Oscillate(v.waveform, phase, step, t, f);
        phase = std::fmod(phase + step, 1.0f);
    }
}

// Unlike ReadNumber, treats a missing member as an error, so optional pitches must be tested for
// before the call.
bool ReadPitch(const json& j, const char* name, float& hz, std::string& error)
{
    const auto it = j.find(name);
    if (it == j.end())
        return error = std::string("a tone needs ") + name, false;
    if (!SoundSynth::ParsePitch(*it, hz))
        return error = "bad pitch " + it->dump(), false;
    return true;
}

bool PartTone(Mix& mix, const json& part, float start, std::string& error)
{
    Voice v;
    float hz = 0.0f;
    float hzEnd = 0.0f;
    float duration = 0.5f;
    if (!ReadVoice(part, v, error) || !ReadPitch(part, "pitch", hz, error) ||
        !ReadNumber(part, "duration", duration, 0.0f, SoundSynth::MAX_SECONDS, error))
        return false;
    // Without this member hzEnd stays 0, which RenderTone takes as a steady pitch.
    if (part.contains("pitchEnd") && !ReadPitch(part, "pitchEnd", hzEnd, error))
        return false;
    RenderTone(mix, v, start, hz, hzEnd, duration);
    return true;
}

bool PartChord(Mix& mix, const json& part, float start, std::string& error)
{
    Voice v;
    float duration = 0.8f;
    float strum = 0.0f; // seconds between the onsets of successive notes
    if (!ReadVoice(part, v, error) || !ReadNumber(part, "duration", duration, 0.0f, SoundSynth::MAX_SECONDS, error) ||
        !ReadNumber(part, "strum", strum, 0.0f, 1.0f, error))
        return false;
    const auto it = part.find("pitches");
    if (it == part.end() || !it->is_array() || it->empty())
        return error = "a chord needs a list of pitches", false;
    // Keeps the loudness of a chord roughly independent of its size: four notes play at half
    // volume each. The empty list was rejected above, so there is no division by zero.
    v.volume /= std::sqrt(static_cast<float>(it->size()));
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        float hz = 0.0f;
        if (!SoundSynth::ParsePitch((*it)[i], hz))
            return error = "bad pitch " + (*it)[i].dump(), false;
        // With a strum of 0.02 the third note starts 0.04 s after the first. Each note lasts the
        // full duration, so the late ones also end later.
        RenderTone(mix, v, start + strum * static_cast<float>(i), hz, 0.0f, duration);
    }
    return true;
}

bool PartSequence(Mix& mix, const json& part, float start, std::string& error)
{
    Voice defaults;
    float gap = 0.0f;
    if (!ReadVoice(part, defaults, error) || !ReadNumber(part, "gap", gap, 0.0f, 10.0f, error))
        return false;
    const auto it = part.find("notes");
    if (it == part.end() || !it->is_array())
        return error = "a sequence needs a list of notes", false;
    // Onset of the current note in seconds from the start of the clip, not of the sequence.
    float at = start;
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        const json& note = (*it)[i];
        // A fresh copy for each note, so one note's overrides do not carry over to the next.
        Voice v = defaults;
        float duration = 0.25f;
        float hz = 0.0f;
        // A note that is not an object fails before any reader has set a message, hence the
        // fallback text.
        if (!note.is_object() || !ReadVoice(note, v, error) ||
            !ReadNumber(note, "duration", duration, 0.0f, SoundSynth::MAX_SECONDS, error))
            return error = "notes[" + std::to_string(i) + "]: " + (error.empty() ? "expected a note" : error), false;
        // A note without a pitch is a rest.
        if (note.contains("pitch"))
        {
            if (!ReadPitch(note, "pitch", hz, error))
                return error = "notes[" + std::to_string(i) + "]: " + error, false;
            RenderTone(mix, v, at, hz, 0.0f, duration);
        }
        // The release is not counted, so a note's tail sounds under the next one. With durations
        // of 0.25 and a gap of 0.05, onsets are 0.3 s apart; rests move the time on as well.
        at += duration + gap;
        // Checked after each note, so a long list stops soon after passing the limit instead of
        // growing the mix to its end.
        if (at > SoundSynth::MAX_SECONDS)
            return error = "sequence longer than " + std::to_string(SoundSynth::MAX_SECONDS) + " s", false;
    }
    return true;
}

bool PartNoise(Mix& mix, const json& part, float start, std::string& error)
{
    Voice v;
    // Set before ReadVoice, so the definition can still override any stage.
    v.envelope = {0.002f, 0.05f, 0.5f, 0.1f};
    float duration = 0.2f;
    float lowpass = 0.0f;  // Hz; 0 leaves the top open
    float highpass = 0.0f; // Hz; 0 leaves the bottom open
    // Read as a number and cut to a whole one. The generator gets seed + 1, as a state of 0 is not
    // usable by it and would be replaced by 1, making seeds 0 and 1 sound alike.
    float seed = 1.0f;
    if (!ReadVoice(part, v, error) || !ReadNumber(part, "duration", duration, 0.0f, SoundSynth::MAX_SECONDS, error) ||
        !ReadNumber(part, "lowpass", lowpass, 0.0f, 20000.0f, error) ||
        !ReadNumber(part, "highpass", highpass, 0.0f, 20000.0f, error) ||
        !ReadNumber(part, "seed", seed, 0.0f, 1e9f, error))
        return false;
    const float dt = 1.0f / static_cast<float>(mix.rate);
    // Smoothing factor of a one-pole filter: 1000 Hz at a rate of 44100 gives 1 - exp(-0.142),
    // about 0.13. When lowpass is 0 the factor is 1 and the noise passes unchanged.
    const float lowAlpha = lowpass > 0.0f ? 1.0f - std::exp(-TWO_PI * lowpass * dt) : 1.0f;
    // When highpass is 0 the factor is 0, so `floor` stays at 0 and nothing is subtracted.
    const float highAlpha = highpass > 0.0f ? 1.0f - std::exp(-TWO_PI * highpass * dt) : 0.0f;
    const auto first = static_cast<std::size_t>(std::lround(start * static_cast<float>(mix.rate)));
    const auto count =
        static_cast<std::size_t>(std::lround((duration + v.envelope.release) * static_cast<float>(mix.rate)));
    mix.Ensure(first + count);
    // Seeded, so a clip sounds the same every time it is loaded.
    std::minstd_rand random(static_cast<std::uint32_t>(seed) + 1u);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    float low = 0.0f;
    float floor = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
    {
        // `low` follows the noise and loses its fast changes; `floor` then follows `low` more or
        // less slowly. Their difference is what lies between the two cut-offs.
        low += lowAlpha * (white(random) - low);
        floor += highAlpha * (low - floor);
        const float t = static_cast<float>(i) * dt;
        mix.samples[first + i] += 0.7f * v.volume * v.envelope.At(t, duration) * (low - floor);
    }
    return true;
}

// Reads what all parts share, the type and the start in seconds, and passes the rest to the
// function for that type. A failing part may leave some notes in the mix, which Render then
// discards.
bool RenderPart(Mix& mix, const json& part, std::string& error)
{
    if (!part.is_object() || !part.contains("type") || !part["type"].is_string())
        return error = "a part needs a type", false;
    float start = 0.0f;
    if (!ReadNumber(part, "start", start, 0.0f, SoundSynth::MAX_SECONDS, error))
        return false;
    const std::string type = part["type"].get<std::string>();
    if (type == "tone")
        return PartTone(mix, part, start, error);
    if (type == "chord")
        return PartChord(mix, part, start, error);
    if (type == "sequence")
        return PartSequence(mix, part, start, error);
    if (type == "noise")
        return PartNoise(mix, part, start, error);
    return error = "unknown part type " + type, false;
}

} // namespace

// Accepts a frequency in hertz or a note name: a capital letter A to G, an optional # or b, and an
// octave of one digit with an optional minus. `hertz` is written only on success.
bool SoundSynth::ParsePitch(const json& pitch, float& hertz)
{
    if (pitch.is_number())
    {
        const float hz = pitch.get<float>();
        if (!std::isfinite(hz) || hz < 1.0f || hz > 20000.0f)
            return false;
        hertz = hz;
        return true;
    }
    if (!pitch.is_string())
        return false;
    const std::string text = pitch.get<std::string>();
    // Octaves change at C, not at A, so the letters count from C: A is 9 and B is 11.
    static constexpr std::array<int, 7> semitones{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G')
        return false;
    // An accidental may step out of the octave without special handling: Cb4 gives -1, which lands
    // on B3.
    int semitone = semitones[static_cast<std::size_t>(text[0] - 'A')];
    std::size_t at = 1;
    if (text[at] == '#')
        ++semitone, ++at;
    else if (text[at] == 'b')
        --semitone, ++at;
    if (at >= text.size())
        return false;
    bool negative = false;
    if (text[at] == '-')
        negative = true, ++at;
    // Exactly one digit must remain, so "A10" and trailing characters are refused.
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '9')
        return false;
    const int octave = (negative ? -1 : 1) * (text[at] - '0');
    // Semitones above A4, the 440 Hz reference. A4 gives 0 + 9 - 9 = 0; C4 gives -9, or about
    // 261.6 Hz. Each 12 doubles the frequency.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    hertz = 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
    return true;
}

bool SoundSynth::Render(const json& definition, AudioClip& out, std::string& error)
{
    if (!definition.is_object() || !definition.contains("parts") || !definition["parts"].is_array())
        return error = "a sound definition needs a list of parts", false;
    float rate = 44100.0f;
    float volume = 0.8f;
    if (!ReadNumber(definition, "sampleRate", rate, 8000.0f, 96000.0f, error) ||
        !ReadNumber(definition, "volume", volume, 0.0f, 1.0f, error))
        return false;
    Mix mix;
    mix.rate = static_cast<int>(rate);
    const json& parts = definition["parts"];
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        // The index is put before the message here, and PartSequence adds its own, so an error can
        // read "parts[1]: notes[3]: ...".
        if (!RenderPart(mix, parts[i], error))
            return error = "parts[" + std::to_string(i) + "]: " + error, false;
        // Counts the release tails too, and is checked after each part so that no further part is
        // rendered once the clip is too long.
        if (mix.samples.size() > static_cast<std::size_t>(MAX_SECONDS * rate))
            return error = "sound longer than " + std::to_string(MAX_SECONDS) + " s", false;
    }
    // The peak is measured after the volume is applied, so a mix that the volume already brings
    // under the limit is not scaled again.
    float peak = 0.0f;
    for (float& s : mix.samples)
    {
        s *= volume;
        peak = std::max(peak, std::abs(s));
    }
    // Scales the whole clip instead of cutting its peaks, which would distort: a peak of 1.4
    // scales every sample by 0.7. Quieter mixes are not raised, so an empty or silent one never
    // divides by zero.
    if (peak > FULL_SCALE)
        for (float& s : mix.samples)
            s *= FULL_SCALE / peak;
    out.sampleRate = mix.rate;
    out.channels = 1;
    out.samples = std::move(mix.samples);
    return true;
}

} // namespace engine
