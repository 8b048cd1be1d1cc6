/*
 * Runs the device layer through FakeDevice, whose public fields script the answers and record the
 * calls, and through DesktopDevice for the desktop behaviour. Permission answers and gallery
 * results arrive through callbacks, made before the request returns; holdRequests delays the
 * permission ones until AnswerHeldRequests. The installed device and the environment variables
 * belong to the process, so the tests that change them put them back before ending.
 */
#include "engine/platform/DeviceServices.h"

#include "engine/platform/DesktopDevice.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/GalleryFolder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/engine/platform/FileContents.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

using namespace engine;

TEST(DeviceServices, LanguageComesFromTheLocale)
{
    // The language part must match as a whole, so jav_ID is not taken for ja. The other locales
    // here fall back to English, the empty one included.
    const std::pair<const char*, DeviceLanguage> cases[] = {
        {"ja_JP", DeviceLanguage::Japanese},  {"ja_JP.UTF-8", DeviceLanguage::Japanese},
        {"zh_CN", DeviceLanguage::Chinese},   {"zh_TW", DeviceLanguage::Chinese},
        {"zh-Hant", DeviceLanguage::Chinese}, {"en_US", DeviceLanguage::English},
        {"fr_FR", DeviceLanguage::English},   {"C", DeviceLanguage::English},
        {"", DeviceLanguage::English},        {"jav_ID", DeviceLanguage::English},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(DeviceServices::LanguageOfLocale(locale), language) << locale;

    FakeDevice device;
    device.locale = "ja_JP.UTF-8";
    EXPECT_EQ(device.SystemLanguage(), DeviceLanguage::Japanese);
    ApplicationSettings settings;
    settings.language = "zh";
    // The device is never handed app: constructing it is enough to put its language setting ahead
    // of the locale.
    Application app(settings);
    EXPECT_EQ(device.SystemLanguage(), DeviceLanguage::Chinese); // --lang wins over the device
}

TEST(DeviceServices, OnlyHttpHttpsAndMailtoUrlsAreOpened)
{
    // The scheme is compared without regard to case, but a known scheme is not enough: nothing
    // after the slashes, a space or a line break also gets a URL refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/app", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:support@example.org?subject=Hi", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"intent://scan", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"", false},
        {"/usr/bin/xterm", false},
    };
    CaptureLog log;
    FakeDevice device;
    std::vector<std::string> expected;
    for (const auto& [url, allowed] : cases)
    {
        EXPECT_EQ(device.OpenUrl(url), allowed) << url;
        if (allowed)
            expected.push_back(url);
    }
    EXPECT_EQ(device.openedUrls, expected);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused to open URL \"file:///etc/passwd\""));
}

TEST(DeviceServices, AHeadlessDesktopRunHandsNoUrlToTheSystem)
{
    CaptureLog log;
    Application app; // headless by default
    DesktopDevice desktop;
    // True here means that the URL passed the check, although it was only logged.
    EXPECT_TRUE(desktop.OpenUrl("mailto:support@example.org?subject=Hi"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "headless run: not opening URL mailto:support@example.org?subject=Hi"));
    EXPECT_FALSE(desktop.OpenUrl("file:///etc/passwd")) << "the scheme check still comes first";
}

TEST(DeviceServices, PermissionsGrantedAndRefused)
{
    const char* mic = PermissionNames::RECORD_AUDIO;
    const char* read = PermissionNames::READ_EXTERNAL_STORAGE;
    const char* write = PermissionNames::WRITE_EXTERNAL_STORAGE;
    const struct
    {
        bool runtime;
        bool alreadyGranted;
        bool userGrants;
        bool expected;
    } cases[] = {
        {true, false, true, true},   // asked and granted
        {true, false, false, false}, // asked and refused
        {true, true, false, true},   // granted before: no question
        {false, false, false, true}, // a device without run-time permissions
    };
    for (const auto& c : cases)
    {
        FakeDevice device;
        device.runtimePermissions = c.runtime;
        device.granted[mic] = c.alreadyGranted;
        device.userWillGrant[mic] = c.userGrants;
        // The write permission gets no entry in either map, so it is refused when run-time
        // permissions apply and granted when they do not. That is the !c.runtime expected below.
        device.userWillGrant[read] = true;
        std::vector<PermissionAnswer> answers;
        int calls = 0;
        device.RequestPermissions({mic, read, write},
                                  [&](const std::vector<PermissionAnswer>& a)
                                  {
                                      answers = a;
                                      ++calls;
                                  });
        // Three permissions in one request give one callback, which has already been made when the
        // request returns.
        ASSERT_EQ(calls, 1);
        // ASSERT ends the test on a wrong size, since the indexing below would run past the end.
        ASSERT_EQ(answers.size(), 3u);
        EXPECT_EQ(answers[0].permission, mic);
        EXPECT_EQ(answers[0].granted, c.expected);
        EXPECT_EQ(device.HasPermission(mic), c.expected);
        EXPECT_TRUE(answers[1].granted);
        EXPECT_EQ(answers[2].granted, !c.runtime);
    }
}

TEST(DeviceServices, HeldPermissionRequestsAnswerLaterAndRationaleNeedsRuntimePermissions)
{
    FakeDevice device;
    device.holdRequests = true;
    device.userWillGrant[PermissionNames::RECORD_AUDIO] = true;
    device.rationale[PermissionNames::RECORD_AUDIO] = true;
    bool answered = false;
    device.RequestPermissions({PermissionNames::RECORD_AUDIO}, [&](const auto&) { answered = true; });
    EXPECT_FALSE(answered);
    // The rationale can be asked for while the request is still open.
    EXPECT_TRUE(device.ShouldShowRationale(PermissionNames::RECORD_AUDIO));
    device.AnswerHeldRequests();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(device.HasPermission(PermissionNames::RECORD_AUDIO));

    // The rationale entry stays true, so the false below comes from this switch alone.
    device.runtimePermissions = false;
    EXPECT_FALSE(device.ShouldShowRationale(PermissionNames::RECORD_AUDIO));

    DesktopDevice desktop;
    EXPECT_FALSE(desktop.UsesRuntimePermissions());
    // Without run-time permissions there is nothing to ask for, so the permission counts as held.
    EXPECT_TRUE(desktop.HasPermission(PermissionNames::RECORD_AUDIO));
}

TEST(DeviceServices, GallerySaveGetsASuffixWhenTheNameIsTaken)
{
    TempFolder temp;
    FakeDevice device;
    device.galleryRoot = temp.Path();
    std::vector<std::pair<bool, std::string>> results;
    const auto record = [&](bool ok, const std::string& path) { results.emplace_back(ok, path); };
    // The suffix goes between the name and its extension and counts up: the second save becomes
    // picture (1).png and the third picture (2).png.
    device.SaveToGallery("png one", "Drawings", "picture.png", record);
    device.SaveToGallery("png two", "Drawings", "picture.png", record);
    device.SaveToGallery("png three", "Drawings", "picture.png", record);

    const std::string folder = temp / "Drawings/";
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], std::make_pair(true, folder + "picture.png"));
    EXPECT_EQ(results[1], std::make_pair(true, folder + "picture (1).png"));
    EXPECT_EQ(results[2], std::make_pair(true, folder + "picture (2).png"));
    // The contents show that a later save did not overwrite the first file.
    EXPECT_EQ(FileContents(folder + "picture.png"), "png one");
    EXPECT_EQ(FileContents(folder + "picture (2).png"), "png three");
}

TEST(DeviceServices, FailingGallerySavesReportFailure)
{
    TempFolder temp;
    std::string error;
    // Album and file must each be one plain name: empty text, .. and names with a slash are
    // refused. Save then returns an empty path and puts the reason in error.
    const std::pair<const char*, const char*> names[] = {
        {"../outside", "a.png"}, {"Album", "../a.png"}, {"Album", "sub/a.png"},
        {"", "a.png"},           {"Album", ""},         {"..", "a.png"},
    };
    for (const auto& [album, file] : names)
    {
        error.clear();
        EXPECT_EQ(GalleryFolder(temp.Path()).Save("png", album, file, error), "") << album << " " << file;
        EXPECT_FALSE(error.empty());
    }
    // A file where the album folder should be.
    std::ofstream(temp / "Blocked") << "x";
    // Both names are acceptable here, so this failure comes from the file system and not from the
    // name check.
    EXPECT_EQ(GalleryFolder(temp.Path()).Save("png", "Blocked", "a.png", error), "");
    EXPECT_NE(error.find("Blocked"), std::string::npos);

    FakeDevice device;
    device.galleryRoot = temp.Path();
    device.failGallerySaves = true;
    // Both variables start with values the callback must change, so a callback that never runs
    // fails the test too.
    bool ok = true;
    std::string path = "unset";
    device.SaveToGallery("png", "Album", "a.png",
                         [&](bool success, const std::string& p)
                         {
                             ok = success;
                             path = p;
                         });
    EXPECT_FALSE(ok);
    EXPECT_EQ(path, "");
}

TEST(DeviceServices, InstalledFakeServesTheProcess)
{
    auto fake = std::make_unique<FakeDevice>();
    // Ownership moves away in the next line, so this pointer is the way to look at the fake's
    // fields afterwards. It is read only before Install(nullptr) below replaces the fake.
    FakeDevice* raw = fake.get();
    DeviceServices::Install(std::move(fake));
    DeviceServices::Current().SetClipboardText("copied");
    DeviceServices::Current().Quit();
    EXPECT_EQ(raw->clipboard, "copied");
    EXPECT_EQ(raw->quitCount, 1);
    EXPECT_EQ(DeviceServices::Current().ShortDateText({2024, 6, 11}), "2024/06/11");
    // Installing null does not leave the process without a device: Current() still answers,
    // without run-time permissions, as DesktopDevice does.
    DeviceServices::Install(nullptr);
    EXPECT_FALSE(DeviceServices::Current().UsesRuntimePermissions());
}

TEST(DeviceServices, DesktopReadsTheLocaleFromTheEnvironment)
{
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Values are copied into strings, since setenv and unsetenv may invalidate the pointer that
    // getenv returned. A variable that was not set gets no entry, so it ends up unset again.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names)
        if (const char* value = std::getenv(name))
            saved.emplace_back(name, value);
    for (const char* name : names)
        unsetenv(name);

    DesktopDevice desktop;
    EXPECT_EQ(desktop.Locale(), "C");
    // The same desktop object sees this change, so the locale is looked up when asked for and not
    // kept from construction.
    setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(desktop.SystemLanguage(), DeviceLanguage::Chinese);
    setenv("LC_ALL", "C", 1); // LC_ALL overrides LANG, as for every program
    EXPECT_EQ(desktop.Locale(), "C");
    EXPECT_EQ(desktop.SystemLanguage(), DeviceLanguage::English);
    // The desktop gives month, day and two-digit year here, unlike the fake's 2024/06/11.
    EXPECT_EQ(desktop.ShortDateText({2024, 6, 11}), "06/11/24");

    // All three are cleared before restoring, so that a variable set by this test but absent
    // before does not stay behind for later tests.
    for (const char* name : names)
        unsetenv(name);
    for (const auto& [name, value] : saved)
        setenv(name.c_str(), value.c_str(), 1);
}
