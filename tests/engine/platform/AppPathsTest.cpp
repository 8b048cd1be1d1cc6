#include "engine/platform/AppPaths.h"

#include "engine/platform/DataFiles.h"
#include "engine/platform/FileReadRequest.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Application.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace engine;

TEST(AppPaths, DataFolderFollowsTheCommandLineThenXdg)
{
    TempFolder temp;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
    EXPECT_EQ(AppPaths::DataDir(), temp / "zimbrel");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_NE(AppPaths::DataDir().find("/.local/share/zimbrel"), std::string::npos);
    {
        ApplicationSettings settings;
        settings.dataDir = temp / "chosen";
        Application app(settings);
        EXPECT_EQ(AppPaths::DataDir(), temp / "chosen");
        EXPECT_EQ(PreferenceStore::Shared().Path(), temp / "chosen/prefs.json");
    }
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(AppPaths, FileUrlsBecomeLocalPaths)
{
    const std::pair<const char*, const char*> cases[] = {
        {"file:///data/AssetBundles/piano-android-1.0.0", "/data/AssetBundles/piano-android-1.0.0"},
        {"file:///a%20folder/b%2Fc", "/a folder/b/c"},
        {"/plain/absolute", "/plain/absolute"},
        {"file://relative", ""},
        {"https://example.org/x", ""},
        {"relative/path", ""},
        {"file:///bad%00zero", ""},
        {"", ""},
    };
    for (const auto& [url, path] : cases)
        EXPECT_EQ(AppPaths::PathOfFileUrl(url), path) << url;
}

TEST(FileReadRequest, ReadsAWholeFileOrGivesAnError)
{
    TempFolder temp;
    std::string error;
    ASSERT_TRUE(DataFiles::WriteAll(temp / "AssetBundles/piano-android-1.0.0", std::string("zip\0bytes", 9), error));
    const std::pair<std::string, bool> cases[] = {
        {"file://" + (temp / "AssetBundles/piano-android-1.0.0"), true},
        {temp / "AssetBundles/piano-android-1.0.0", true},
        {"file://" + (temp / "missing"), false},
        {"https://example.org/bundle", false},
    };
    for (const auto& [url, ok] : cases)
    {
        auto request = FileReadRequest::Start(url);
        for (int i = 0; i < 2000 && !request->IsDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->Failed(), !ok) << url << ": " << request->Error();
        EXPECT_EQ(request->Bytes(), ok ? std::string("zip\0bytes", 9) : std::string()) << url;
    }
}
