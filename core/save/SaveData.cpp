/*
 * Turns the settings record into enciphered JSON on disk and back. Save goes from ToJson through
 * the cipher to the file; Load runs the same path backwards and ends in FromJson, which collects
 * problems member by member instead of stopping at the first. A file that was not read whole is
 * marked through UnreadableFile, and the next Save to that path has it set aside before writing.
 * Load therefore always returns a usable record, and callers who must know about trouble pass
 * `broken`.
 */
#include "core/save/SaveData.h"

#include "core/localize/LocalizeSystem.h"
#include "core/save/UnreadableFile.h"
#include "engine/crypto/Rijndael256.h"
#include "engine/platform/DataFiles.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <span>

namespace
{

using Json = nlohmann::ordered_json;

constexpr std::size_t SECRET_LENGTH = engine::Rijndael256::KEY_SIZE;

// The length is not checked here, so SecretsUsable must have passed first: a shorter text would be
// read past its end. The span only points into the text, which has to outlive it.
std::span<const std::uint8_t, SECRET_LENGTH> Bytes(std::string_view text)
{
    return std::span<const std::uint8_t, SECRET_LENGTH>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                        SECRET_LENGTH);
}

// Run before any call of Bytes. The comma form in the return stores the message and then yields
// false.
bool SecretsUsable(std::string_view key, std::string_view iv, std::string& error)
{
    // The values themselves never reach the log.
    if (key.size() != SECRET_LENGTH || iv.size() != SECRET_LENGTH)
        return error = "the settings cipher needs a key and a vector of 32 characters each", false;
    return true;
}

// Each reader leaves `out` as it was when the member is missing, and when it has the wrong type or does not fit,
// noting the problem: one bad member costs that member, not the whole file.
void ReadString(const Json& j, const char* name, std::string& out, std::vector<std::string>& problems)
{
    // An explicit null counts as missing here, without a problem; the number and bool readers
    // report null as a wrong type.
    const auto it = j.find(name);
    if (it == j.end() || it->is_null())
        return;
    if (!it->is_string())
        return problems.push_back(std::string(name) + ": expected a text");
    out = it->get<std::string>();
}

void ReadInt(const Json& j, const char* name, int& out, std::vector<std::string>& problems)
{
    const auto it = j.find(name);
    if (it == j.end())
        return;
    // An unsigned value past the signed range reads as negative through get<long long>, so both forms are checked.
    const bool fits = it->is_number_unsigned()
                          ? it->get<unsigned long long>() <= std::numeric_limits<int>::max()
                          : it->is_number_integer() && it->get<long long>() >= std::numeric_limits<int>::min() &&
                                it->get<long long>() <= std::numeric_limits<int>::max();
    if (!fits)
        return problems.push_back(std::string(name) + ": expected a whole number that fits");
    out = static_cast<int>(it->get<long long>());
}

void ReadDouble(const Json& j, const char* name, double& out, std::vector<std::string>& problems)
{
    const auto it = j.find(name);
    if (it == j.end())
        return;
    // Whole numbers are accepted as well: 5 is read as 5.0.
    if (!it->is_number())
        return problems.push_back(std::string(name) + ": expected a number");
    out = it->get<double>();
}

void ReadBool(const Json& j, const char* name, bool& out, std::vector<std::string>& problems)
{
    const auto it = j.find(name);
    if (it == j.end())
        return;
    if (!it->is_boolean())
        return problems.push_back(std::string(name) + ": expected true or false");
    out = it->get<bool>();
}

std::string JoinProblems(const std::vector<std::string>& problems)
{
    // The separator goes in only once there is text before it, so one problem stands alone and an
    // empty list gives an empty string.
    std::string text;
    for (const std::string& problem : problems)
        text += (text.empty() ? "" : "; ") + problem;
    return text;
}

} // namespace

SaveData SaveData::GetDefault()
{
    SaveData data;
    // The language is stored as a number, so the numeric values of LocalizeSystem::Language are
    // part of the file format.
    data.langageSetting = static_cast<int>(LocalizeSystem::GetSystemLanguage());
    return data;
}

std::string SaveData::ToJson(const SaveData& savedata)
{
    // The ordered JSON type keeps members in the order they are assigned, so moving a line here
    // changes the written text.
    Json j;
    j["savedataVersion"] = savedata.savedataVersion;
    j["langageSetting"] = savedata.langageSetting;
    j["changeButtonMode"] = savedata.changeButtonMode;
    if (savedata.reviewInfo)
    {
        const ReviewInfo& review = *savedata.reviewInfo;
        Json r;
        r["version"] = review.version;
        r["firstUseDate"] = review.firstUseDate;
        r["useCount"] = review.useCount;
        r["ratedCurrentVersion"] = review.ratedCurrentVersion;
        r["declinedCurrentVersion"] = review.declinedCurrentVersion;
        r["reminderStartDate"] = review.reminderStartDate;
        j["reviewInfo"] = std::move(r);
    }
    else
    {
        // An absent review is written as null rather than left out, so the member is present in
        // every file; FromJson treats null and missing alike.
        j["reviewInfo"] = nullptr;
    }
    j["lastLaunchedVersion"] = savedata.lastLaunchedVersion ? Json(*savedata.lastLaunchedVersion) : Json(nullptr);
    j["alreadyCallPermission"] = savedata.alreadyCallPermission;
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw instead and the save would be lost.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool SaveData::FromJson(std::string_view text, SaveData& out, std::string& error, std::vector<std::string>* badMembers)
{
    // With exceptions switched off, a syntax error comes back as a discarded value, which has to
    // be tested before anything else is asked of it.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded())
        return error = "not JSON text", false;
    if (!j.is_object())
        return error = "expected a JSON object", false;

    std::vector<std::string> problems;
    // Everything is read into a local record and moved to `out` at the end, so the two failing
    // returns above leave the caller's record untouched.
    SaveData data;
    ReadString(j, "savedataVersion", data.savedataVersion, problems);
    // A bad language takes the device's, as a new record does; every other member's default is its zero value.
    int language = data.langageSetting;
    // Growth of the list is how a failed read is told from a missing member. If the count goes
    // from 0 to 1, the device's language is used; a missing member adds nothing and keeps 0.
    const std::size_t before = problems.size();
    ReadInt(j, "langageSetting", language, problems);
    data.langageSetting = problems.size() > before ? GetDefault().langageSetting : language;
    ReadInt(j, "changeButtonMode", data.changeButtonMode, problems);
    ReadBool(j, "alreadyCallPermission", data.alreadyCallPermission, problems);

    if (auto it = j.find("lastLaunchedVersion"); it != j.end() && !it->is_null())
    {
        if (it->is_string())
            data.lastLaunchedVersion = it->get<std::string>();
        else
            problems.push_back("lastLaunchedVersion: expected a text or null");
    }
    if (auto it = j.find("reviewInfo"); it != j.end() && !it->is_null())
    {
        if (it->is_object())
        {
            // Problems inside the review go to a list of their own so they can be prefixed:
            // "useCount: expected ..." becomes "reviewInfo.useCount: expected ...". The review is
            // kept even when some of its members were bad.
            std::vector<std::string> inner;
            ReviewInfo review;
            ReadString(*it, "version", review.version, inner);
            ReadDouble(*it, "firstUseDate", review.firstUseDate, inner);
            ReadInt(*it, "useCount", review.useCount, inner);
            ReadBool(*it, "ratedCurrentVersion", review.ratedCurrentVersion, inner);
            ReadBool(*it, "declinedCurrentVersion", review.declinedCurrentVersion, inner);
            ReadDouble(*it, "reminderStartDate", review.reminderStartDate, inner);
            for (const std::string& problem : inner)
                problems.push_back("reviewInfo." + problem);
            data.reviewInfo = std::move(review);
        }
        else
        {
            problems.push_back("reviewInfo: expected an object or null");
        }
    }
    // `error` can thus be filled although the result is true. The text has to be joined before the
    // list is moved into `badMembers`.
    if (!problems.empty())
        error = JoinProblems(problems);
    if (badMembers)
        *badMembers = std::move(problems);
    out = std::move(data);
    return true;
}

SaveData SaveData::Load(const std::string& filePath, std::string_view key, std::string_view iv, bool* broken)
{
    if (broken)
        *broken = false;
    // A missing file is the normal first run: it is neither marked nor reported as broken.
    if (!engine::DataFiles::Exists(filePath))
        return GetDefault();

    // Shared end for every failure that leaves nothing to read from the file: log, mark, tell the
    // caller, return defaults.
    auto fail = [&](const std::string& problem)
    {
        engine::Log::Error("Settings file " + filePath + ": " + problem);
        UnreadableFile::Mark(filePath);
        if (broken)
            *broken = true;
        return GetDefault();
    };

    std::string error;
    if (!SecretsUsable(key, iv, error))
        return fail(error);
    std::string cipherText;
    if (!engine::DataFiles::ReadAll(filePath, cipherText, error))
        return fail(error);
    engine::CipherResult plain = engine::Rijndael256::DecryptCbc(
        Bytes(key), Bytes(iv),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(cipherText.data()), cipherText.size()));
    if (!plain.ok)
        return fail(plain.error);
    SaveData data;
    std::vector<std::string> badMembers;
    if (!FromJson(std::string_view(reinterpret_cast<const char*>(plain.bytes.data()), plain.bytes.size()), data, error,
                  &badMembers))
        return fail(error);
    // Here the file was deciphered and parsed, so its good members are kept. It is still marked,
    // because the next Save would otherwise write over the values that could not be read.
    if (!badMembers.empty())
    {
        engine::Log::Error("Settings file " + filePath + ": " + error + "; those members take their defaults");
        UnreadableFile::Mark(filePath);
        if (broken)
            *broken = true;
    }
    return data;
}

bool SaveData::Save(const std::string& filePath, const SaveData& savedata, std::string_view key, std::string_view iv)
{
    std::string text = ToJson(savedata);
    engine::Log::Info("Save : " + filePath + ", " + text);

    std::string error;
    if (!SecretsUsable(key, iv, error))
    {
        engine::Log::Error("Settings file " + filePath + ": " + error);
        return false;
    }
    engine::CipherResult cipher = engine::Rijndael256::EncryptCbc(
        Bytes(key), Bytes(iv),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!cipher.ok)
    {
        engine::Log::Error("Settings file " + filePath + ": " + cipher.error);
        return false;
    }
    std::string_view bytes(reinterpret_cast<const char*>(cipher.bytes.data()), cipher.bytes.size());
    // Set aside only after the cipher has succeeded, so a bad key or a cipher error leaves the old
    // file in place, and before WriteAll, which writes to the same path.
    UnreadableFile::SetAsideIfMarked(filePath, "Settings file");
    if (!engine::DataFiles::WriteAll(filePath, bytes, error))
    {
        engine::Log::Error("Settings file " + filePath + ": " + error);
        return false;
    }
    return true;
}

std::vector<std::uint8_t> SaveData::XORCrypt(const std::vector<std::uint8_t>& target,
                                             const std::vector<std::uint8_t>& password)
{
    // An empty password would make the index below a division by zero. A shorter password repeats:
    // with 3 bytes, target byte 4 meets password byte 1. Running the result through again with the
    // same password restores the target.
    if (password.empty())
    {
        engine::Log::Error("XORCrypt: the password is empty");
        return {};
    }
    std::vector<std::uint8_t> out(target.size());
    for (std::size_t i = 0; i < target.size(); ++i)
        out[i] = static_cast<std::uint8_t>(target[i] ^ password[i % password.size()]);
    return out;
}
