/*
 * Checks how the settings record is turned into JSON, enciphered, stored and read back, and how
 * the manager on top of it loads, upgrades and saves that record. Tests of SaveData pass their own
 * key and IV, while tests of the manager use the values it supplies itself. The manager is a
 * single shared instance that reads the file when first asked for, so a test prepares the file and
 * the device locale before calling Instance, and discards the instance to simulate another launch.
 * Every fixture test works in a temporary directory of its own.
 */
#include "core/save/SaveData.h"

#include "core/base/JsonExtension.h"
#include "core/save/SaveDataManager.h"
#include "engine/crypto/Rijndael256.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Log.h"
#include "tests/engine/crypto/Libmcrypt.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace
{

// Test secrets of their own, so no test depends on the build's.
constexpr std::string_view KEY = "0123456789abcdefghijklmnopqrstuv";
// 32 characters, because the cipher works on blocks of 32 bytes and the IV is one block long.
constexpr std::string_view IV = "ZYXWVUTSRQPONMLKJIHGFEDCBA987654";
constexpr std::string_view OTHER_KEY = "vutsrqponmlkjihgfedcba9876543210";

// The result of the read is dropped, so a test that depends on the file being there has to check
// for an empty string itself.
std::string ReadFile(const std::string& path)
{
    std::string bytes, error;
    engine::DataFiles::ReadAll(path, bytes, error);
    return bytes;
}

// Reads exactly 32 bytes from key and iv whatever their length, so both must be at least that
// long. A failed decipherment comes back as an empty string.
std::string Decipher(const std::string& cipherText, std::string_view key, std::string_view iv)
{
    auto result = engine::Rijndael256::DecryptCbc(
        std::span<const std::uint8_t, 32>(reinterpret_cast<const std::uint8_t*>(key.data()), 32),
        std::span<const std::uint8_t, 32>(reinterpret_cast<const std::uint8_t*>(iv.data()), 32),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(cipherText.data()), cipherText.size()));
    return result.ok ? std::string(result.bytes.begin(), result.bytes.end()) : std::string();
}

// Stores text that SaveData::Save would never produce, under a valid cipher, so that reading fails
// only at the JSON stage. The ASSERT needs a void function and, on failure, leaves this helper but
// not the calling test.
void WriteEnciphered(const std::string& path, const std::string& plain, std::string_view key, std::string_view iv)
{
    auto result = engine::Rijndael256::EncryptCbc(
        std::span<const std::uint8_t, 32>(reinterpret_cast<const std::uint8_t*>(key.data()), 32),
        std::span<const std::uint8_t, 32>(reinterpret_cast<const std::uint8_t*>(iv.data()), 32),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
    std::string error;
    ASSERT_TRUE(engine::DataFiles::WriteAll(path, std::string(result.bytes.begin(), result.bytes.end()), error));
}

class SettingsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zimbrel-settings-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string and
        // holds the real directory name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir + "/config";
        auto fake = std::make_unique<engine::FakeDevice>();
        // Taken before the move hands ownership over; tests use this plain pointer to set the
        // locale.
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
        engine::AppPaths::OverrideDataDir(dir);
        // Drops an instance left by an earlier test, so the next Instance call reads from the new
        // directory with the new device.
        SaveDataManager::DiscardInstance();
    }
    void TearDown() override
    {
        // Discarded while the directory and the device are still in place, so that no instance
        // outlives them.
        SaveDataManager::DiscardInstance();
        engine::AppPaths::OverrideDataDir("");
        engine::DeviceServices::Install(nullptr);
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // clean-up.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string dir;
    std::string path;
    engine::FakeDevice* device = nullptr;
};

// A record with both optional members filled. Its language, 3, is Chinese, which differs from the
// Japanese or English device several tests set, so the source of a language can be told.
SaveData Sample()
{
    SaveData data;
    data.savedataVersion = "1.0.0";
    data.langageSetting = 3;
    data.changeButtonMode = 1;
    data.reviewInfo = ReviewInfo{"2.4.1", 45292.0, 3, false, true, 45300.5};
    data.lastLaunchedVersion = "2.4.1";
    data.alreadyCallPermission = true;
    return data;
}

TEST_F(SettingsFixture, SavedRecordReadsBackIdenticallyAndFileIsWholeBlocks)
{
    SaveData data = Sample();
    // Quotes that JSON must escape, and multi-byte UTF-8, must both survive the round trip.
    data.lastLaunchedVersion = "\"quoted\" \xE4\xB8\xAD\xE6\x96\x87";
    ASSERT_TRUE(SaveData::Save(path, data, KEY, IV));

    std::string stored = ReadFile(path);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.size() % 32, 0u);
    EXPECT_EQ(stored.find("savedataVersion"), std::string::npos) << "the file holds cipher text only";
    EXPECT_EQ(SaveData::Load(path, KEY, IV), data);
}

TEST_F(SettingsFixture, JsonTextKeepsMemberOrderWithoutWhiteSpace)
{
    SaveData data;
    data.savedataVersion = "1.0.0";
    data.langageSetting = 1;
    // Pins the exact text: members in declared order, absent optional ones written as null rather
    // than left out.
    EXPECT_EQ(SaveData::ToJson(data), R"({"savedataVersion":"1.0.0","langageSetting":1,"changeButtonMode":0,)"
                                      R"("reviewInfo":null,"lastLaunchedVersion":null,"alreadyCallPermission":false})");
    data.reviewInfo = ReviewInfo{"1.2.0", 45000.0, 1, true, false, 0.0};
    // The ordered type is needed here, since plain nlohmann::json sorts names and would hide the
    // order in the text.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(SaveData::ToJson(data));
    std::vector<std::string> names;
    for (const auto& [name, value] : j["reviewInfo"].items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"version", "firstUseDate", "useCount", "ratedCurrentVersion",
                                               "declinedCurrentVersion", "reminderStartDate"}));
}

TEST_F(SettingsFixture, MissingFileGivesDefaultsSilentlyAndWritesNothing)
{
    device->locale = "ja_JP.UTF-8";
    engine::CaptureLog log;
    // Starts as true, so the check below proves that Load writes false and does not merely leave
    // the flag alone.
    bool broken = true;
    SaveData data = SaveData::Load(path, KEY, IV, &broken);
    EXPECT_FALSE(broken);
    // 1 is Japanese, taken from the device locale. The version stays empty, because SaveData
    // itself does not stamp one; the manager does.
    EXPECT_EQ(data.langageSetting, 1);
    EXPECT_EQ(data.savedataVersion, "");
    EXPECT_FALSE(data.reviewInfo.has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(engine::DataFiles::Exists(path));
}

// One way to damage the file. The makers are lambdas without captures, which convert to plain
// function pointers, and name also becomes the test's suffix, so it may hold only letters, digits
// and underscores.
struct BrokenFile
{
    const char* name;
    void (*make)(const std::string& path);
    const char* logged;
};

class BrokenSettingsFile : public SettingsFixture, public ::testing::WithParamInterface<BrokenFile>
{
};

TEST_P(BrokenSettingsFile, GivesDefaultsWithLoggedErrorAndLeavesFile)
{
    GetParam().make(path);
    const std::string before = ReadFile(path);
    // Gives a default language of 3, so a record of device defaults can be told from one of plain
    // zeros.
    device->locale = "zh_CN.UTF-8";
    engine::CaptureLog log;
    bool broken = false;
    SaveData data = SaveData::Load(path, KEY, IV, &broken);
    EXPECT_TRUE(broken);
    EXPECT_EQ(data, SaveData::GetDefault());
    EXPECT_EQ(data.langageSetting, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().logged));
    // The error may name the file and the reason, but the key must not reach the log.
    EXPECT_FALSE(log.Contains(KEY));
    EXPECT_EQ(ReadFile(path), before);
}

// The first two cases damage the cipher text, and the other three encipher wrong content with the
// right key, so they get past deciphering and fail in parsing or in reading a member.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSettingsFile,
    ::testing::Values(BrokenFile{"WrongKey", [](const std::string& p) { SaveData::Save(p, Sample(), OTHER_KEY, IV); },
                                 "Settings file"},
                      BrokenFile{"Truncated",
                                 [](const std::string& p)
                                 {
                                     SaveData::Save(p, Sample(), KEY, IV);
                                     // 40 bytes are one whole block of 32 and 8 bytes of the next,
                                     // which no complete cipher text can be.
                                     std::filesystem::resize_file(p, 40);
                                 },
                                 "Settings file"},
                      BrokenFile{"BadJson",
                                 [](const std::string& p) { WriteEnciphered(p, "{\"savedataVersion\":", KEY, IV); },
                                 "not JSON"},
                      BrokenFile{"NotAnObject", [](const std::string& p) { WriteEnciphered(p, "[1,2]", KEY, IV); },
                                 "expected a JSON object"},
                      BrokenFile{"WrongMemberType",
                                 [](const std::string& p)
                                 { WriteEnciphered(p, R"({"langageSetting":"Chinese"})", KEY, IV); },
                                 "langageSetting"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsFixture, MissingMembersKeepZeroValuesAndUnknownOnesAreSkipped)
{
    device->locale = "ja_JP.UTF-8";
    // The unknown member holds nested values, so skipping must pass over a whole structure, and
    // reviewInfo is present with just one of its six members.
    WriteEnciphered(path, R"({"changeButtonMode":1,"futureMember":[1,{"a":2}],"reviewInfo":{"useCount":2}})", KEY, IV);
    SaveData data = SaveData::Load(path, KEY, IV);
    EXPECT_EQ(data.changeButtonMode, 1);
    EXPECT_EQ(data.langageSetting, 0) << "not the device's language of a new record";
    EXPECT_EQ(data.savedataVersion, "");
    EXPECT_FALSE(data.lastLaunchedVersion.has_value());
    EXPECT_FALSE(data.alreadyCallPermission);
    ASSERT_TRUE(data.reviewInfo.has_value());
    EXPECT_EQ(*data.reviewInfo, (ReviewInfo{"", 0.0, 2, false, false, 0.0}));
}

TEST_F(SettingsFixture, FailedWriteKeepsOldFileAndRecordInMemory)
{
    ASSERT_TRUE(SaveData::Save(path, Sample(), KEY, IV));
    const std::string before = ReadFile(path);
    // A file cannot be opened for writing where a directory stands, and the entry inside keeps
    // that directory from being removed as an empty one. The save thus fails before it touches the
    // real file.
    std::filesystem::create_directory(engine::DataFiles::TemporaryPath(path));
    std::filesystem::create_directory(engine::DataFiles::TemporaryPath(path) + "/blocker");
    engine::CaptureLog log;
    SaveData changed = Sample();
    changed.changeButtonMode = 0;
    EXPECT_FALSE(SaveData::Save(path, changed, KEY, IV));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(SettingsFixture, FirstRunOnChineseDeviceWritesNewFile)
{
    device->locale = "zh_TW.UTF-8";
    SaveDataManager& manager = SaveDataManager::Instance();
    // The first Instance call finds no file, takes the language from the device and writes the new
    // record at once.
    EXPECT_EQ(manager.LanguageSetting(), LocalizeSystem::Language::Chinese);
    // Looks at the stored JSON itself rather than going through Load. If deciphering failed, the
    // empty string would make parse throw and so fail the test.
    nlohmann::json j =
        nlohmann::json::parse(Decipher(ReadFile(path), SaveDataManager::EncryptKey(), SaveDataManager::EncryptIV()));
    EXPECT_EQ(j["savedataVersion"], "1.0.0");
    EXPECT_EQ(j["langageSetting"], 3);
    EXPECT_EQ(j["changeButtonMode"], 0);
    EXPECT_TRUE(j["reviewInfo"].is_null());
    EXPECT_TRUE(j["lastLaunchedVersion"].is_null());
    EXPECT_EQ(j["alreadyCallPermission"], false);
}

TEST_F(SettingsFixture, OldVersionKeepsMembersAndIsRewritten)
{
    SaveData old = Sample();
    old.savedataVersion = "0.9";
    SaveData::Save(path, old, SaveDataManager::EncryptKey(), SaveDataManager::EncryptIV());

    // An older version is upgraded during this call: only the version changes, and the file is
    // rewritten without waiting for a setter.
    SaveDataManager& manager = SaveDataManager::Instance();
    SaveData expected = old;
    expected.savedataVersion = "1.0.0";
    EXPECT_EQ(manager.savedata, expected);
    EXPECT_EQ(SaveData::Load(path, SaveDataManager::EncryptKey(), SaveDataManager::EncryptIV()), expected);
}

TEST_F(SettingsFixture, StoredLanguageOutsideTheThreeBecomesSystemLanguage)
{
    device->locale = "de_DE.UTF-8";
    SaveData stored = Sample();
    // 0 stands for none of the three languages, and the German device offers none either, so
    // English is the result.
    stored.langageSetting = 0;
    SaveData::Save(path, stored, SaveDataManager::EncryptKey(), SaveDataManager::EncryptIV());
    EXPECT_EQ(SaveDataManager::Instance().LanguageSetting(), LocalizeSystem::Language::English);
}

TEST_F(SettingsFixture, BrokenFileIsReplacedOnlyByFirstChange)
{
    WriteEnciphered(path, "garbage", OTHER_KEY, IV);
    const std::string before = ReadFile(path);
    // Unlike a missing or outdated file, an unreadable one is left untouched by loading; the
    // setter below is what replaces it.
    SaveDataManager& manager = SaveDataManager::Instance();
    EXPECT_EQ(ReadFile(path), before);
    manager.SetAlreadyCallPermission(true);
    SaveData now = SaveData::Load(path, SaveDataManager::EncryptKey(), SaveDataManager::EncryptIV());
    EXPECT_EQ(now.savedataVersion, "1.0.0");
    EXPECT_TRUE(now.alreadyCallPermission);
}

struct UnreadableCase
{
    const char* name;
    std::string (*make)(); // the file's bytes
    int changeButtonMode;  // what survives of the file
};

// Returns the bytes instead of writing them, and uses the manager's IV, so a case that also passes
// the manager's key gives a file the manager can decipher.
std::string Enciphered(const std::string& plain, std::string_view key)
{
    auto result = engine::Rijndael256::EncryptCbc(
        std::span<const std::uint8_t, 32>(reinterpret_cast<const std::uint8_t*>(key.data()), 32),
        std::span<const std::uint8_t, 32>(reinterpret_cast<const std::uint8_t*>(SaveDataManager::EncryptIV().data()),
                                          32),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
    return std::string(result.bytes.begin(), result.bytes.end());
}

TEST_F(SettingsFixture, AnUnreadableFileIsKeptAsideByteForByteBeforeTheFirstChangeReplacesIt)
{
    const UnreadableCase cases[] = {
        {"truncated",
         [] { return Enciphered(SaveData::ToJson(Sample()), SaveDataManager::EncryptKey()).substr(0, 40); }, 0},
        {"random bytes", [] { return std::string("\x93\x11\xfe\x00garbage that is no cipher text at all.."); }, 0},
        {"empty", [] { return std::string(); }, 0},
        {"another key", [] { return Enciphered(SaveData::ToJson(Sample()), OTHER_KEY); }, 0},
        {"one bad member",
         []
         {
             // Deciphers and parses, but one member has the wrong type. The button mode of 1 is
             // still kept, yet the file counts as unreadable and must be set aside.
             return Enciphered(R"({"savedataVersion":"1.0.0","langageSetting":"Chinese","changeButtonMode":1})",
                               SaveDataManager::EncryptKey());
         },
         1},
        {"a number that does not fit",
         []
         {
             // The number is above 2147483647, the largest value of a 32-bit int, and has to be
             // refused rather than cut down to fit.
             return Enciphered(R"({"savedataVersion":"1.0.0","langageSetting":99999999999,"changeButtonMode":1})",
                               SaveDataManager::EncryptKey());
         },
         1},
    };
    for (const UnreadableCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.make();
        std::string error;
        ASSERT_TRUE(engine::DataFiles::WriteAll(path, bytes, error)) << error;
        device->locale = "ja_JP.UTF-8";
        engine::CaptureLog log;
        // Discarded after the file and locale are in place, so the next call acts as a fresh
        // launch on exactly these bytes.
        SaveDataManager::DiscardInstance();
        SaveDataManager& manager = SaveDataManager::Instance();
        EXPECT_EQ(manager.ChangeButtonMode(), c.changeButtonMode) << "what could be read is kept";
        // No case yields a usable stored language, so the device's Japanese applies, even where
        // the enciphered sample says Chinese.
        EXPECT_EQ(manager.LanguageSetting(), LocalizeSystem::Language::Japanese);
        EXPECT_EQ(ReadFile(path), bytes) << "the launch alone replaces nothing";

        // Loading has logged its own errors; clearing them lets the count of one below stand for
        // the set-aside message alone.
        log.Clear();
        manager.SetAlreadyCallPermission(true);
        std::vector<std::string> aside;
        for (const std::string& file : engine::DataFiles::ListFiles(dir))
            if (file.starts_with(path + ".unreadable-"))
                aside.push_back(file);
        // An ASSERT, because the lines after it index the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), bytes);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path + " could not be read; kept as " + aside[0]));
        const SaveData now = SaveData::Load(path, SaveDataManager::EncryptKey(), SaveDataManager::EncryptIV());
        EXPECT_TRUE(now.alreadyCallPermission);
        EXPECT_EQ(now.changeButtonMode, c.changeButtonMode);

        manager.SetChangeButtonMode(0);
        // The two files are the settings and the single copy; another copy made by this save would
        // give three.
        EXPECT_EQ(engine::DataFiles::ListFiles(dir).size(), 2u) << "set aside once, not at every save";
        // Removes the copy, so the next case again finds exactly one.
        std::filesystem::remove(aside[0]);
    }
}

TEST_F(SettingsFixture, AtMostThreeUnreadableFilesAreKept)
{
    for (int i = 0; i < 5; ++i)
    {
        // A different day in each round gives each copy a different time stamp in its name, and
        // name order is then also age order.
        engine::DeviceClock::SetFixedNow({2026, 3, 1 + i, 9, 0, 0, 0});
        WriteEnciphered(path, "garbage " + std::to_string(i), OTHER_KEY, IV);
        SaveDataManager::DiscardInstance();
        // In the even rounds this sets 0, the value a default record already has. The copy from
        // the third round shows that a setter saves even when nothing changes.
        SaveDataManager::Instance().SetChangeButtonMode(i % 2);
    }
    // The fixed time is static state and would otherwise stay in force for later tests.
    engine::DeviceClock::UseSystemClock();
    std::vector<std::string> names;
    for (const std::string& file : engine::DataFiles::ListFiles(dir))
        names.push_back(std::filesystem::path(file).filename().string());
    // Five rounds leave the copies of days 3, 4 and 5, so the oldest go first. The comparison also
    // relies on ListFiles returning names in sorted order.
    EXPECT_EQ(names,
              (std::vector<std::string>{"config", "config.unreadable-20260303090000",
                                        "config.unreadable-20260304090000", "config.unreadable-20260305090000"}));
}

TEST_F(SettingsFixture, ATemporaryFileLeftByAKilledSaveIsGoneAfterTheNextSave)
{
    // Stops a save between writing the temporary file and renaming it, as a killed process would.
    // It is switched off again before the second save, which has to cope with the leftover.
    engine::DataFiles::SimulateInterruptionBeforeRename(true);
    EXPECT_FALSE(SaveData::Save(path, Sample(), KEY, IV));
    engine::DataFiles::SimulateInterruptionBeforeRename(false);
    ASSERT_TRUE(std::filesystem::exists(engine::DataFiles::TemporaryPath(path)));
    ASSERT_TRUE(SaveData::Save(path, Sample(), KEY, IV));
    EXPECT_FALSE(std::filesystem::exists(engine::DataFiles::TemporaryPath(path)));
    EXPECT_EQ(SaveData::Load(path, KEY, IV), Sample());
}

TEST_F(SettingsFixture, AFileEncipheredByAnIndependentImplementationWithTheBuildsValuesIsRead)
{
    // Encipher and decipher code that share one mistake would still pass a round trip, so this
    // cipher text comes from libmcrypt instead.
    engine::Rijndael256::Key key{};
    engine::Rijndael256::Block iv{};
    std::copy_n(SaveDataManager::EncryptKey().begin(), 32, key.begin());
    std::copy_n(SaveDataManager::EncryptIV().begin(), 32, iv.begin());
    const std::string json = SaveData::ToJson(Sample());
    const std::vector<std::uint8_t> cipher =
        EncryptWithLibmcrypt(key, iv, std::vector<std::uint8_t>(json.begin(), json.end()));
    std::string error;
    ASSERT_TRUE(engine::DataFiles::WriteAll(path, std::string(cipher.begin(), cipher.end()), error)) << error;
    EXPECT_EQ(SaveDataManager::Instance().savedata, Sample());
}

TEST_F(SettingsFixture, EverySetterWritesFileBeforeReturning)
{
    SaveDataManager& manager = SaveDataManager::Instance();
    // Reads the file again at each call, so a check sees what the setter has already written and
    // not the manager's copy in memory.
    auto stored = []
    {
        return SaveData::Load(SaveDataManager::Instance().FilePath(), SaveDataManager::EncryptKey(),
                              SaveDataManager::EncryptIV());
    };
    manager.SetChangeButtonMode(1);
    EXPECT_EQ(stored().changeButtonMode, 1);
    manager.SetLanguageSetting(LocalizeSystem::Language::Japanese);
    EXPECT_EQ(stored().langageSetting, 1);
    manager.SetLastLaunchedVersion("3.0.0");
    EXPECT_EQ(stored().lastLaunchedVersion, "3.0.0");
    manager.SetAlreadyCallPermission(true);
    EXPECT_TRUE(stored().alreadyCallPermission);
    // Null means that no review record exists yet. Once one is set, the pointer leads to the
    // manager's own record.
    EXPECT_EQ(manager.ReviewInfo(), nullptr);
    manager.SetReviewInfo(ReviewInfo{"3.0.0", 45500.0, 1, false, false, 0.0});
    manager.ReviewInfo()->useCount = 5;
    // A change made through the pointer passes no setter, so it reaches the file only by this
    // explicit save.
    manager.Save();
    ASSERT_TRUE(stored().reviewInfo.has_value());
    EXPECT_EQ(stored().reviewInfo->useCount, 5);
}

TEST(SaveDataXor, MixesEveryBytePeriodicallyAndRefusesEmptyPassword)
{
    std::vector<std::uint8_t> target{0x00, 0xFF, 0x10, 0x20, 0x30};
    // The two password bytes repeat along the target: 00^0F = 0F, FF^F0 = 0F, 10^0F = 1F, 20^F0 =
    // D0, 30^0F = 3F.
    EXPECT_EQ(SaveData::XORCrypt(target, {0x0F, 0xF0}), (std::vector<std::uint8_t>{0x0F, 0x0F, 0x1F, 0xD0, 0x3F}));
    engine::CaptureLog log;
    // An empty password has no byte to repeat, so the result is empty and an error is logged.
    EXPECT_TRUE(SaveData::XORCrypt(target, {}).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "password"));
}

TEST(JsonExtensionNumbers, AcceptsWhatFitsAndRefusesTheRest)
{
    float f = 0;
    EXPECT_TRUE(JsonExtension::ReadFloat(nlohmann::json(2.5), f));
    EXPECT_FLOAT_EQ(f, 2.5f);
    // A whole number is accepted as a float, but a string of digits is not converted.
    EXPECT_TRUE(JsonExtension::ReadFloat(nlohmann::json(3), f));
    EXPECT_FLOAT_EQ(f, 3.0f);
    EXPECT_FALSE(JsonExtension::ReadFloat(nlohmann::json("3"), f));
    EXPECT_TRUE(JsonExtension::WriteFloat(0.1f).is_number_float());
    // Compared by value because 0.5 is exact in both float and double; 0.1 is not, so only its
    // JSON type is checked above.
    EXPECT_DOUBLE_EQ(JsonExtension::WriteFloat(0.5f).get<double>(), 0.5);

    std::int64_t l = 0;
    // This is 2^53 + 1, which a double cannot hold; a detour through double would end in 992
    // instead of 993.
    EXPECT_TRUE(JsonExtension::ReadLong(nlohmann::json(9007199254740993LL), l));
    EXPECT_EQ(l, 9007199254740993LL);
    EXPECT_FALSE(JsonExtension::ReadLong(nlohmann::json(1.5), l));
    // This is 2^64 - 1, beyond the signed 64-bit range, and is refused instead of wrapping round
    // to -1.
    EXPECT_FALSE(JsonExtension::ReadLong(nlohmann::json(18446744073709551615ULL), l));
}

} // namespace
