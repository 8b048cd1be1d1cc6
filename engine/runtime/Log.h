#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error
};

struct LogRecord
{
    LogLevel level = LogLevel::Info;
    std::string message;
    bool fromRuntime = false; // runtime messages pass the developer-log switch
};

class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
    // A sink that hears the developer log even while the system has switched it off (a log file read later).
    virtual bool HearsSilenced() const { return false; }
};

// The log of the running application (its sinks, switch and error count live in its Services; stderr is the
// process's). The system's developer log (Info, Warning, Error) obeys a switch; the runtime's own warnings and
// errors (Runtime*) always reach every sink, so a run shows its faults whatever the system has switched off.
class Log
{
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    static void RuntimeWarning(std::string_view message);
    static void RuntimeError(std::string_view message);

    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Sinks are not owned; a sink removes itself before it dies. One added before an application starts serves
    // that application's run and no later one.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void SetStderr(bool enabled);
    // The console hears the developer log whatever the switch says (a run checked for errors).
    static void SetStderrHearsSilenced(bool hears);

    // Errors that reached the sinks since start or the last reset (for --fail-on-error).
    static int ErrorCount();
    static void ResetErrorCount();

private:
    static void Emit(LogLevel level, std::string_view message, bool fromRuntime);
};

// Collects every record while it lives; tests read what the system promised to log.
class CaptureLog : public LogSink
{
public:
    CaptureLog();
    ~CaptureLog() override;
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;

    void Write(const LogRecord& record) override;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { records.clear(); }

    std::vector<LogRecord> records;
};

// Appends every record to a file, silenced ones too, one line each, flushed at once so a crash keeps what came before.
class FileLogSink : public LogSink
{
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    bool IsOpen() const { return _file != nullptr; }
    void Write(const LogRecord& record) override;
    bool HearsSilenced() const override { return true; }

private:
    std::FILE* _file = nullptr;
};

} // namespace engine
