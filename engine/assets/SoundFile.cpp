/*
 * Converts sound data between files in memory and interleaved float samples. Decoding looks at the
 * first four bytes to choose between OGG Vorbis, left to stb_vorbis, and WAV, which is read here
 * chunk by chunk. A WAV's format chunk is checked before any sample is read, and the sample loop
 * depends on those checks. Failures return false with a message and leave the output clip
 * untouched. Encoding writes a minimal 16-bit WAV that the decoder here can read back.
 */
#include "engine/assets/SoundFile.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine
{
namespace
{

constexpr int MAX_CHANNELS = 8;
constexpr int MAX_RATE = 384000;

// Little-endian whatever the host. The casts to unsigned char stop bytes of 0x80 and above from
// being sign-extended over the others. The caller makes sure that four bytes are there.
std::uint32_t U32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Bytes 0x44, 0xAC give 0xAC44, which is 44100.
std::uint16_t U16(std::string_view b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Gives a value from -1 to 1 for an encoding ReadFormat accepted. `at` is a byte offset, and the
// whole sample must lie inside `data`.
float Sample(std::string_view data, std::size_t at, int bits, bool isFloat)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[at + i]); };
    if (isFloat)
    {
        float f = 0.0f;
        const std::uint32_t raw = U32(data, at);
        std::memcpy(&f, &raw, 4);
        // NaN and infinity become silence, so they cannot spread through later mixing.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits)
    {
    case 8:
        // 8-bit WAV is unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        return (static_cast<float>(byte(0)) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(U16(data, at))) / 32768.0f;
    case 24:
    {
        // The three bytes go to the top of the word so that their sign bit lands in bit 31.
        // Dividing by 256 then restores the scale exactly, as the low byte is zero: 00 00 80
        // becomes -8388608, or -1.
        const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(byte(0)) << 8 |
                                                         static_cast<std::uint32_t>(byte(1)) << 16 |
                                                         static_cast<std::uint32_t>(byte(2)) << 24);
        return static_cast<float>(v / 256) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<std::int32_t>(U32(data, at))) / 2147483648.0f;
    }
}

struct FormatChunk
{
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    bool found = false;
};

bool ReadFormat(std::string_view chunk, FormatChunk& f, std::string& error)
{
    if (chunk.size() < 16)
        return error = "WAV format chunk is too short", false;
    f.format = U16(chunk, 0);
    f.channels = U16(chunk, 2);
    // A rate too large for int turns negative here and is caught by the range check below.
    f.rate = static_cast<int>(U32(chunk, 4));
    f.bits = U16(chunk, 14);
    if (f.format == 0xFFFE && chunk.size() >= 26)
        f.format = U16(chunk, 24); // the sub-format of an extensible header
    const bool pcm = f.format == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool ieee = f.format == 3 && f.bits == 32;
    // Only whole-byte sample sizes get past this, so bits / 8 is from 1 to 4 and a frame in
    // DecodeWav cannot have zero bytes.
    if (!pcm && !ieee)
        return error = "unsupported WAV encoding " + std::to_string(f.format) + "/" + std::to_string(f.bits), false;
    if (f.channels < 1 || f.channels > MAX_CHANNELS || f.rate < 1 || f.rate > MAX_RATE)
        return error = "WAV with bad channel count or sample rate", false;
    f.found = true;
    return true;
}

} // namespace

bool SoundFile::DecodeWav(std::string_view bytes, AudioClip& out, std::string& error)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return error = "not a WAV file", false;
    FormatChunk format;
    std::size_t at = 12;
    // Walks the chunks after the 12-byte header, skipping unknown ones; the first data chunk ends
    // the decoding. The loop runs only while a full 8-byte chunk header remains.
    while (at + 8 <= bytes.size())
    {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = std::min(size, bytes.size() - body); // a truncated last chunk still plays
        if (id == "fmt ")
        {
            if (!ReadFormat(bytes.substr(body, available), format, error))
                return false;
        }
        else if (id == "data")
        {
            if (!format.found)
                return error = "WAV data before its format", false;
            const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * (format.bits / 8);
            // Rounds down, so a partial last frame is dropped: 10 bytes of 16-bit stereo are 2
            // frames, or 4 samples. Data without a full frame gives an empty clip, not an error.
            const std::size_t frames = available / frameBytes;
            out.sampleRate = format.rate;
            out.channels = format.channels;
            out.samples.resize(frames * static_cast<std::size_t>(format.channels));
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = Sample(bytes, body + i * (format.bits / 8), format.bits, format.format == 3);
            return true;
        }
        // Nothing can follow a chunk that claims more than the bytes left; stopping also keeps
        // `at` near the end of the data.
        if (size > bytes.size() - body)
            break;
        // Chunks are padded to an even length that `size` leaves out, so a 5-byte chunk takes up
        // 6.
        at = body + size + (size & 1);
    }
    return error = "WAV file without sample data", false;
}

bool SoundFile::DecodeOgg(std::string_view bytes, AudioClip& out, std::string& error)
{
    // stb_vorbis takes the length as an int, so larger data is refused before the cast.
    if (bytes.size() < 4 || bytes.substr(0, 4) != "OggS" || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return error = "not an OGG file", false;
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    // Takes ownership before the checks so that the malloc'd buffer is freed on the error path
    // too; a null pointer is never passed to free.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded || channels < 1 || channels > MAX_CHANNELS || rate < 1 || rate > MAX_RATE)
        return error = "cannot decode OGG Vorbis data", false;
    out.sampleRate = rate;
    out.channels = channels;
    // `frames` counts samples per channel, so 1000 stereo frames are 2000 values.
    out.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
    return true;
}

bool SoundFile::Decode(std::string_view bytes, AudioClip& out, std::string& error)
{
    // Data shorter than four bytes simply fails to match and gets its error from DecodeWav.
    if (bytes.substr(0, 4) == "OggS")
        return DecodeOgg(bytes, out, error);
    return DecodeWav(bytes, out, error);
}

std::string SoundFile::EncodeWav(const AudioClip& clip)
{
    std::string b;
    const auto put32 = [&](std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&](std::uint16_t v)
    {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(std::max(1, clip.channels));
    b += "RIFF";
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk with its header and 8
    // for the data header, then the samples.
    put32(36 + dataBytes);
    b += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(channels);
    put32(static_cast<std::uint32_t>(clip.sampleRate));
    put32(static_cast<std::uint32_t>(clip.sampleRate) * channels * 2);
    put16(static_cast<std::uint16_t>(channels * 2));
    put16(16);
    b += "data";
    put32(dataBytes);
    // The clamp comes first, as a value past full scale would wrap to the opposite sign in 16
    // bits. Encoding scales by 32767 and decoding divides by 32768, so 1 comes back as about
    // 0.99997.
    for (const float s : clip.samples)
        put16(
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return b;
}

} // namespace engine
