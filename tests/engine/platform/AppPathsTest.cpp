#include "engine/platform/AppPaths.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Application.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
