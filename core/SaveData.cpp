/*
 * Keeps the settings as JSON text encrypted with Rijndael in CBC mode. Load checks the secrets,
 * reads, decrypts and parses, and falls back to the defaults when a step fails; Save runs the
 * opposite way and returns false on failure. Both need the same key and vector to understand each
 * other's files. XORCrypt stands apart and takes no part in either path.
 */
#include "core/SaveData.h"

#include "core/LocalizeSystem.h"
#include "engine/crypto/Rijndael256.h"
#include "engine/platform/DataFiles.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <span>

namespace
{

using Json = nlohmann::ordered_json;

constexpr std::size_t SECRET_LENGTH = engine::Rijndael256::KEY_SIZE;

// The fixed-size span borrows the text and does not check its length, so SecretsUsable must have
// passed first and the text must outlive the call.
std::span<const std::uint8_t, SECRET_LENGTH> Bytes(std::string_view text)
{
    return std::span<const std::uint8_t, SECRET_LENGTH>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                        SECRET_LENGTH);
}

bool SecretsUsable(std::string_view key, std::string_view iv, std::string& error)
{
    // The values themselves never reach the log.
    if (key.size() != SECRET_LENGTH || iv.size() != SECRET_LENGTH)
        return error = "the settings cipher needs a key and a vector of 32 characters each", false;
    return true;
}

// The readers share one contract: a missing name succeeds and leaves `out` at its default, while a
// wrong type fills `error` and fails. Here null counts as missing; the number and truth-value
// readers refuse it.
bool ReadString(const Json& j, const char* name, std::string& out, std::string& error)
{
    auto it = j.find(name);
    if (it == j.end() || it->is_null())
        return true;
    if (!it->is_string())
        return error = std::string(name) + ": expected a text", false;
    out = it->get<std::string>();
    return true;
}

bool ReadInt(const Json& j, const char* name, int& out, std::string& error)
{
    auto it = j.find(name);
    if (it == j.end())
        return true;
    // The test goes by how the number is written: 3 passes, 3.0 is refused.
    if (!it->is_number_integer())
        return error = std::string(name) + ": expected a whole number", false;
    out = it->get<int>();
    return true;
}

bool ReadDouble(const Json& j, const char* name, double& out, std::string& error)
{
    auto it = j.find(name);
    if (it == j.end())
        return true;
    if (!it->is_number())
        return error = std::string(name) + ": expected a number", false;
    out = it->get<double>();
    return true;
}

bool ReadBool(const Json& j, const char* name, bool& out, std::string& error)
{
    auto it = j.find(name);
    if (it == j.end())
        return true;
    if (!it->is_boolean())
        return error = std::string(name) + ": expected true or false", false;
    out = it->get<bool>();
    return true;
}

} // namespace

SaveData SaveData::GetDefault()
{
    SaveData data;
    // The language comes from the device; the other fields keep their member defaults.
    data.langageSetting = static_cast<int>(LocalizeSystem::GetSystemLanguage());
    return data;
}

std::string SaveData::ToJson(const SaveData& savedata)
{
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
        // Absent optionals are written as null, which FromJson reads back as absent.
        j["reviewInfo"] = nullptr;
    }
    j["lastLaunchedVersion"] = savedata.lastLaunchedVersion ? Json(*savedata.lastLaunchedVersion) : Json(nullptr);
    j["alreadyCallPermission"] = savedata.alreadyCallPermission;
    // Invalid UTF-8 is replaced in the output; the library's default handler would throw instead.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool SaveData::FromJson(std::string_view text, SaveData& out, std::string& error)
{
    // With exceptions turned off, malformed text yields a discarded value, tested next.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded())
        return error = "not JSON text", false;
    if (!j.is_object())
        return error = "expected a JSON object", false;

    // Parsing fills a local object that is moved to `out` at the very end, so a failure halfway
    // leaves the caller's data untouched. A missing language keeps the member default here, not
    // the device's language.
    SaveData data;
    // The chain stops at the first failure, so `error` names the first bad field.
    bool ok = ReadString(j, "savedataVersion", data.savedataVersion, error) &&
              ReadInt(j, "langageSetting", data.langageSetting, error) &&
              ReadInt(j, "changeButtonMode", data.changeButtonMode, error) &&
              ReadBool(j, "alreadyCallPermission", data.alreadyCallPermission, error);
    if (!ok)
        return false;

    if (auto it = j.find("lastLaunchedVersion"); it != j.end() && !it->is_null())
    {
        if (!it->is_string())
            return error = "lastLaunchedVersion: expected a text or null", false;
        data.lastLaunchedVersion = it->get<std::string>();
    }
    if (auto it = j.find("reviewInfo"); it != j.end() && !it->is_null())
    {
        if (!it->is_object())
            return error = "reviewInfo: expected an object or null", false;
        ReviewInfo review;
        ok = ReadString(*it, "version", review.version, error) &&
             ReadDouble(*it, "firstUseDate", review.firstUseDate, error) &&
             ReadInt(*it, "useCount", review.useCount, error) &&
             ReadBool(*it, "ratedCurrentVersion", review.ratedCurrentVersion, error) &&
             ReadBool(*it, "declinedCurrentVersion", review.declinedCurrentVersion, error) &&
             ReadDouble(*it, "reminderStartDate", review.reminderStartDate, error);
        // The prefix shows where the field sits: a text in useCount reports "reviewInfo.useCount:
        // expected a whole number".
        if (!ok)
            return error = "reviewInfo." + error, false;
        data.reviewInfo = std::move(review);
    }
    out = std::move(data);
    return true;
}

SaveData SaveData::Load(const std::string& filePath, std::string_view key, std::string_view iv, bool* broken)
{
    if (broken)
        *broken = false;
    // A missing file is the normal state before the first save, so it gives the defaults without
    // an error or the broken mark.
    if (!engine::DataFiles::Exists(filePath))
        return GetDefault();

    // Failures from here on share this exit. The caller gets usable defaults either way, and
    // `broken` is what tells a damaged file from a missing one.
    auto fail = [&](const std::string& problem)
    {
        engine::Log::Error("Settings file " + filePath + ": " + problem);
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
    // The view points into `plain`, which has to stay alive until parsing is over.
    if (!FromJson(std::string_view(reinterpret_cast<const char*>(plain.bytes.data()), plain.bytes.size()), data, error))
        return fail(error);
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
    // Encryption finishes before the file is touched, so a failure up to here leaves the previous
    // settings in place.
    engine::CipherResult cipher = engine::Rijndael256::EncryptCbc(
        Bytes(key), Bytes(iv),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!cipher.ok)
    {
        engine::Log::Error("Settings file " + filePath + ": " + cipher.error);
        return false;
    }
    std::string_view bytes(reinterpret_cast<const char*>(cipher.bytes.data()), cipher.bytes.size());
    if (!engine::DataFiles::WriteAll(filePath, bytes, error))
    {
        engine::Log::Error("Settings file " + filePath + ": " + error);
        return false;
    }
    return true;
}

// Applying the same password twice restores the input: 0x0F with 0x35 gives 0x3A, and 0x3A with
// 0x35 gives 0x0F again.
std::vector<std::uint8_t> SaveData::XORCrypt(const std::vector<std::uint8_t>& target,
                                             const std::vector<std::uint8_t>& password)
{
    // An empty password would make the remainder below divide by zero.
    if (password.empty())
    {
        engine::Log::Error("XORCrypt: the password is empty");
        return {};
    }
    std::vector<std::uint8_t> out(target.size());
    // The password repeats over longer input: with three bytes, target byte 4 meets password byte
    // 1.
    for (std::size_t i = 0; i < target.size(); ++i)
        out[i] = static_cast<std::uint8_t>(target[i] ^ password[i % password.size()]);
    return out;
}
