#pragma once

#include "engine/runtime/Color.h"
#include "engine/video/VideoBackend.h"

#include <vector>

namespace engine
{

// A player whose events and clock a test drives; it records what it was asked to do.
class FakeVideoBackend : public VideoBackend
{
public:
    void Open(const std::string& url) override;
    void Close() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void Seek(double seconds) override;
    void SetVolume(float v) override { volume = v; }
    void SetMuted(bool m) override { muted = m; }

    bool IsPlaying() const override { return playing; }
    double CurrentTime() const override { return time; }
    double Duration() const override { return duration; }
    std::vector<VideoTimeRange> BufferedRanges() const override { return buffered; }
    bool IsStalled() const override { return stalled; }
    bool HasAudio() const override { return hasAudio; }
    bool PlaysInRealTime() const override { return realTime; }

    std::vector<VideoBackendEvent> PollEvents() override;
    bool RenderFrame(Texture& texture) override;

    // Scripted outcomes, delivered at the next poll.
    void EmitReady(double seconds);
    void EmitFinished();
    void EmitError(VideoError error);
    void SetStalled(bool isStalled);
    void Advance(double seconds); // time goes on while playing; the end of the media finishes it

    std::vector<std::string> opened;
    std::vector<std::string> commands; // "play", "pause", "stop", "seek 5.0", "close"
    bool playing = false;
    double time = 0.0;
    double duration = 0.0;
    float volume = 1.0f;
    bool muted = false;
    bool stalled = false;
    bool hasAudio = true;
    bool realTime = false; // a stand-in for a player that runs on its own clock
    std::vector<VideoTimeRange> buffered;
    int frameWidth = 16;
    int frameHeight = 9;
    Color frameColor = Color(1.0f, 0.0f, 1.0f, 1.0f); // every pixel of a rendered frame
    int framesRendered = 0;

private:
    std::vector<VideoBackendEvent> _pending;
    bool _frameDue = false;
};

} // namespace engine
