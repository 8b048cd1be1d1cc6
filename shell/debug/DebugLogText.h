#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Text;
}

// An on-screen console of the developer log: each message in its type's colour, the oldest whole messages
// dropped so that the text stays below `bufferSize` bytes.
class DebugLogText : public engine::Behaviour
{
    ENGINE_TYPE(DebugLogText, engine::Behaviour)
public:
    enum class LogType
    {
        Error = 0,
        Assert = 1,
        Warning = 2,
        Log = 3,
        Exception = 4
    };

    static constexpr const char* StackTraceFormat = "  <i>{0}</i>";
    static const std::map<LogType, std::string>& LogFormatMap();

    bool logStackTrace = false;
    int bufferSize = 32768; // bytes of UTF-8 text
    engine::Ref<engine::Text> text;
    std::string stringBuilder;
    std::vector<int> lengthList; // bytes of each message in the buffer, oldest first

    // One message of the log; shown at once.
    void HandleLog(std::string_view message, std::string_view stackTrace, LogType type);

    DebugLogText();
    ~DebugLogText() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Listener;
    std::unique_ptr<Listener> _listener;
};
