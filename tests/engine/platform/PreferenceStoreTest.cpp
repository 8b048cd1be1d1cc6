/*
 * Checks that a PreferenceStore saves its changes to a JSON file as they are made, and that a file
 * it cannot read or write does not stop it from working in memory. Setters return whether the save
 * succeeded.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/runtime/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

TEST(PreferenceStore, ValuesSurviveAReload)
{
    TempFolder temp;
    const std::string path = temp / "prefs.json";
    {
        PreferenceStore prefs(path);
        EXPECT_TRUE(prefs.SetString("PushMessageToken", "token-123"));
        EXPECT_TRUE(prefs.SetInt("launches", 4));
        EXPECT_TRUE(prefs.SetFloat("volume", 0.5f));
        EXPECT_TRUE(prefs.SetInt("gone", 1));
        EXPECT_TRUE(prefs.DeleteKey("gone"));
    }
    // A new store on the same path has only the file to go by, so the values below were really
    // written.
    PreferenceStore prefs(path);
    EXPECT_EQ(prefs.GetString("PushMessageToken"), "token-123");
    EXPECT_EQ(prefs.GetInt("launches"), 4);
    EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(prefs.GetString("launches", "fallback"), "fallback"); // a value of another kind
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
}

TEST(PreferenceStore, DamagedFileStartsEmptyWithALoggedError)
{
    TempFolder temp;
    const std::string path = temp / "prefs.json";
    std::ofstream(path) << "{\"PushMessageToken\": ";
    // The capture must exist before the store, whose constructor reads the file and logs the
    // error.
    CaptureLog log;
    PreferenceStore prefs(path);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    EXPECT_FALSE(prefs.HasKey("PushMessageToken"));
    EXPECT_TRUE(prefs.SetString("a", "b"));
    // The first store is still alive here, so SetString itself replaced the damaged file.
    EXPECT_EQ(PreferenceStore(path).GetString("a"), "b");
}

TEST(PreferenceStore, FailedWriteKeepsTheValueForTheRun)
{
    TempFolder temp;
    // A plain file in the place of the parent folder makes the save below fail.
    std::ofstream(temp / "file") << "x";
    CaptureLog log;
    PreferenceStore prefs(temp / "file/prefs.json");
    EXPECT_FALSE(prefs.SetString("key", "value"));
    EXPECT_EQ(prefs.GetString("key"), "value");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "preferences not saved"));
}
