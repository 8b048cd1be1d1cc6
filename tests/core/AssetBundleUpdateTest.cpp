/*
 * Runs the scene bundle update as a whole, with temporary folders for the package and the data
 * folder and a local server for the bucket. A test adds catalogue entries, packs and ships their
 * bundles for one route, starts the loader and runs frames until it stops. The outcome is read
 * from the files in the data folder, the analytics events in the order they were sent, the log and
 * the dialog. An entry has to exist before its bundle is shipped, because paths, names and
 * contents are derived from it. Later tests load levels from fetched, missing and damaged bundles,
 * and one checks the real catalogue against freshly packed bundles.
 */
#include "core/analytics/AnalyticsManager.h"
#include "core/cloud/AWSManager.h"
#include "core/dialogs/DialogWindow.h"
#include "core/localize/LocalizeSystem.h"
#include "core/objects/DontDestroy.h"
#include "core/save/SaveDataManager.h"
#include "core/scenes/AssetBundleSceneLoader.h"
#include "core/scenes/SceneManager.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneList.h"
#include "engine/assets/SceneLoader.h"
#include "engine/crypto/Sha256.h"
#include "engine/net/RecordingAnalyticsSink.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/BundlePacker.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ZipArchiveSource.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tests/core/RecordAnalytics.h"
#include "tests/engine/net/StorageTestServer.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/AnalyticsText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Simulated seconds per frame, independent of real time: a hold of 0.4 takes about 8 frames
// however long the threads need.
constexpr float FRAME = 0.05f;
constexpr const char* BUCKET = "bucket";

engine::ApplicationSettings Frames()
{
    engine::ApplicationSettings settings;
    settings.frameTime = FRAME;
    return settings;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // An ofstream does not create folders, so the parent has to exist first. The stream below is a
    // temporary, closed at the end of its statement, so the file is complete when this returns.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path)
{
    // The error text and the result of the read are dropped, so callers notice a failure only
    // through the bytes they compare.
    std::string bytes, error;
    engine::DataFiles::ReadAll(path, bytes, error);
    return bytes;
}

// Where a run fetches bundles from. The choice also decides the event codes the tests expect: 1006
// for a fetched and 1007 for a failed copy, 1008 and 1009 for a download.
enum class Route
{
    Copy,
    Download
};

// A catalogue of bundle scenes, their bundles packed for the package and the bucket, the analytics events sent, the
// update dialog, and a bucket on 127.0.0.1; the data folder starts empty.
class BundleUpdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folders are redirected before any component is created, so that none of them can
        // pick up the real paths.
        engine::AppPaths::OverrideDataDir(data.Path());
        engine::AppPaths::OverrideStreamingAssetsDir(streaming.Path());
        engine::DeviceServices::Install(std::make_unique<engine::FakeDevice>());
        // Saved data and loaded assets are shared by the whole process, so what an earlier test
        // left has to go before the new objects are made.
        SaveDataManager::DiscardInstance();
        // Nothing else assigns sink, and Events reads through it, so this has to run before a test
        // asks for its events.
        RecordAnalytics(sink);
        engine::AssetStore::Clear();
        app.AddSystem(pump);

        analytics = &engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
        analytics->Client()->Flush();
        engine::GameObject& bundles = engine::GameObject::Create("AssetBundleSceneLoader");
        loader = &bundles.AddComponent<AssetBundleSceneLoader>();
        loader->s3BucketName = BUCKET;
        // Generous, so that ordinary downloads never reach it; the stalled download test lowers it
        // to 1.
        loader->s3Timeout = 30;
        // Loading a level replaces the active scene, while the loader has to live on: tests use
        // this pointer after a load.
        engine::DontDestroyOnLoad(bundles);
        manager = &engine::GameObject::Create("SceneManager").AddComponent<SceneManager>();
        manager->sceneInfoObj = std::make_shared<SceneInfoObject>();
        manager->sceneInfoObj->useAssetBundle = true;
        // True selects the copy from the package, so a test that does not call UseRoute runs the
        // copy route.
        manager->sceneInfoObj->isAssetBundleIncluded = true;
        aws = &engine::GameObject::Create("AWSManager").AddComponent<AWSHelper::AWSManager>();
        aws->IdentityPoolId = StorageTestServer::POOL;
        // Both endpoints point at the local server, so neither identity nor storage requests leave
        // the machine.
        aws->identityEndpoint = server.Url() + "/";
        aws->storageEndpoint = server.Url();
        app.Frame();
    }
    void TearDown() override
    {
        app.RemoveSystem(pump);
        // Work still queued by other threads runs now, while the fixture's objects exist, and not
        // in the middle of a later test.
        engine::MainThreadQueue::Pump();
        AnalyticsManager::SetClientFactory(nullptr);
        SaveDataManager::DiscardInstance();
        engine::DeviceServices::Install(nullptr);
        engine::AppPaths::OverrideDataDir("");
        engine::AppPaths::OverrideStreamingAssetsDir("");
        engine::AssetStore::Clear();
        // Some tests mount a TempFolder that is local to the test body. The body has ended by now,
        // so its mount must not stay behind for the next test.
        engine::AssetFiles::ResetToDefault();
    }

    void UseRoute(Route route) { manager->sceneInfoObj->isAssetBundleIncluded = route == Route::Copy; }

    // A catalogue entry for the level, with the digest of the bundle BundleBytes makes for it.
    SceneInfo AddEntry(const std::string& level, const std::string& version = "1.0.0")
    {
        SceneInfo info;
        info.path = "Scenes/" + level + ".json";
        info.contentPackType = SceneInfo::ContentPackType::Pack_0;
        info.isAssetBundle = true;
        info.assetBundleVersion = version;
        // Needs the path and the version set above, since the bundle's name and scene are derived
        // from them. bundleSceneFolder must have its final value too: Ship packs again later, and
        // another folder would give bytes this digest does not match.
        info.assetBundleSha256 = engine::Sha256::HexOf(BundleBytes(info));
        // The catalogue keeps its own copy. The returned entry serves for paths and names; to
        // change what the loader sees, a test has to edit sceneInfoList.
        manager->sceneInfoObj->sceneInfoList.push_back(info);
        return info;
    }

    // The bundle of the entry's level: one scene holding "<level>Marker", under `bundleSceneFolder`.
    std::string BundleBytes(const SceneInfo& info)
    {
        // Packs anew on each call. The digests and the byte comparisons in the tests therefore
        // rely on equal input giving an identical archive.
        const std::string level = info.levelName();
        const std::string scene = bundleSceneFolder + level + ".json";
        // For level Alpha and the default folder this writes Scenes/Alpha.json with one object
        // named AlphaMarker. Finding that object in the active scene proves that the bundle's
        // scene was loaded.
        WriteFile(sources / scene, R"({"objects": [{"name": ")" + level + R"(Marker"}]})");
        const std::string output = sources / ("out/" + info.assetBundleName());
        const engine::BundleDefinition definition{info.assetBundleName(), {scene}, {}};
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(engine::BundlePacker::Pack(definition, sources.Path(), output, error)) << error;
        return ReadFile(output);
    }

    // Where each route finds the entry's bundle: the package's streaming assets, or the bucket.
    void Ship(const SceneInfo& info, Route route)
    {
        // This places the bundle but does not tell the loader where to look. A test that ships to
        // the bucket also has to call UseRoute(Route::Download).
        if (route == Route::Copy)
            WriteFile(info.assetBundleStreamingPath(), BundleBytes(info));
        else
            server.Serve(info.assetBundleS3StreamingPath(), BundleBytes(info));
    }

    // Requests the level and runs frames until the load has ended.
    void LoadLevel(const std::string& level)
    {
        // A failed ASSERT leaves this helper, not the test that called it, so the test's later
        // checks still run.
        ASSERT_EQ(manager->LoadLevelAsync(SceneManager::LoadRequest{{level, 0}, nullptr, 0.0f}),
                  SceneManager::RequestResult::Success);
        // The count bounds the wait: 3000 turns with at least 1 ms of sleep each give a load about
        // 3 seconds or more, after which the assertion below fails instead of the test hanging.
        for (int i = 0; i < 3000 && manager->isLoading(); ++i)
        {
            app.Frame();
            if (manager->isLoading())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(manager->isLoading());
    }

    // Frames until the run has ended; reading and downloading happen on other threads, so this may wait.
    void RunUntilUpdated()
    {
        // If no run is active this returns at once. A retry starts in the frame after the button
        // press, so a test has to call app.Frame() before coming here, or it would check the state
        // before the retry. Otherwise the limit is 3000 turns of at least 2 ms, 6 seconds or more.
        for (int i = 0; i < 3000 && loader->isUpdating(); ++i)
        {
            app.Frame();
            if (loader->isUpdating())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(loader->isUpdating());
    }

    // The progress events sent so far, as "step option".
    std::vector<std::string> Events() const
    {
        // Events the client still holds have to reach the sink before it is read.
        analytics->Client()->Flush();
        std::vector<std::string> out;
        const std::string prefix = "checkout_progress(checkout_step=";
        for (const engine::AnalyticsEvent& event : sink->Events())
        {
            std::string text = AnalyticsText(event);
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for the prefix; other kinds of event are left out.
            if (text.rfind(prefix, 0) != 0)
                continue;
            // Cuts the prefix and the closing bracket:
            // "checkout_progress(checkout_step=1004,checkout_option='Alpha')" becomes
            // "1004,checkout_option='Alpha'". An event without an option is finished here, for
            // example "1001".
            text = text.substr(prefix.size(), text.size() - prefix.size() - 1);
            const std::size_t option = text.find(",checkout_option='");
            // The text searched for is 18 characters long and the closing quote is one more, hence
            // 18 and 19. In the example the option is found at 4 and the text is 28 long, so 28 -
            // 4 - 19 = 5 characters are taken from 22, which gives "1004 Alpha".
            if (option != std::string::npos)
                text = text.substr(0, option) + " " + text.substr(option + 18, text.size() - option - 19);
            out.push_back(text);
        }
        return out;
    }

    // What the route's events name: the package's file, or the object's key.
    static std::string Source(const SceneInfo& info, Route route)
    {
        // For a copy the events carry the URL form, while Ship writes to assetBundleStreamingPath;
        // the two must not be exchanged in an expectation.
        return route == Route::Copy ? info.assetBundleStreamingUrl() : info.assetBundleS3StreamingPath();
    }

    // Takes a bare file name, so a test can plant files that no catalogue entry describes, such as
    // an older version or a half download.
    static std::string Persistent(const std::string& name) { return SceneInfo::PersistentBasePath() + "/" + name; }

    DialogWindow* Window() const { return DialogWindow::Instance(); }
    // A window that does not exist, or has no root object, counts as not shown, so this can be
    // asked before the first dialog has appeared.
    bool DialogShown() const { return Window() && Window()->rootObject.Get() && Window()->rootObject->ActiveSelf(); }
    // A missing text gives a value no dialog shows, so the comparison fails with a readable
    // message where a dereference would crash.
    static std::string Caption(const engine::Ref<engine::Text>& text) { return text.Get() ? text->text : "<none>"; }
    // Presses the failure dialog's first button (OK, or the retry) or its second (close).
    void Answer(bool first) const
    {
        ASSERT_TRUE(DialogShown());
        // Right for a dialog with a single button; the YesNo branch replaces it.
        engine::GameObject* button = Window()->okBtnObject.Get();
        if (Window()->currentType() == DialogWindow::DialogType::YesNo)
        {
            engine::GameObject* pair = Window()->yesnoBtnObject.Get();
            ASSERT_NE(pair, nullptr);
            // The two buttons are children of one object and are found by name. If the child is
            // missing, button becomes null and the check below reports it.
            const engine::Transform* half = pair->GetTransform().Find(first ? "Yes" : "No");
            button = half ? &half->GetGameObject() : nullptr;
        }
        else
            ASSERT_TRUE(first) << "an OK dialog has one button";
        ASSERT_NE(button, nullptr);
        // The press comes from code and not from a pointer, so whether the button is visible at
        // all has to be checked here.
        ASSERT_TRUE(button->ActiveInHierarchy());
        button->GetComponent<engine::Button>()->Press();
    }
    // On a dialog with a single button this presses OK, which the language test uses to answer
    // both kinds alike.
    void PressRetry() const { Answer(true); }
    // The failure dialog of a run that offers the retry, in English.
    void ExpectRetryDialog() const
    {
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(Window()->currentType(), DialogWindow::DialogType::YesNo);
        // The tests calling this create no LocalizeSystem, and English is what the dialogs show
        // then.
        EXPECT_EQ(Caption(Window()->titleText), "Update failed");
        EXPECT_EQ(Caption(Window()->messageText), "Please check Internet connection");
        EXPECT_EQ(Caption(Window()->yesButtonText), "Retry");
        EXPECT_EQ(Caption(Window()->noButtonText), "Close");
    }

    // The folders are declared first and so destroyed last, after the server, the application and
    // the scene loader that may still use them. In the same way scenes, which refers to app, has
    // to stay below it.
    TempFolder data;
    TempFolder streaming;
    TempFolder sources;
    // Changing this gives a bundle's scene another path than the package's copy. It has to be done
    // before AddEntry, which computes the digest.
    std::string bundleSceneFolder = "Scenes/";
    StorageTestServer server;
    engine::Application app{Frames()};
    engine::SceneLoader scenes{app};
    engine::MainThreadPump pump;
    // None of these pointers is owned here, and all are null until SetUp. The components belong to
    // their game objects, so aws must not be used after a test has destroyed its object.
    engine::RecordingAnalyticsSink* sink = nullptr;
    AnalyticsManager* analytics = nullptr;
    AssetBundleSceneLoader* loader = nullptr;
    SceneManager* manager = nullptr;
    AWSHelper::AWSManager* aws = nullptr;
};

// Runs its tests once for each route. The parameter alone changes nothing: each test passes it to
// UseRoute and Ship itself.
class BundleRoutes : public BundleUpdate, public ::testing::WithParamInterface<Route>
{
};

std::string RouteName(const ::testing::TestParamInfo<Route>& info)
{
    // Becomes the last part of the test's name, so the results have to differ and may hold only
    // letters and digits.
    return info.param == Route::Copy ? "Copy" : "Download";
}

} // namespace

TEST_F(BundleUpdate, CheckWithNothingMissingSendsTheSkipAndShowsNoDialog)
{
    const SceneInfo alpha = AddEntry("Alpha");
    // Written straight into the data folder with the bytes the digest was made from, so the entry
    // counts as present although nothing was fetched.
    WriteFile(alpha.assetBundlePersistentPath(), BundleBytes(alpha));
    // Each visit of the top menu checks again, whether bundles are switched on or every bundle is present.
    for (const bool useAssetBundle : {false, true})
    {
        manager->sceneInfoObj->useAssetBundle = useAssetBundle;
        loader->ExecuteAssetBundleUpdate();
        app.Frame();
        EXPECT_FALSE(loader->isUpdating());
        EXPECT_FALSE(DialogShown());
    }
    // One 1000 for each of the two checks and nothing else: without a bundle to fetch, no run
    // begins.
    EXPECT_EQ(Events(), (std::vector<std::string>{"1000", "1000"}));

    int finished = 0;
    auto request = std::make_shared<AssetBundleSceneLoader::ExecuteRequest>();
    // Naming the bundles skips the search for missing ones. A bundle that is already there
    // therefore gets as far as the run, which reports it with 1003 and ends with 1001.
    request->assetBundleInfos = {alpha};
    request->onFinish = [&finished] { ++finished; };
    loader->ExecuteAssetBundleUpdate(request);
    RunUntilUpdated();
    EXPECT_EQ(Events(), (std::vector<std::string>{"1000", "1000", "1003 Alpha", "1001"})) << "present, so skipped";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(DialogShown());
}

TEST_P(BundleRoutes, SecondFailingStopsTheRunAndTheRetryOnTheNextFrameFetchesOnlyWhatIsMissing)
{
    const Route route = GetParam();
    UseRoute(route);
    const SceneInfo alpha = AddEntry("Alpha");
    const SceneInfo beta = AddEntry("Beta");
    const SceneInfo gamma = AddEntry("Gamma"); // after the failure: not tried
    // Only Alpha can be found, so the run succeeds once and then fails at Beta.
    Ship(alpha, route);
    int finished = 0;
    engine::CaptureLog log;
    loader->ExecuteAssetBundleUpdate([&finished] { ++finished; });
    // The indicator is up as soon as the call returns, before any frame has run.
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(Window()->currentType(), DialogWindow::DialogType::Indicator);
    EXPECT_EQ(Caption(Window()->lowMessageText), "Updating data...");
    RunUntilUpdated();

    const std::string fetched = route == Route::Copy ? "1006 " : "1008 ";
    const std::string failed = route == Route::Copy ? "1007 " : "1009 ";
    // 1004 closes a bundle that arrived and 1005 one that failed; 1002 ends the failed run. Gamma
    // has no event at all, because the first failure stops the run.
    EXPECT_EQ(Events(), (std::vector<std::string>{fetched + Source(alpha, route), "1004 Alpha",
                                                  failed + Source(beta, route), "1005 Beta", "1002"}));
    EXPECT_EQ(ReadFile(alpha.assetBundlePersistentPath()), BundleBytes(alpha));
    EXPECT_FALSE(fs::exists(beta.assetBundlePersistentPath()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error occured : "));
    if (route == Route::Copy)
    {
        EXPECT_TRUE(
            log.Contains("Start copy from " + Source(alpha, route) + " to " + alpha.assetBundlePersistentPath()));
    }
    ExpectRetryDialog();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the scene bundle update failed: Beta: "));
    // The caller is not told about the failure while the retry is still on offer.
    EXPECT_EQ(finished, 0);

    Ship(beta, route);
    Ship(gamma, route);
    PressRetry();
    EXPECT_FALSE(DialogShown());
    // The button only stores the request; the loader takes it up and clears it in the next frame.
    EXPECT_NE(loader->retryRequest, nullptr);
    EXPECT_FALSE(loader->isUpdating()) << "the retry waits for the next frame";
    app.Frame();
    EXPECT_EQ(loader->retryRequest, nullptr);
    RunUntilUpdated();
    const std::vector<std::string> events = Events();
    ASSERT_EQ(events.size(), 11u);
    // The first 5 events belong to the failed run and the other 6 to the retry. Alpha appears
    // again with 1003 because the retry goes through the same list and skips what is there,
    // whereas a new check would not have listed it.
    EXPECT_EQ(std::vector<std::string>(events.begin() + 5, events.end()),
              (std::vector<std::string>{"1003 Alpha", fetched + Source(beta, route), "1004 Beta",
                                        fetched + Source(gamma, route), "1004 Gamma", "1001"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(loader->FindScenesNeedUpdateAssetBundle().empty());
}

TEST_P(BundleRoutes, BundleNotMatchingTheCatalogueDigestIsThrownAway)
{
    const Route route = GetParam();
    UseRoute(route);
    const SceneInfo alpha = AddEntry("Alpha");
    Ship(alpha, route);
    // A well-formed digest of other content, so the transfer itself succeeds and only the
    // comparison can reject the bundle.
    const std::string expected = engine::Sha256::HexOf("another bundle");
    // Edits the catalogue's own entry; alpha is a copy and is used below for its paths only.
    manager->sceneInfoObj->sceneInfoList[0].assetBundleSha256 = expected;
    engine::CaptureLog log;
    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    EXPECT_FALSE(fs::exists(alpha.assetBundlePersistentPath()));
    EXPECT_TRUE(engine::DataFiles::ListFiles(SceneInfo::PersistentBasePath()).empty()) << "nor any half file";
    const std::string failed = route == Route::Copy ? "1007 " : "1009 ";
    // A wrong digest is reported with the same codes as a bundle that could not be fetched at all.
    EXPECT_EQ(Events(), (std::vector<std::string>{failed + Source(alpha, route), "1005 Alpha", "1002"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not the catalogue's " + expected));
    EXPECT_TRUE(DialogShown());
}

INSTANTIATE_TEST_SUITE_P(BothRoutes, BundleRoutes, ::testing::Values(Route::Copy, Route::Download), RouteName);

TEST_F(BundleUpdate, StalledDownloadTimesOutLeavingNoFileAndOffersTheRetry)
{
    UseRoute(Route::Download);
    // Well below the 6 seconds RunUntilUpdated allows at least, so the timeout ends the run before
    // the helper gives up.
    loader->s3Timeout = 1;
    const SceneInfo alpha = AddEntry("Alpha");
    server.Stall(alpha.assetBundleS3StreamingPath());
    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    EXPECT_EQ(Events(), (std::vector<std::string>{"1009 " + alpha.assetBundleS3StreamingPath(), "1005 Alpha", "1002"}));
    EXPECT_GE(server.objectRequests.load(), 1) << "the transfer had begun";
    EXPECT_TRUE(engine::DataFiles::ListFiles(SceneInfo::PersistentBasePath()).empty());
    ExpectRetryDialog();
}

TEST_F(BundleUpdate, ADownloadLongerThanTheCataloguesSizeStopsThereLeavingNoFile)
{
    UseRoute(Route::Download);
    AddEntry("Alpha");
    // A reference into the list, since the size has to change in the catalogue. It is valid only
    // while no entry is added, because growing the vector may move its elements.
    SceneInfo& alpha = manager->sceneInfoObj->sceneInfoList.back();
    Ship(alpha, Route::Download);
    // One byte too few while the digest is right, so the size limit is the only reason to refuse
    // this download.
    alpha.assetBundleSize = static_cast<std::int64_t>(BundleBytes(alpha).size()) - 1;
    engine::CaptureLog log;
    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    EXPECT_EQ(Events(), (std::vector<std::string>{"1009 " + alpha.assetBundleS3StreamingPath(), "1005 Alpha", "1002"}));
    EXPECT_TRUE(log.Contains("is larger than " + std::to_string(alpha.assetBundleSize) + " bytes"));
    EXPECT_TRUE(engine::DataFiles::ListFiles(SceneInfo::PersistentBasePath()).empty());

    // The size it really has is enough.
    alpha.assetBundleSize += 1;
    // The failure dialog was not answered, and the second run is to come from the call below and
    // not from a retry.
    loader->retryRequest.reset();
    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    EXPECT_EQ(ReadFile(alpha.assetBundlePersistentPath()), BundleBytes(alpha));
}

TEST_F(BundleUpdate, OldVersionsGoOnlyOnceTheNewOneIsInPlace)
{
    const SceneInfo piano = AddEntry("Piano", "1.1.0");
    // Files the clean-up must spare: a level whose name shares its first letters with piano,
    // another level's bundle, and a file that is no bundle. Each one holds its own name, so the
    // loop at the end also notices changed contents.
    const std::vector<std::string> kept = {"pianist-android-1.0.0", "drums-android-1.0.0", "notes.txt"};
    for (const std::string& name : kept)
        WriteFile(Persistent(name), name);
    WriteFile(Persistent("piano-android-1.0.0"), "old");
    // A partial file of the new version itself, which has to be gone as well once the update has
    // succeeded.
    WriteFile(Persistent("piano-android-1.1.0.download"), "left by a run that was cut short");

    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    // Nothing was shipped yet, so this first run fails and the old version must still be there.
    EXPECT_EQ(Events(), (std::vector<std::string>{"1007 " + piano.assetBundleStreamingUrl(), "1005 Piano", "1002"}));
    EXPECT_TRUE(fs::exists(Persistent("piano-android-1.0.0"))) << "a failed fetch deletes nothing";

    Ship(piano, Route::Copy);
    PressRetry();
    app.Frame();
    RunUntilUpdated();
    EXPECT_EQ(ReadFile(piano.assetBundlePersistentPath()), BundleBytes(piano));
    EXPECT_FALSE(fs::exists(Persistent("piano-android-1.0.0")));
    EXPECT_FALSE(fs::exists(Persistent("piano-android-1.1.0.download")));
    for (const std::string& name : kept)
        EXPECT_EQ(ReadFile(Persistent(name)), name) << name;
}

TEST_F(BundleUpdate, ASecondCheckWhileOneRunsIsIgnored)
{
    const SceneInfo alpha = AddEntry("Alpha");
    Ship(alpha, Route::Copy);
    int first = 0;
    int second = 0;
    engine::CaptureLog log;
    // Separate counters show which of the two calls was answered.
    loader->ExecuteAssetBundleUpdate([&first] { ++first; });
    ASSERT_TRUE(loader->isUpdating());
    loader->ExecuteAssetBundleUpdate([&second] { ++second; });
    EXPECT_TRUE(log.Contains("a bundle update is already running"));
    RunUntilUpdated();
    EXPECT_EQ(Events(), (std::vector<std::string>{"1006 " + alpha.assetBundleStreamingUrl(), "1004 Alpha", "1001"}));
    EXPECT_EQ(first, 1);
    // The second call is dropped and not queued: its callback does not run even after the first
    // has ended.
    EXPECT_EQ(second, 0);
    // Once it has ended, the next check runs.
    loader->ExecuteAssetBundleUpdate([&second] { ++second; });
    // Alpha is in place by now, so the check has nothing to fetch and calls back before it
    // returns; no frame is needed.
    EXPECT_EQ(second, 1);
}

TEST_F(BundleUpdate, WithoutAStorageManagerTheDownloadFailsAndSaysSo)
{
    UseRoute(Route::Download);
    engine::Destroy(aws->GetGameObject());
    app.Frame();
    const SceneInfo alpha = AddEntry("Alpha");
    // The bundle is in the bucket, which leaves the missing manager as the only cause of the
    // failure.
    Ship(alpha, Route::Download);
    engine::CaptureLog log;
    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "no AWSManager to download " + alpha.assetBundleS3StreamingPath()));
    EXPECT_EQ(Events(), (std::vector<std::string>{"1009 " + alpha.assetBundleS3StreamingPath(), "1005 Alpha", "1002"}));
    // The run failed before any object was asked for.
    EXPECT_EQ(server.objectRequests.load(), 0);
}

TEST_F(BundleUpdate, DialogsSpeakTheLanguageAndOnlyARetryRequestOffersTheRetry)
{
    struct Case
    {
        LocalizeSystem::Language language;
        const char* indicator;
        const char* title;
        const char* message;
        const char* retry;
        const char* close;
    };
    const Case cases[] = {
        {LocalizeSystem::Language::Japanese, "あたらしいデータに\nこうしんしています", "こうしんしっぱい",
         "つうしんじょうたいを\nかくにんしてください", "もういちど", "とじる"},
        {LocalizeSystem::Language::Chinese, "更新数据", "更新失败", "请检查互联网连接", "重试", "关闭"},
        {LocalizeSystem::Language::English, "Updating data...", "Update failed", "Please check Internet connection",
         "Retry", "Close"},
    };
    LocalizeSystem& localize = engine::GameObject::Create("LocalizeSystem").AddComponent<LocalizeSystem>();
    const SceneInfo alpha = AddEntry("Alpha"); // in neither place, so every run fails
    for (const Case& c : cases)
    {
        localize.SetCurrentLanguage(c.language);
        // Each language is run with and without the retry, 6 requests in all. Both kinds show the
        // same title and message and differ in their buttons.
        for (const bool needRetry : {true, false})
        {
            int finished = 0;
            auto request = std::make_shared<AssetBundleSceneLoader::ExecuteRequest>();
            request->assetBundleInfos = {alpha};
            request->needRetry = needRetry;
            request->onFinish = [&finished] { ++finished; };
            loader->ExecuteAssetBundleUpdate(request);
            EXPECT_EQ(Caption(Window()->lowMessageText), c.indicator);
            RunUntilUpdated();
            EXPECT_EQ(Caption(Window()->titleText), c.title);
            EXPECT_EQ(Caption(Window()->messageText), c.message);
            if (needRetry)
            {
                EXPECT_EQ(Window()->currentType(), DialogWindow::DialogType::YesNo);
                EXPECT_EQ(Caption(Window()->yesButtonText), c.retry);
                EXPECT_EQ(Caption(Window()->noButtonText), c.close);
            }
            else
            {
                EXPECT_EQ(Window()->currentType(), DialogWindow::DialogType::OK);
                EXPECT_EQ(Caption(Window()->okButtonText), "OK");
            }
            PressRetry();
            app.Frame();
            // OK ends the request, so its callback runs. The retry keeps the request going, and
            // the callback is still owed.
            EXPECT_EQ(finished, needRetry ? 0 : 1);
            EXPECT_EQ(loader->isUpdating(), needRetry) << "only a retry request runs again";
            // The retry fails as well; the next run's dialog replaces its own.
            RunUntilUpdated();
        }
    }
}

TEST_F(BundleUpdate, AnUpdateThatCannotWriteSaysWhyCanBeClosedAndLeavesThePackagesCardsOpen)
{
    // The data folder cannot be made: a file stands where its parent folder should.
    WriteFile(data / "blocked", "a file, not a folder");
    // Only the data path moves, to a place below a regular file where no folder can be created.
    // The streaming path is passed on as it is, so both bundles can still be read and only writing
    // fails.
    SceneInfo::SetBundleBasePaths(data / "blocked/AssetBundles", AssetBundleSceneLoader::streamingBasePath());
    TempFolder package;
    WriteFile(package / "Scenes/Alpha.json", R"({"objects": [{"name": "PackageMarker"}]})");
    // Gives the package a scene of its own for Alpha but none for Beta, which decides below
    // whether a level can open without its bundle.
    engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>(package.Path()), false);
    const SceneInfo alpha = AddEntry("Alpha");
    const SceneInfo beta = AddEntry("Beta"); // only a bundle brings it
    Ship(alpha, Route::Copy);
    Ship(beta, Route::Copy);
    int finished = 0;

    // The close button and the back key are two ways to refuse the retry and must have the same
    // effect.
    for (const bool backKey : {false, true})
    {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        engine::CaptureLog log;
        loader->ExecuteAssetBundleUpdate([&finished] { ++finished; });
        RunUntilUpdated();
        ExpectRetryDialog();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the scene bundle update failed: Alpha: cannot"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, data / "blocked/AssetBundles"));
        if (backKey)
            Window()->OnAndroidBackButtonClick();
        else
            Answer(false);
        app.Frame();
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(loader->retryRequest, nullptr);
        EXPECT_FALSE(loader->isUpdating());
    }
    // Closing finishes the request, unlike a retry, so each of the two runs has called back once
    // and the caller can go on although nothing was updated.
    EXPECT_EQ(finished, 2);

    // A card the package has opens at once.
    LoadLevel("Alpha");
    EXPECT_EQ(app.ActiveScene().Name(), "Alpha");
    // PackageMarker is only in the package's copy, so this shows which of the two scenes was
    // opened.
    EXPECT_NE(app.ActiveScene().Find("PackageMarker"), nullptr);
    EXPECT_FALSE(DialogShown());

    // One only its bundle brings offers the retry and waits for the answer; closing leaves the child where it was.
    ASSERT_EQ(manager->LoadLevelAsync(SceneManager::LoadRequest{{"Beta", 0}, nullptr, 0.0f}),
              SceneManager::RequestResult::Success);
    // Waits for the YesNo type and not just for a dialog, because the progress indicator uses the
    // same window while the fetch is running.
    for (int i = 0; i < 3000 && !(DialogShown() && Window()->currentType() == DialogWindow::DialogType::YesNo); ++i)
    {
        app.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ExpectRetryDialog();
    // 20 frames are 1 simulated second, in which the load must neither give up nor close the
    // dialog by itself.
    for (int i = 0; i < 20; ++i)
        app.Frame();
    EXPECT_TRUE(manager->isLoading()) << "the load waits for the child's answer";
    ExpectRetryDialog();
    Answer(false);
    for (int i = 0; i < 3000 && manager->isLoading(); ++i)
        app.Frame();
    EXPECT_FALSE(manager->isLoading());
    // The failed load leaves the earlier scene active and does not open an empty one.
    EXPECT_EQ(app.ActiveScene().Name(), "Alpha");
    EXPECT_FALSE(DialogShown());
}

TEST_F(BundleUpdate, FetchedBundleLevelActivatesAfterTheHold)
{
    UseRoute(Route::Download);
    const SceneInfo alpha = AddEntry("Alpha");
    Ship(alpha, Route::Download);
    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    ASSERT_TRUE(fs::exists(alpha.assetBundlePersistentPath()));

    // The last value is the least time in seconds before the new scene may become active. The
    // bundle is already in the data folder, so fetching it cannot be what causes the delay.
    ASSERT_EQ(manager->LoadLevelAsync(SceneManager::LoadRequest{{"Alpha", 0}, nullptr, 0.4f}),
              SceneManager::RequestResult::Success);
    float elapsed = 0.0f;
    for (int i = 0; i < 3000 && manager->isLoading(); ++i)
    {
        app.Frame();
        elapsed += FRAME;
        if (app.ActiveScene().Name() == "Alpha")
        {
            // Checked in each frame that has Alpha active, so an early switch is caught when it
            // happens. The small tolerance is needed because adding 0.05f eight times need not
            // give exactly 0.4f.
            EXPECT_GE(elapsed, 0.4f - 1e-4f);
        }
        if (manager->isLoading())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(manager->isLoading());
    EXPECT_EQ(app.ActiveScene().Name(), "Alpha");
    EXPECT_NE(app.ActiveScene().Find("AlphaMarker"), nullptr);
}

TEST_F(BundleUpdate, TheBundlesOwnSceneOfALevelPlaysOnceItIsInTheDataFolderAndThePackagesCopyUntilThen)
{
    // The package's copy lies where the scene loader looks by name; the bundle keeps its copy under another path.
    TempFolder package;
    WriteFile(package / "Scenes/Alpha.json", R"({"objects": [{"name": "PackageMarker"}]})");
    engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>(package.Path()), false);
    // Set before AddEntry, so the digest covers this path. The bundle now holds
    // scenes/bundled/Alpha.json, while the package has Scenes/Alpha.json.
    bundleSceneFolder = "scenes/bundled/";
    const SceneInfo alpha = AddEntry("Alpha");

    engine::CaptureLog log;
    LoadLevel("Alpha");
    EXPECT_EQ(app.ActiveScene().Name(), "Alpha");
    // The marker tells the two copies apart, since both scenes are called Alpha.
    EXPECT_NE(app.ActiveScene().Find("PackageMarker"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Alpha plays from the package"));
    EXPECT_FALSE(DialogShown()) << "a level the package has opens without trying to fetch its bundle";

    Ship(alpha, Route::Copy);
    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    ASSERT_TRUE(fs::exists(alpha.assetBundlePersistentPath()));
    LoadLevel("Alpha");
    EXPECT_EQ(app.ActiveScene().Name(), "Alpha");
    EXPECT_NE(app.ActiveScene().Find("AlphaMarker"), nullptr);
    // The bundle's scene replaces the package's copy and is not added to it.
    EXPECT_EQ(app.ActiveScene().Find("PackageMarker"), nullptr);

    // A bundle that no longer opens is thrown away and the package's copy plays again.
    WriteFile(alpha.assetBundlePersistentPath(), "not an archive");
    LoadLevel("Alpha");
    EXPECT_NE(app.ActiveScene().Find("PackageMarker"), nullptr);
    // The load itself removed the file, without an update run in between.
    EXPECT_FALSE(fs::exists(alpha.assetBundlePersistentPath()));
}

TEST(ShippedBundles, EveryBundleSceneOfTheCatalogueHasADefinitionThatPacksToItsDigest)
{
    // This test uses the real catalogue, so mounts made by other tests must not hide it.
    engine::AssetFiles::ResetToDefault();
    std::string error;
    const auto catalogue = engine::LoadAsset<SceneInfoObject>("Data/SceneInfoObject", error);
    ASSERT_NE(catalogue, nullptr) << error;
    EXPECT_TRUE(catalogue->useAssetBundle);
    EXPECT_TRUE(catalogue->isAssetBundleIncluded);
    TempFolder temp;
    int bundles = 0;
    for (const SceneInfo& info : catalogue->sceneInfoList)
    {
        if (!info.isAssetBundle)
            continue;
        ++bundles;
        const std::string definitionPath = "assets/bundles/" + info.assetBundleName() + ".json";
        engine::BundleDefinition definition;
        ASSERT_TRUE(engine::BundlePacker::ReadDefinition(definitionPath, definition, error)) << error;
        // A bundle carries exactly the one scene its entry names, and nothing beside it.
        EXPECT_EQ(definition.scenes, std::vector<std::string>{info.path});
        const std::string output = temp / info.assetBundleName();
        // Packs from the current assets. If a scene has changed since the digest was written to
        // the catalogue, the comparison below fails.
        ASSERT_TRUE(engine::BundlePacker::Pack(definition, "assets", output, error)) << error;
        std::string digest;
        ASSERT_TRUE(engine::Sha256::HexOfFile(output, digest, error)) << error;
        EXPECT_EQ(info.assetBundleSha256, digest) << info.levelName() << ": the catalogue names an older bundle";
        // The scene loader finds a mounted bundle's scene by its level name.
        const auto archive = engine::ZipArchiveSource::Open(output, error);
        ASSERT_NE(archive, nullptr) << error;
        // The path is worked out from the level name, as for a load, so a scene stored under
        // another path in the archive would be missed.
        EXPECT_TRUE(archive->Exists(engine::SceneList::PathOf(info.levelName()))) << info.levelName();
    }
    // Without this the test would pass on a catalogue with no bundle entries, because the loop
    // would check nothing.
    EXPECT_GE(bundles, 2);
}

namespace
{
// One way to spoil a bundle that is already in place. damage gets the file's path and its
// undamaged bytes and overwrites the file. It is a plain function pointer, so the lambdas given
// for it cannot capture anything.
struct DamagedBundle
{
    const char* name;
    void (*damage)(const std::string& path, const std::string& whole);
};

class DamagedBundles : public BundleUpdate, public ::testing::WithParamInterface<DamagedBundle>
{
};
} // namespace

TEST_P(DamagedBundles, AreNeverPlayedAndTheNextUpdateOrLoadPutsThePackagesCopyInTheirPlace)
{
    UseRoute(Route::Copy);
    const SceneInfo alpha = AddEntry("Alpha");
    const SceneInfo beta = AddEntry("Beta");
    Ship(alpha, Route::Copy);
    Ship(beta, Route::Copy);
    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    // The package's file is the reference for Alpha, both for making the damage and for checking
    // the repair.
    const std::string whole = ReadFile(alpha.assetBundleStreamingPath());
    ASSERT_EQ(ReadFile(alpha.assetBundlePersistentPath()), whole);

    // Found by the top menu's check.
    GetParam().damage(alpha.assetBundlePersistentPath(), whole);
    engine::CaptureLog log;
    // Beta is still intact, so exactly one entry needs an update. The check has to look into the
    // file, since one with the right name is there.
    EXPECT_EQ(loader->FindScenesNeedUpdateAssetBundle().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, alpha.assetBundlePersistentPath()));
    loader->ExecuteAssetBundleUpdate();
    RunUntilUpdated();
    EXPECT_EQ(ReadFile(alpha.assetBundlePersistentPath()), whole);

    // Found only when the card is opened: fetched again before it plays.
    GetParam().damage(beta.assetBundlePersistentPath(), ReadFile(beta.assetBundleStreamingPath()));
    LoadLevel("Beta");
    EXPECT_EQ(app.ActiveScene().Name(), "Beta");
    EXPECT_NE(app.ActiveScene().Find("BetaMarker"), nullptr);
    // The load repaired the data folder too, and did not just play the scene from elsewhere.
    EXPECT_EQ(ReadFile(beta.assetBundlePersistentPath()), ReadFile(beta.assetBundleStreamingPath()));
}

// The two cases fail at different points. A zip archive keeps its directory at the end, so half a
// file no longer opens as one, while a single changed byte can leave an archive that opens and is
// given away by its digest.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedBundles,
                         ::testing::Values(DamagedBundle{"WrongDigest",
                                                         [](const std::string& path, const std::string& whole)
                                                         {
                                                             // Still an archive that opens, but one byte of an entry
                                                             // changed.
                                                             std::string changed = whole;
                                                             // Changes the byte a third of the way in, for
                                                             // example byte 100 of 300. XOR with a value other
                                                             // than zero always gives a different byte, and the
                                                             // length stays the same.
                                                             changed[changed.size() / 3] =
                                                                 static_cast<char>(changed[changed.size() / 3] ^ 0x5a);
                                                             WriteFile(path, changed);
                                                         }},
                                           DamagedBundle{"Truncated",
                                                         [](const std::string& path, const std::string& whole)
                                                         { WriteFile(path, whole.substr(0, whole.size() / 2)); }}),
                         [](const auto& param) { return std::string(param.param.name); });
