/*
 * Converts the owned-sticker list to and from JSON text and moves that text to and from disk.
 * Loading reads the bytes, parses them and keeps the records that are well formed; saving writes
 * the whole list again. The two are linked by a mark on the path: a load that lost anything marks
 * the file, and the next save sets it aside before writing. Failures come back as false with a
 * reason in the error text.
 */
#include "shell/stickers/StickerBookData.h"

#include "core/save/UnreadableFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DataFiles.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace
{

using Json = nlohmann::ordered_json;

// A missing member counts as success and leaves out untouched, so the caller's default stands.
// Only a member that is present but unusable gives false.
bool ReadInt(const Json& j, const char* name, int& out, std::string& error)
{
    const auto it = j.find(name);
    if (it == j.end())
        return true;
    // The range is tested in the wider type before narrowing, so 3000000000 is refused instead of
    // wrapping to a negative number. A value such as 2.5 or a quoted "2" fails the integer test
    // first.
    if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
        it->get<long long>() > std::numeric_limits<int>::max())
        return error = std::string(name) + ": expected a whole number", false;
    out = static_cast<int>(it->get<long long>());
    return true;
}

bool ReadRecord(const Json& j, StickerData& out, std::string& error)
{
    if (!j.is_object())
        return error = "expected an object", false;
    // Filled in locally and moved to out only at the end, so a record that fails halfway leaves
    // the caller's object unchanged.
    StickerData data;
    // Starts from the default type, so a record without stickerType keeps that default through the
    // cast back.
    int type = static_cast<int>(data.stickerType);
    if (!ReadInt(j, "stickerType", type, error) || !ReadInt(j, "packNo", data.packNo, error))
        return false;
    data.stickerType = static_cast<StickerType>(type);
    // An explicit null is treated like a missing date and keeps the default text, whereas a null
    // in IsNew is refused as not a boolean.
    if (const auto it = j.find("getDay"); it != j.end() && !it->is_null())
    {
        if (!it->is_string())
            return error = "getDay: expected a text", false;
        data.getDay = it->get<std::string>();
    }
    if (const auto it = j.find("IsNew"); it != j.end())
    {
        if (!it->is_boolean())
            return error = "IsNew: expected true or false", false;
        data.IsNew = it->get<bool>();
    }
    out = std::move(data);
    return true;
}

} // namespace

std::string StickerBookData::FilePath()
{
    return engine::AppPaths::DataDir() + "/" + std::string(FILE_NAME);
}

// The pointer leads into the vector, so adding a sticker may invalidate it; use it before the list
// changes.
StickerData* StickerBookData::Find(StickerType type)
{
    for (StickerData& data : hasStickersDataList)
        if (data.stickerType == type)
            return &data;
    return nullptr;
}

std::string StickerBookData::ToJson(const StickerBookData& data)
{
    Json list = Json::array();
    for (const StickerData& sticker : data.hasStickersDataList)
    {
        Json record = Json::object();
        // The type is stored as its number, so renumbering the enumerators would change the
        // meaning of files already saved. The ordered JSON type writes members in the order they
        // are added here.
        record["stickerType"] = static_cast<std::int32_t>(sticker.stickerType);
        record["packNo"] = sticker.packNo;
        record["getDay"] = sticker.getDay;
        record["IsNew"] = sticker.IsNew;
        list.push_back(std::move(record));
    }
    Json root = Json::object();
    root["hasStickersDataList"] = std::move(list);
    // A date text that is not valid UTF-8 is stored with replacement characters rather than failing the save.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool StickerBookData::FromJson(std::string_view text, StickerBookData& data, std::string& error,
                               std::vector<std::string>* skipped)
{
    // The mark is removed first because it is not part of the JSON; three bytes go when it is
    // present and nothing otherwise.
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    // With exceptions turned off, malformed text yields a discarded value, which is tested next.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded())
        return error = "not JSON text", false;
    if (!j.is_object())
        return error = "expected a JSON object", false;
    // Records gather in a fresh object, so a failure further down leaves the caller's data alone.
    // A missing or null list is valid and gives an empty book.
    StickerBookData read;
    if (const auto it = j.find("hasStickersDataList"); it != j.end() && !it->is_null())
    {
        if (!it->is_array())
            return error = "hasStickersDataList: expected a list", false;
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            // Both are new for each entry, so neither values nor a problem text carry over from
            // the record before.
            StickerData sticker;
            std::string problem;
            if (ReadRecord((*it)[i], sticker, problem))
                read.hasStickersDataList.push_back(std::move(sticker));
            else if (skipped)
                skipped->push_back("hasStickersDataList[" + std::to_string(i) + "]: " + problem);
        }
    }
    data = std::move(read);
    return true;
}

bool StickerBookData::WriteFile(const std::string& path, std::string_view bytes, std::string& error)
{
    return engine::DataFiles::WriteAll(path, bytes, error);
}

bool StickerBookData::ReadFile(const std::string& path, std::string& bytes, std::string& error)
{
    return engine::DataFiles::ReadAll(path, bytes, error);
}

bool StickerBookData::SaveJson(const std::string& path, const StickerBookData& data, std::string& error)
{
    // Must come before the write, which replaces the contents at this path; afterwards there would
    // be nothing left to keep aside.
    UnreadableFile::SetAsideIfMarked(path, "Sticker file");
    return WriteFile(path, std::string(BYTE_ORDER_MARK) + ToJson(data), error);
}

bool StickerBookData::LoadJson(const std::string& path, std::optional<StickerBookData>& data, std::string& error)
{
    // Checked first so that a first run counts as success with no data instead of a read error,
    // and the path is not marked.
    if (!engine::DataFiles::Exists(path))
    {
        data.reset();
        return true;
    }
    std::string bytes;
    StickerBookData read;
    std::vector<std::string> dropped;
    // Parsing runs only if reading succeeded, and whichever step failed has filled in the error.
    if (!ReadFile(path, bytes, error) || !FromJson(bytes, read, error, &dropped))
    {
        UnreadableFile::Mark(path);
        return false;
    }
    for (const std::string& problem : dropped)
        engine::Log::Warning("Sticker file " + path + ": " + problem + "; that record is skipped");
    // A partly read file is marked even though loading succeeds: if 1 of 5 records is dropped, the
    // next save writes the 4 that were kept plus any new ones, and the dropped one would survive
    // only in the file set aside.
    if (!dropped.empty())
        UnreadableFile::Mark(path);
    data = std::move(read);
    return true;
}
