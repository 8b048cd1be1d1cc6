#include "engine/runtime/Log.h"

#include "engine/runtime/Services.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine
{
namespace
{

// Worker tasks may log too (analytics, downloads), so every use of the log's state is under this lock. Echoing to
// stderr, and whether it hears the silenced developer log, is the process's own choice; the rest belongs to the run.
std::mutex g_mutex;
bool g_toStderr = true;
bool g_stderrHearsSilenced = false;

struct LogState
{
    std::vector<LogSink*> sinks;
    bool enabled = true;
    int errors = 0;

    LogState() = default;
    LogState(const LogState&) = delete;
    LogState& operator=(const LogState&) = delete;
    ~LogState()
    {
        // A worker's record in progress finishes before the sinks' list goes.
        const std::lock_guard lock(g_mutex);
        sinks.clear();
    }
};

LogState& State()
{
    return Services::Current().Get<LogState>();
}

// One line a record: trailing line breaks go, so no record runs into the next or leaves a blank line.
std::string_view OneLine(std::string_view message)
{
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.remove_suffix(1);
    return message;
}

const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::Info(std::string_view message)
{
    Emit(LogLevel::Info, message, false);
}
void Log::Warning(std::string_view message)
{
    Emit(LogLevel::Warning, message, false);
}
void Log::Error(std::string_view message)
{
    Emit(LogLevel::Error, message, false);
}
void Log::RuntimeWarning(std::string_view message)
{
    Emit(LogLevel::Warning, message, true);
}
void Log::RuntimeError(std::string_view message)
{
    Emit(LogLevel::Error, message, true);
}

void Log::SetEnabled(bool enabled)
{
    std::lock_guard lock(g_mutex);
    State().enabled = enabled;
}

bool Log::Enabled()
{
    std::lock_guard lock(g_mutex);
    return State().enabled;
}

void Log::AddSink(LogSink* sink)
{
    std::lock_guard lock(g_mutex);
    State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink)
{
    std::lock_guard lock(g_mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderr(bool enabled)
{
    std::lock_guard lock(g_mutex);
    g_toStderr = enabled;
}

void Log::SetStderrHearsSilenced(bool hears)
{
    std::lock_guard lock(g_mutex);
    g_stderrHearsSilenced = hears;
}

int Log::ErrorCount()
{
    std::lock_guard lock(g_mutex);
    return State().errors;
}

void Log::ResetErrorCount()
{
    std::lock_guard lock(g_mutex);
    State().errors = 0;
}

void Log::Emit(LogLevel level, std::string_view message, bool fromRuntime)
{
    // Worker tasks may log too (analytics, downloads), so sinks are called under the lock.
    std::lock_guard lock(g_mutex);
    LogState& state = State();
    // Counted even while the developer log is silenced, so a run checked for errors still sees them.
    if (level == LogLevel::Error)
        ++state.errors;
    const bool silenced = !fromRuntime && !state.enabled;
    message = OneLine(message);
    const LogRecord record{level, std::string(message), fromRuntime};
    if (g_toStderr && level != LogLevel::Info && (!silenced || g_stderrHearsSilenced))
    {
        std::fprintf(stderr, "[%s] ", LevelName(level));
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
    for (LogSink* sink : state.sinks)
        if (!silenced || sink->HearsSilenced())
            sink->Write(record);
}

CaptureLog::CaptureLog()
{
    Log::AddSink(this);
}
CaptureLog::~CaptureLog()
{
    Log::RemoveSink(this);
}

void CaptureLog::Write(const LogRecord& record)
{
    records.push_back(record);
}

bool CaptureLog::Contains(std::string_view text) const
{
    return std::any_of(records.begin(), records.end(),
                       [&](const LogRecord& r) { return r.message.find(text) != std::string::npos; });
}

bool CaptureLog::Contains(LogLevel level, std::string_view text) const
{
    return std::any_of(records.begin(), records.end(),
                       [&](const LogRecord& r)
                       { return r.level == level && r.message.find(text) != std::string::npos; });
}

int CaptureLog::Count(LogLevel level) const
{
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [&](const LogRecord& r) { return r.level == level; }));
}

FileLogSink::FileLogSink(const std::string& path)
{
    _file = std::fopen(path.c_str(), "a");
    if (_file)
        Log::AddSink(this);
    else
        Log::RuntimeError("cannot open log file " + path);
}

FileLogSink::~FileLogSink()
{
    if (!_file)
        return;
    Log::RemoveSink(this);
    std::fclose(_file);
}

void FileLogSink::Write(const LogRecord& record)
{
    const std::string_view message = OneLine(record.message);
    std::fprintf(_file, "[%s] ", LevelName(record.level));
    std::fwrite(message.data(), 1, message.size(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

} // namespace engine
