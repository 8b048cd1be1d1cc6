/*
 * Checks where the application keeps its data and pictures, how desktop settings and file URLs are
 * turned into paths, and that files are read in the background to the end or to an error. The
 * answers depend on environment variables and a data folder override, which belong to the whole
 * process, so the tests put back what they change. Files are written only below temporary folders.
 */
#include "engine/platform/AppPaths.h"

#include "engine/platform/DataFiles.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/FileReadRequest.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Application.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

using namespace engine;

TEST(AppPaths, DataFolderFollowsTheCommandLineThenXdg)
{
    TempFolder temp;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the old
    // pointer only tells whether the variable was set.
    const std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", temp.Path().c_str(), 1);
    EXPECT_EQ(AppPaths::DataDir(), temp / "zimbrel");
    // A relative path is not accepted, so the folder falls back to the usual one below the home
    // folder.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_NE(AppPaths::DataDir().find("/.local/share/zimbrel"), std::string::npos);
    {
        ApplicationSettings settings;
        // A folder given in the settings wins over the environment, and the preference file moves
        // with it.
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

namespace
{
// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv
{
public:
    // Keeps the name as a bare pointer, so it must outlive the object; string literals do.
    ScopedEnv(const char* name, const std::string& value) : _name(name)
    {
        // Taken as a copy before setenv, which may overwrite the text getenv points to.
        if (const char* old = std::getenv(name))
            _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    // Empty when the variable did not exist, so the destructor can remove it again instead of
    // leaving it set to nothing.
    std::optional<std::string> _old;
};
} // namespace

TEST(AppPaths, PicturesGoUnderTheDataFolderWhenOneIsGivenElseWhereTheDesktopSays)
{
    TempFolder home;
    // With HOME in a temporary folder, the test neither reads nor fills the real user's folders.
    ScopedEnv homeEnv("HOME", home.Path());
    ScopedEnv xdgPictures("XDG_PICTURES_DIR", "");
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", "");
    EXPECT_EQ(AppPaths::PicturesDir(), home / "Pictures") << "no user-dirs file";

    std::filesystem::create_directories(home / ".config");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the next line looks it up.
    std::ofstream(home / ".config/user-dirs.dirs") << "# written by the desktop\n"
                                                      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(AppPaths::PicturesDir(), home / "Bilder");
    {
        // Lasts for this block only; the lookup afterwards no longer sees it.
        ScopedEnv given("XDG_PICTURES_DIR", home / "Fotos");
        EXPECT_EQ(AppPaths::PicturesDir(), home / "Fotos") << "the environment comes first";
    }
    {
        ApplicationSettings settings;
        settings.dataDir = home / "data";
        Application app(settings);
        EXPECT_EQ(AppPaths::PicturesDir(), home / "data/Pictures") << "a run given its data folder keeps out of HOME";
        std::string stored;
        // The path is checked right after the call, so this relies on the callback having run by
        // the time SaveToGallery returns.
        DesktopDevice().SaveToGallery("png bytes", "Zimbrel", "20260101120000.png",
                                      [&](bool, const std::string& path) { stored = path; });
        EXPECT_EQ(stored, home / "data/Pictures/Zimbrel/20260101120000.png");
        EXPECT_FALSE(std::filesystem::exists(home / "Bilder")) << "nothing written where the desktop keeps pictures";
    }
    // The override stays in force until replaced, which is why the test sets it once more on its
    // last line.
    AppPaths::OverrideDataDir(home / "test-data");
    EXPECT_EQ(AppPaths::PicturesDir(), home / "test-data/Pictures");
    AppPaths::OverrideDataDir("");
}

TEST(AppPaths, UserDirsEntriesAreQuotedAbsoluteOrUnderHome)
{
    TempFolder temp;
    struct Case
    {
        const char* line;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"", "/home/kid/Pictures"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", ""}, // the desktop's way of saying there is none
        {"XDG_PICTURES_DIR=\"relative\"", ""},
        {"XDG_PICTURES_DIR=$HOME/unquoted", ""},
        {"#XDG_PICTURES_DIR=\"/commented\"", ""},
        {"XDG_MUSIC_DIR=\"/srv/music\"", ""},
    };
    for (const Case& c : cases)
    {
        // Opening the file truncates it, so each case sees its own line and nothing from the one
        // before.
        std::ofstream(temp / "user-dirs.dirs") << c.line << "\n";
        EXPECT_EQ(AppPaths::UserDirsEntry(temp / "user-dirs.dirs", "XDG_PICTURES_DIR", "/home/kid"), c.expected)
            << c.line;
    }
    EXPECT_EQ(AppPaths::UserDirsEntry(temp / "missing", "XDG_PICTURES_DIR", "/home/kid"), "");
}

TEST(AppPaths, FileUrlsBecomeLocalPaths)
{
    // Escapes are decoded, %20 to a space and %2F to a slash, and a plain absolute path passes
    // unchanged. Relative paths and other schemes are refused, and so is %00, since a zero byte
    // would end the path early for system calls.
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
    // The length is given because the content holds a zero byte, which would otherwise end the
    // string after "zip": 3 + 1 + 5 = 9 bytes.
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
        // Polls about once a millisecond and gives up after 2000 tries, so a read that never
        // finishes fails the next check instead of keeping the loop going.
        for (int i = 0; i < 2000 && !request->IsDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->Failed(), !ok) << url << ": " << request->Error();
        EXPECT_EQ(request->Bytes(), ok ? std::string("zip\0bytes", 9) : std::string()) << url;
    }
}
