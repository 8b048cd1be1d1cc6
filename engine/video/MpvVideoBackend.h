#pragma once

#include "engine/video/VideoBackend.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct mpv_handle;
struct mpv_render_context;

namespace engine
{

// libmpv with its software render API: frames are drawn into a texture on the main thread. mpv's own
// configuration files, scripts, URL helpers and key bindings are all off: it plays exactly what it is given.
class MpvVideoBackend : public VideoBackend
{
public:
    struct Options
    {
        bool audio = true; // false: no audio output at all (tests, silent previews)
    };

    MpvVideoBackend();
    explicit MpvVideoBackend(Options options);
    ~MpvVideoBackend() override;
    MpvVideoBackend(const MpvVideoBackend&) = delete;
    MpvVideoBackend& operator=(const MpvVideoBackend&) = delete;

    bool IsValid() const { return _mpv != nullptr && _render != nullptr; }

    void Open(const std::string& url) override;
    void Close() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void Seek(double seconds) override;
    void SetVolume(float volume) override;
    void SetMuted(bool muted) override;

    bool IsPlaying() const override;
    double CurrentTime() const override;
    double Duration() const override;
    std::vector<VideoTimeRange> BufferedRanges() const override;
    bool IsStalled() const override;
    bool HasAudio() const override;

    std::vector<VideoBackendEvent> PollEvents() override;
    bool RenderFrame(Texture& texture) override;
    bool PlaysInRealTime() const override { return true; }

private:
    double DoubleProperty(const char* name) const;
    bool FlagProperty(const char* name) const;
    void Command(std::initializer_list<const char*> words);
    void WatchRedirects(bool watch);
    void NoteLoadMessage(const char* prefix, const char* text);

    mpv_handle* _mpv = nullptr;
    mpv_render_context* _render = nullptr;
    std::atomic<bool> _frameReady{false}; // set by mpv's render thread
    bool _stalled = false;
    std::vector<std::uint8_t> _frame; // top row first, as mpv draws it
    std::string _loading;             // where the stream being opened now is, after any redirects so far
    bool _awaitingStart = false;      // the entry Open asked for has not started yet
    std::int64_t _loadingEntry = -1;  // mpv's playlist entry of the stream being opened
};

} // namespace engine
