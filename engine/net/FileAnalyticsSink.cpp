/*
 * Reopens the log in append mode for every event, first looking at its last byte to see whether
 * the previous line was finished.
 */
#include "engine/net/FileAnalyticsSink.h"

#include "engine/platform/DataFiles.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <variant>

namespace engine
{

std::string FileAnalyticsSink::ToJsonLine(const AnalyticsEvent& event)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& parameter : event.parameters)
        std::visit([&](const auto& value) { params.push_back({parameter.name, value}); }, parameter.value);
    nlohmann::ordered_json line = {{"event", event.name}, {"params", params}};
    // Invalid UTF-8 in a name or value becomes the replacement character; the default handler
    // would throw instead.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void FileAnalyticsSink::Write(const AnalyticsEvent& event)
{
    std::error_code ec;
    const std::filesystem::path path(_path);
    std::string error;
    if (path.has_parent_path())
        DataFiles::CreateFolder(path.parent_path().string(), error);
    bool endsCut = false;
    // A missing or empty file has no last byte to check and needs no repair.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > 0)
    {
        std::ifstream in(_path, std::ios::binary);
        in.seekg(-1, std::ios::end);
        endsCut = in.get() != '\n';
    }
    std::ofstream out(_path, std::ios::binary | std::ios::app);
    if (endsCut)
        out << '\n';
    out << ToJsonLine(event);
    out.flush();
    // The flag is not reset here, so later failures stay silent even after a write has succeeded
    // in between.
    if (!out && !_failed)
    {
        _failed = true;
        Log::RuntimeError("analytics: cannot append to " + _path);
    }
}

} // namespace engine
