/*
 * Drives a libmpv player and turns its properties, events and software-drawn pictures into the
 * engine's video interface. The constructor sets the options, starts the player and then adds the
 * render context; a step that fails leaves its pointer null, which the methods test before use.
 * Open loads a stream paused and turns on mpv's detailed log, from which PollEvents follows
 * redirects until that load ends. mpv's update callback only raises a flag, and RenderFrame takes
 * it before drawing a picture and copying it into the texture.
 */
#include "engine/video/MpvVideoBackend.h"

#include "engine/assets/Texture.h"
#include "engine/runtime/Log.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <strings.h>

#include <clocale>
#include <cstring>
#include <string_view>

namespace engine
{

namespace
{

// mpv may call this from a thread of its own, where its API must not be called, so it only raises
// the flag and leaves the drawing to RenderFrame.
void OnRenderUpdate(void* user)
{
    static_cast<std::atomic<bool>*>(user)->store(true);
}

// Sorts mpv's codes into three groups: a stream that could not be opened or recognised, one with
// nothing in it that can be played, and everything else.
VideoError EndFileError(int code)
{
    switch (code)
    {
    case MPV_ERROR_LOADING_FAILED:
    case MPV_ERROR_UNKNOWN_FORMAT:
        return VideoError::LoadFailed;
    case MPV_ERROR_NOTHING_TO_PLAY:
    case MPV_ERROR_UNSUPPORTED:
        return VideoError::DecodeFailed;
    default:
        return VideoError::PlayerFailed;
    }
}

// A Location header's target, resolved against the address that sent it.
std::string ResolveLocation(const std::string& from, const std::string& location)
{
    if (location.find("://") != std::string::npos)
        return location;
    const std::size_t scheme = from.find("://");
    if (scheme == std::string::npos)
        return location;
    // Skipping the three characters of "://" makes this the first slash of the path, not one of
    // the scheme's.
    const std::size_t pathStart = from.find('/', scheme + 3);
    const std::string origin = from.substr(0, pathStart);
    if (!location.empty() && location.front() == '/')
        return origin + location;
    // The query is cut off before the last slash is looked for, since it may hold slashes itself:
    // from "/v/a.mp4?p=x/y" the folder is "/v/", and the target "b.mp4" becomes "/v/b.mp4".
    const std::size_t query = from.find_first_of("?#", pathStart == std::string::npos ? from.size() : pathStart);
    const std::string path = pathStart == std::string::npos ? "/" : from.substr(pathStart, query - pathStart);
    return origin + path.substr(0, path.rfind('/') + 1) + location;
}

} // namespace

MpvVideoBackend::MpvVideoBackend() : MpvVideoBackend(Options{}) {}

// The locale call below changes number formatting for the whole process, not just for this player.
MpvVideoBackend::MpvVideoBackend(Options options)
{
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    _mpv = mpv_create();
    if (!_mpv)
    {
        Log::RuntimeError("video: cannot create an mpv player");
        return;
    }
    // These are set before mpv_initialize because some, such as config and load-scripts, act
    // during startup. With "vo" as libmpv the pictures go to the render context instead of a
    // window of mpv's own. "idle" keeps the player alive with nothing loaded, and "keep-open" off
    // lets the end of the media arrive as an end-file event.
    const std::pair<const char*, const char*> settings[] = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"sub-auto", "no"},
        {"audio-file-auto", "no"},
        {"vo", "libmpv"},
        {"idle", "yes"},
        {"keep-open", "no"},
        {"pause", "yes"},
        {"hwdec", "no"},
        // A stream may redirect only within http and https: never to a local file or another protocol.
        {"stream-lavf-o", "protocol_whitelist=[http,https,tcp,tls,crypto]"},
    };
    // A refused option is only logged; startup goes on without it.
    for (const auto& [name, value] : settings)
        if (mpv_set_option_string(_mpv, name, value) < 0)
            Log::RuntimeWarning(std::string("video: mpv refused option ") + name);
    // The null output opens no sound device and "aid" selects no track, so HasAudio answers false
    // as well.
    if (!options.audio)
    {
        mpv_set_option_string(_mpv, "ao", "null");
        mpv_set_option_string(_mpv, "aid", "no");
    }
    if (mpv_initialize(_mpv) < 0)
    {
        Log::RuntimeError("video: mpv failed to start");
        // Destroying the player and clearing the pointer lets the null tests in the other methods
        // hold after a failed start.
        mpv_terminate_destroy(_mpv);
        _mpv = nullptr;
        return;
    }
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&_render, _mpv, params) < 0)
    {
        Log::RuntimeError("video: mpv has no software renderer");
        // The player itself stays: IsValid turns false and RenderFrame draws nothing, but commands
        // and events still reach mpv.
        _render = nullptr;
        return;
    }
    // mpv keeps the address of the flag, so this object must stay where it is until the render
    // context is freed.
    mpv_render_context_set_update_callback(_render, &OnRenderUpdate, &_frameReady);
}

MpvVideoBackend::~MpvVideoBackend()
{
    // The render context must go before the player it draws for.
    if (_render)
        mpv_render_context_free(_render);
    if (_mpv)
        mpv_terminate_destroy(_mpv);
}

// mpv_command reads words up to a null pointer, which is added here so that callers pass only the
// words. The call is synchronous, so the strings need to live no longer than it does.
void MpvVideoBackend::Command(std::initializer_list<const char*> words)
{
    if (!_mpv)
        return;
    std::vector<const char*> args(words);
    args.push_back(nullptr);
    mpv_command(_mpv, args.data());
}

void MpvVideoBackend::Open(const std::string& url)
{
    if (!_mpv)
        return;
    // The pause property outlasts a file, so it is set again before loading; otherwise a stream
    // opened after Play would start by itself.
    mpv_set_property_string(_mpv, "pause", "yes");
    _loading = url;
    _awaitingStart = true;
    _loadingEntry = -1;
    // The watch starts before the load command, or the first response headers could be missed.
    WatchRedirects(true);
    Command({"loadfile", url.c_str(), "replace"});
}

// The HTTP input reports its response headers only at its most verbose level, so that level is heard only while a
// stream opens.
void MpvVideoBackend::WatchRedirects(bool watch)
{
    if (_mpv)
        mpv_request_log_messages(_mpv, watch ? "trace" : "no");
}

// Reads one log line and keeps the address a redirect leads to. The text "http: header='Location:
// /b.mp4'" with its newline gives "/b.mp4"; letter case is ignored, as header names may come in
// either. mpv follows the redirect by itself: the result here serves the log and the resolving of
// later targets.
void MpvVideoBackend::NoteLoadMessage(const char* prefix, const char* text)
{
    static constexpr std::string_view header = "http: header='location: ";
    const std::string_view line(text);
    if (std::strcmp(prefix, "ffmpeg") != 0 || line.size() <= header.size() ||
        strncasecmp(line.data(), header.data(), header.size()) != 0)
        return;
    std::string_view target = line.substr(header.size());
    while (!target.empty() && (target.back() == '\n' || target.back() == '\''))
        target.remove_suffix(1);
    const std::string to = ResolveLocation(_loading, std::string(target));
    Log::Info("video: " + _loading + " redirects to " + to);
    // The next redirect in a chain may be relative to this address rather than to the one Open was
    // given.
    _loading = to;
}

// Unloads the media, but the idle option keeps the player ready for another Open.
void MpvVideoBackend::Close()
{
    Command({"stop"});
}

void MpvVideoBackend::Play()
{
    if (_mpv)
        mpv_set_property_string(_mpv, "pause", "no");
}

void MpvVideoBackend::Pause()
{
    if (_mpv)
        mpv_set_property_string(_mpv, "pause", "yes");
}

// Unlike Close, this keeps the media loaded, paused at its start, so Play can begin it again.
void MpvVideoBackend::Stop()
{
    Pause();
    Seek(0.0);
}

void MpvVideoBackend::Seek(double seconds)
{
    // std::to_string follows the numeric locale; the C locale set in the constructor gives
    // "5.000000", with the point mpv expects.
    const std::string where = std::to_string(seconds);
    Command({"seek", where.c_str(), "absolute"});
}

void MpvVideoBackend::SetVolume(float volume)
{
    // mpv counts volume in percent: 0.25 becomes 25, and 1.5 is cut to 100.
    double percent = static_cast<double>(volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume) * 100.0;
    if (_mpv)
        mpv_set_property(_mpv, "volume", MPV_FORMAT_DOUBLE, &percent);
}

void MpvVideoBackend::SetMuted(bool muted)
{
    // mpv's flag format reads and writes an int, so a bool's address would not do.
    int flag = muted ? 1 : 0;
    if (_mpv)
        mpv_set_property(_mpv, "mute", MPV_FORMAT_FLAG, &flag);
}

// A property mpv cannot give right now, such as the duration with nothing loaded, reads as zero.
double MpvVideoBackend::DoubleProperty(const char* name) const
{
    double value = 0.0;
    if (!_mpv || mpv_get_property(_mpv, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return 0.0;
    return value;
}

bool MpvVideoBackend::FlagProperty(const char* name) const
{
    int value = 0;
    if (!_mpv || mpv_get_property(_mpv, name, MPV_FORMAT_FLAG, &value) < 0)
        return false;
    return value != 0;
}

bool MpvVideoBackend::IsPlaying() const
{
    // With nothing loaded the pause property can still be off, so the idle state is tested too.
    // Waiting for data does not count as paused here; IsStalled tells that.
    return _mpv && !FlagProperty("pause") && !FlagProperty("idle-active");
}

double MpvVideoBackend::CurrentTime() const
{
    return DoubleProperty("time-pos");
}

double MpvVideoBackend::Duration() const
{
    return DoubleProperty("duration");
}

// Walks mpv's tree of nodes: a map whose "seekable-ranges" entry is an array of maps, each with a
// start and an end. Nodes of another format are passed over, and a range from 2.0 to 7.5 comes out
// as start 2.0 and duration 5.5.
std::vector<VideoTimeRange> MpvVideoBackend::BufferedRanges() const
{
    std::vector<VideoTimeRange> ranges;
    mpv_node state;
    if (!_mpv || mpv_get_property(_mpv, "demuxer-cache-state", MPV_FORMAT_NODE, &state) < 0)
        return ranges;
    if (state.format == MPV_FORMAT_NODE_MAP)
        for (int i = 0; i < state.u.list->num; ++i)
        {
            const mpv_node& list = state.u.list->values[i];
            if (std::strcmp(state.u.list->keys[i], "seekable-ranges") != 0 || list.format != MPV_FORMAT_NODE_ARRAY)
                continue;
            for (int r = 0; r < list.u.list->num; ++r)
            {
                const mpv_node& range = list.u.list->values[r];
                if (range.format != MPV_FORMAT_NODE_MAP)
                    continue;
                double start = 0.0;
                double end = 0.0;
                for (int k = 0; k < range.u.list->num; ++k)
                {
                    const mpv_node& v = range.u.list->values[k];
                    const double value = v.format == MPV_FORMAT_DOUBLE ? v.u.double_ : 0.0;
                    if (std::strcmp(range.u.list->keys[k], "start") == 0)
                        start = value;
                    else if (std::strcmp(range.u.list->keys[k], "end") == 0)
                        end = value;
                }
                ranges.push_back({start, end - start});
            }
        }
    // mpv allocated the whole tree, so after a successful read it must be released before
    // returning.
    mpv_free_node_contents(&state);
    return ranges;
}

bool MpvVideoBackend::IsStalled() const
{
    // This is set while mpv itself waits for data, apart from a pause that was asked for.
    return FlagProperty("paused-for-cache");
}

bool MpvVideoBackend::HasAudio() const
{
    if (!_mpv)
        return false;
    // The property is missing when no audio track is selected, which gives null; mpv_free accepts
    // null.
    char* id = mpv_get_property_string(_mpv, "current-tracks/audio/id");
    const bool has = id != nullptr;
    mpv_free(id);
    return has;
}

std::vector<VideoBackendEvent> MpvVideoBackend::PollEvents()
{
    std::vector<VideoBackendEvent> events;
    // Log messages come in a queue of their own: those of a load are read to the end before the watch stops.
    bool loadEnded = false;
    while (_mpv)
    {
        // A timeout of zero returns at once instead of blocking the frame. The event's data lasts
        // only until the next call, so what is needed is taken within this turn of the loop.
        const mpv_event* event = mpv_wait_event(_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        if (event->event_id == MPV_EVENT_LOG_MESSAGE)
        {
            const auto* message = static_cast<const mpv_event_log_message*>(event->data);
            NoteLoadMessage(message->prefix, message->text);
        }
        else if (event->event_id == MPV_EVENT_FILE_LOADED)
        {
            loadEnded = true;
            events.push_back({VideoEvent::ReadyToPlay, VideoError::None});
        }
        else if (event->event_id == MPV_EVENT_START_FILE && _awaitingStart)
        {
            _awaitingStart = false;
            _loadingEntry = static_cast<const mpv_event_start_file*>(event->data)->playlist_entry_id;
        }
        else if (event->event_id == MPV_EVENT_END_FILE)
        {
            const auto* end = static_cast<const mpv_event_end_file*>(event->data);
            // The end of an earlier entry, replaced by the one now opening, must not stop the watch.
            if (end->playlist_entry_id == _loadingEntry)
                loadEnded = true;
            // Other reasons, such as the stop sent by Close or a replaced file, add no event, so
            // closing is not reported as having finished.
            if (end->reason == MPV_END_FILE_REASON_EOF)
                events.push_back({VideoEvent::FinishedPlaying, VideoError::None});
            else if (end->reason == MPV_END_FILE_REASON_ERROR)
            {
                Log::RuntimeWarning(std::string("video: playback failed: ") + mpv_error_string(end->error));
                events.push_back({VideoEvent::Error, EndFileError(end->error)});
            }
        }
    }
    if (loadEnded)
        WatchRedirects(false);
    const bool stalled = IsStalled();
    // Only a change since the last poll is reported; a stall that begins and ends between two
    // polls goes unseen.
    if (stalled != _stalled)
        events.push_back({stalled ? VideoEvent::Stalled : VideoEvent::Unstalled, VideoError::None});
    _stalled = stalled;
    return events;
}

bool MpvVideoBackend::RenderFrame(Texture& texture)
{
    // The flag is cleared before drawing, so a callback that comes meanwhile raises it again for
    // the next call.
    if (!_render || !_frameReady.exchange(false))
        return false;
    // An update does not have to mean a new picture; mpv's answer tells whether there is one to
    // draw.
    if (!(mpv_render_context_update(_render) & MPV_RENDER_UPDATE_FRAME))
        return false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    mpv_get_property(_mpv, "dwidth", MPV_FORMAT_INT64, &width);
    mpv_get_property(_mpv, "dheight", MPV_FORMAT_INT64, &height);
    // A size that cannot be read stays zero and is refused here. The upper limit holds the buffer
    // to 8192 x 8192 x 4 bytes, or 256 MiB.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return false;
    int size[2] = {static_cast<int>(width), static_cast<int>(height)};
    // Four bytes a pixel with no gap between rows: a width of 1920 gives 7680 bytes. The copy
    // below uses the same stride for the texture.
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    _frame.resize(stride * static_cast<std::size_t>(height));
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("rgb0")},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, _frame.data()},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_render(_render, params) < 0)
        return false;
    if (texture.Width() != size[0] || texture.Height() != size[1])
        texture.Resize(size[0], size[1]);
    // mpv draws the top row first; textures keep the bottom row first. The fourth byte is padding.
    auto pixels = texture.Pixels();
    // With three rows, texture row 0 takes mpv's row 2, row 1 takes row 1 and row 2 takes row 0.
    // The fourth byte is written as 255 to make every pixel opaque.
    for (int y = 0; y < size[1]; ++y)
    {
        const std::uint8_t* from = _frame.data() + static_cast<std::size_t>(size[1] - 1 - y) * stride;
        std::uint8_t* to = pixels.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < size[0]; ++x)
        {
            to[4 * x] = from[4 * x];
            to[4 * x + 1] = from[4 * x + 1];
            to[4 * x + 2] = from[4 * x + 2];
            to[4 * x + 3] = 255;
        }
    }
    texture.Apply();
    return true;
}

} // namespace engine
