/*
 * Shows log messages in a text and keeps the newest of them. A listener that lives from Awake to
 * OnDestroy takes in the records: those logged on its own thread go straight to HandleLog, the
 * others queue under a mutex until Update hands them over. HandleLog appends to one string and
 * notes each message's length in bytes, which lets it cut whole messages off the front.
 */
#include "shell/debug/DebugLogText.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"

#include <deque>
#include <mutex>
#include <thread>
#include <utility>

ENGINE_DEFINE_TYPE(DebugLogText)

void DebugLogText::Describe(engine::TypeBuilder<DebugLogText>& type)
{
    type.Field("logStackTrace", &DebugLogText::logStackTrace)
        .Field("bufferSize", &DebugLogText::bufferSize)
        .Field("text", &DebugLogText::text);
}

// The log calls its sinks from whichever thread logs, under its own lock. Messages of the thread that made the
// console are shown at once; those of other threads wait for the console's next frame, since only the main
// thread may touch the scene.
struct DebugLogText::Listener final : engine::LogSink
{
    // Bounds what other threads can pile up while no frame runs; past it, the oldest waiting
    // message makes room for the new one.
    static constexpr std::size_t MAX_WAITING = 1024;

    // Registers in the body, after the members are initialised, so a record that arrives at once
    // from another thread finds the mutex and queue ready.
    explicit Listener(DebugLogText& console) : owner(console) { engine::Log::AddSink(this); }
    ~Listener() override { engine::Log::RemoveSink(this); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    static LogType TypeOf(engine::LogLevel level)
    {
        switch (level)
        {
        case engine::LogLevel::Error:
            return LogType::Error;
        case engine::LogLevel::Warning:
            return LogType::Warning;
        case engine::LogLevel::Info:
            break;
        }
        return LogType::Log;
    }

    void Write(const engine::LogRecord& record) override
    {
        // The log has no stack traces to give.
        if (std::this_thread::get_id() == mainThread)
        {
            owner.HandleLog(record.message, std::string_view(), TypeOf(record.level));
            return;
        }
        std::lock_guard lock(mutex);
        if (waiting.size() == MAX_WAITING)
            waiting.pop_front();
        waiting.emplace_back(record.message, TypeOf(record.level));
    }

    void ShowWaiting()
    {
        std::deque<std::pair<std::string, LogType>> taken;
        {
            // The lock covers just the swap, so logging threads do not wait while the taken
            // messages are laid out.
            std::lock_guard lock(mutex);
            taken.swap(waiting);
        }
        for (const auto& [message, type] : taken)
            owner.HandleLog(message, std::string_view(), type);
    }

    DebugLogText& owner;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::deque<std::pair<std::string, LogType>> waiting;
};

DebugLogText::DebugLogText() = default;
DebugLogText::~DebugLogText() = default;

const std::map<DebugLogText::LogType, std::string>& DebugLogText::LogFormatMap()
{
    static const std::map<LogType, std::string> formats{
        {LogType::Error, "<color=red>{0}</color>"},      {LogType::Assert, "<color=red>{0}</color>"},
        {LogType::Warning, "<color=yellow>{0}</color>"}, {LogType::Log, "{0}"},
        {LogType::Exception, "<color=red>{0}</color>"},
    };
    return formats;
}

namespace
{

// Replaces the first {0} only: "<i>{0}</i>" with "abc" gives "<i>abc</i>". A format without the
// slot comes back unchanged and the value is left out.
std::string Formatted(std::string_view format, std::string_view value)
{
    const std::size_t slot = format.find("{0}");
    if (slot == std::string_view::npos)
        return std::string(format);
    return std::string(format.substr(0, slot)).append(value).append(format.substr(slot + 3));
}

} // namespace

void DebugLogText::Awake()
{
    stringBuilder.clear();
    lengthList.clear();
    // Comes after the clearing, since records can reach HandleLog as soon as the listener is
    // registered.
    _listener = std::make_unique<Listener>(*this);
}

void DebugLogText::OnDestroy()
{
    // Takes the listener off the log before the console goes; messages still waiting are discarded
    // with it.
    _listener.reset();
}

void DebugLogText::Update()
{
    if (_listener)
        _listener->ShowWaiting();
}

void DebugLogText::HandleLog(std::string_view message, std::string_view stackTrace, LogType type)
{
    const std::size_t before = stringBuilder.size();
    const auto format = LogFormatMap().find(type);
    stringBuilder += Formatted(format != LogFormatMap().end() ? std::string_view(format->second) : "{0}", message);
    stringBuilder += '\n';
    if (logStackTrace)
        stringBuilder += Formatted(StackTraceFormat, stackTrace);
    // The length includes the colour tags, the line break and any stack trace, so the lengths add
    // up to the size of the buffer and a cut falls between messages.
    lengthList.push_back(static_cast<int>(stringBuilder.size() - before));

    std::size_t dropped = 0;
    std::size_t firstKept = 0;
    // With a bufferSize of 100 and messages of 40, 30 and 50 bytes, the total of 120 is too long;
    // dropping the first leaves 80. A message that reaches the limit alone is dropped too, which
    // leaves the text empty.
    while (firstKept < lengthList.size() &&
           static_cast<long long>(stringBuilder.size() - dropped) >= static_cast<long long>(bufferSize))
        dropped += static_cast<std::size_t>(lengthList[firstKept++]);
    stringBuilder.erase(0, dropped);
    lengthList.erase(lengthList.begin(), lengthList.begin() + static_cast<std::ptrdiff_t>(firstKept));

    if (engine::Text* shown = text.Get())
        shown->SetText(stringBuilder);
}
