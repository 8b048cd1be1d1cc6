/*
 * Checks what the analytics components send, by recording events in a sink instead of sending them
 * out. Creating a manager starts a dependency check on the client's thread; until that check has
 * reported or timed out, events are dropped. Tests choose the check's outcome first, then create
 * the manager, flush the client and read the events back as text. Links, loggers and push messages
 * go through the same manager, with a fake device noting the opened addresses.
 */
#include "core/analytics/AnalyticsManager.h"

#include "core/analytics/AnalyticsLogger.h"
#include "core/cloud/PushNotificationManager.h"
#include "core/dialogs/OpenBrowser.h"
#include "core/dialogs/OpenBrowserLang.h"
#include "core/dialogs/OpenBrowserSwitch.h"
#include "engine/net/RecordingAnalyticsSink.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/core/RecordAnalytics.h"
#include "tests/support/AnalyticsText.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

using Status = engine::AnalyticsDependencyStatus;
using Progress = AnalyticsManager::ProgressEvent;

namespace
{

class AnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda reads the `status` member when it is called, not now, so a test can still
        // change the outcome after SetUp as long as the manager is not yet made.
        RecordAnalytics(sink, [this] { return status(); });
        auto fake = std::make_unique<engine::FakeDevice>();
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
    }
    void TearDown() override
    {
        // These hooks are static and would outlast the fixture. The language source, for one,
        // refers to a local variable of its test.
        AnalyticsManager::SetClientFactory(nullptr);
        OpenBrowserLang::SetLanguageSource(nullptr);
        engine::DeviceServices::Install(nullptr);
    }

    // Made and checked: the client's thread has reported.
    AnalyticsManager& Reported()
    {
        // Creation starts the check, so `status` must be set before this. Flush then waits for the
        // client's thread, and the frame lets the manager act on the report.
        AnalyticsManager& manager = engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
        manager.Client()->Flush();
        app.Frame();
        return manager;
    }

    std::vector<std::string> Sent() const
    {
        std::vector<std::string> out;
        for (const auto& event : sink->Events())
            out.push_back(AnalyticsText(event));
        return out;
    }

    engine::Application app;
    engine::RecordingAnalyticsSink* sink = nullptr;
    engine::FakeDevice* device = nullptr;
    std::function<Status()> status = [] { return Status::Available; };
};

} // namespace

TEST_F(AnalyticsTest, EventsGoOutWithTheirParametersInOrder)
{
    AnalyticsManager& manager = Reported();
    EXPECT_TRUE(manager.IsInitialized());
    // The second argument leaves no trace in the event: true here and false in the next test give
    // the same text.
    manager.LogScreen("Top", true);
    manager.LogSelectContentEvent(AnalyticsManager::ContentType::Pay, "Piano");
    manager.LogSelectContentEvent(AnalyticsManager::ContentType::Free, "Bike");
    manager.LogProgressEvent(Progress::AssetBundleItemSuccess, "Piano");
    // An empty item name drops the checkout_option parameter altogether; it is not sent as an
    // empty text.
    manager.LogProgressEvent(Progress::AssetBundleTotalSkip, "");
    manager.LogEvent("plain", {});
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "screen_view(screen_name='Top')",
                          "select_content(content_type='Pay',item_id='Piano')",
                          "select_content(content_type='Free',item_id='Bike')",
                          "checkout_progress(checkout_step=1004,checkout_option='Piano')",
                          "checkout_progress(checkout_step=1000)",
                          "plain()",
                      }));
}

TEST_F(AnalyticsTest, EventsBeforeTheCheckReportedAreLost)
{
    // Opened on every way out of the test, so the client's thread can always end.
    struct Gate
    {
        std::promise<void> promise;
        bool opened = false;
        void Open()
        {
            // A promise throws if its value is set twice. The flag lets both the test and the
            // destructor call Open.
            if (!std::exchange(opened, true))
                promise.set_value();
        }
        ~Gate() { Open(); }
    } gate;
    // A shared future can be copied, which std::function requires of the lambda that captures it;
    // a plain future can only be moved.
    std::shared_future<void> open = gate.promise.get_future().share();
    status = [open]
    {
        open.wait();
        return Status::Available;
    };
    AnalyticsManager& manager = engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    // A frame alone must not make the manager ready while the check is still held at the gate.
    app.Frame();
    EXPECT_FALSE(manager.IsInitialized());
    manager.LogScreen("Splash", false);
    gate.Open();
    // Comes after the gate is opened, since flushing first would wait for a thread that is itself
    // waiting for the gate.
    manager.Client()->Flush();
    EXPECT_TRUE(manager.IsInitialized());
    manager.LogScreen("Top", false);
    // The splash event is lost and not kept for later, so only the second screen appears.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"screen_view(screen_name='Top')"}));
}

TEST_F(AnalyticsTest, UnavailableClientReportsAndDropsEverything)
{
    // Set before Reported creates the manager, because the check asks for it only once it runs.
    status = [] { return Status::UnavailableMissing; };
    engine::CaptureLog log;
    AnalyticsManager& manager = Reported();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dependency unavailable  : UnavailableMissing"));
    EXPECT_TRUE(manager.IsInitialized()) << "the splash must not wait for a client that is not there";
    manager.LogScreen("Top", false);
    manager.LogProgressEvent(Progress::AssetBundleTotalFail, "");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsTest, CheckThatNeverReportsTimesOutAndTheManagerIsKept)
{
    // The exception ends the check without a report, which leaves the timeout as the only way to
    // become ready.
    status = []() -> Status { throw std::runtime_error("no analytics service"); };
    engine::CaptureLog log;
    AnalyticsManager& manager = engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    // Shortened before the first frame runs, so the wait is counted against half a second from the
    // start.
    manager.dependencyCheckTimeout = 0.5f;
    // The check has failed by the time this returns, so the frames counted below measure the
    // timeout alone.
    manager.Client()->Flush();
    engine::Ref<AnalyticsManager> ref(manager);
    int frames = 0;
    while (!manager.IsInitialized() && frames < 200)
    {
        app.Frame();
        ++frames;
    }
    // Half a second spread over 25 frames is 0.02 seconds each, so the bound holds for any frame
    // step up to that length.
    EXPECT_GE(frames, 25) << "not before the timeout";
    EXPECT_LT(frames, 200);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the dependency check has not reported"));
    manager.LogScreen("Top", false);
    EXPECT_TRUE(Sent().empty());
    app.Frame();
    // A new scene replaces the one the manager was created in. The reference turns false if its
    // object goes with the old scene.
    app.CreateScene("Next");
    app.Frame();
    EXPECT_TRUE(ref) << "kept across scene loads once the check counts as reported";
}

TEST_F(AnalyticsTest, NoClientMeansReportedAndSilent)
{
    // Replaces the factory from SetUp and must come before the manager is created, as it is asked
    // for a client right then.
    AnalyticsManager::SetClientFactory([] { return std::unique_ptr<engine::AnalyticsClient>(); });
    engine::CaptureLog log;
    AnalyticsManager& manager = engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AnalyticsManager: no analytics client was made"));
    EXPECT_TRUE(manager.IsInitialized());
    // There is nothing to read back here: the point is that both calls and the frame get through
    // with no client behind them.
    manager.LogScreen("Top", false);
    manager.LogProgressEvent(Progress::AssetBundleTotalSkip, "");
    app.Frame();
}

TEST_F(AnalyticsTest, DuplicateManagerRemovesItselfAndStartsNoCheck)
{
    AnalyticsManager& first = Reported();
    engine::GameObject& second = engine::GameObject::Create("Second");
    AnalyticsManager& duplicate = second.AddComponent<AnalyticsManager>();
    // Checked before the frame that removes the duplicate, so this shows that it never made a
    // client at all.
    EXPECT_EQ(duplicate.Client(), nullptr);
    app.Frame();
    EXPECT_EQ(second.GetComponent<AnalyticsManager>(), nullptr);
    EXPECT_EQ(AnalyticsManager::Instance(), &first);
}

TEST_F(AnalyticsTest, PushNotificationsOnlyReachTheLog)
{
    AnalyticsManager& manager = Reported();
    engine::CaptureLog log;
    manager.Client()->DeliverToken("secret-token");
    manager.Client()->DeliverMessage(engine::PushMessage{"sender-42", "m1", "t", "b", {}});
    // Deliveries pass through the client's thread, so the log is complete only after this.
    manager.Client()->Flush();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Received a new message from: sender-42"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "registration token"));
    // The arrival of a token is logged but its value is not, at whatever level.
    EXPECT_FALSE(log.Contains("secret-token"));
}

TEST_F(AnalyticsTest, LoggerSendsIntsThenDoublesThenStringsWhenCreated)
{
    Reported();
    engine::GameObject& object = engine::GameObject::Create("Logger");
    // The logger sends when it is created, so its fields have to be filled in while the object is
    // inactive.
    object.SetActive(false);
    AnalyticsLogger& logger = object.AddComponent<AnalyticsLogger>();
    logger.createLogType = AnalyticsLogger::LogType::Event;
    logger.eventInfo.eventName = "sticker";
    // Filled in as strings, doubles, ints, the reverse of the expected output. The order in the
    // event therefore comes from the logger and not from these lines.
    logger.eventInfo.stringParams = {{"pack", "zoo"}};
    logger.eventInfo.doubleParams = {{"ratio", 0.5f}};
    logger.eventInfo.intParams = {{"count", 3}};
    object.SetActive(true);

    engine::GameObject& screen = engine::GameObject::Create("Screen");
    screen.SetActive(false);
    AnalyticsLogger& screenLogger = screen.AddComponent<AnalyticsLogger>();
    screenLogger.createLogType = AnalyticsLogger::LogType::Screen;
    screenLogger.screenInfo.screenName = "Info";
    screen.SetActive(true);

    engine::GameObject& quiet = engine::GameObject::Create("Quiet");
    // The log type is left at its default, which sends nothing on creation; the name is there to
    // be noticed in the output if it did.
    quiet.AddComponent<AnalyticsLogger>().screenInfo.screenName = "Never";

    EXPECT_EQ(Sent(), (std::vector<std::string>{"sticker(count=3,ratio=d0.500000,pack='zoo')",
                                                "screen_view(screen_name='Info')"}));
}

TEST_F(AnalyticsTest, LinksAreLoggedAndOpened)
{
    // The returned manager is not needed, but it has to be ready, or the events of the links would
    // be dropped.
    Reported();
    engine::GameObject& object = engine::GameObject::Create("Links");
    object.AddComponent<OpenBrowser>().PlayBrowser("https://example.org/help");
    OpenBrowserSwitch& store = object.AddComponent<OpenBrowserSwitch>();
    // A different address for each platform shows which was picked; the fake device counts as
    // Android.
    store.url_iOS = "https://example.org/ios";
    store.url_Android = "https://example.org/android";
    store.url_Default = "https://example.org/other";
    store.PlayBrowser();
    EXPECT_EQ(device->openedUrls,
              (std::vector<std::string>{"https://example.org/help", "https://example.org/android"}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"screen_view(screen_name='open:https://example.org/help')",
                                                "screen_view(screen_name='open:https://example.org/android')"}));
}

TEST_F(AnalyticsTest, LanguageLinkFollowsTheCurrentLanguageAndIgnoresAnEmptyOne)
{
    Reported();
    OpenBrowserLang& link = engine::GameObject::Create("Link").AddComponent<OpenBrowserLang>();
    link.urlJP = "https://example.org/ja";
    link.urlEN = "https://example.org/en";
    link.urlCN = "https://example.org/zh";
    int language = 0;
    // Captures the variable by reference, so assigning to `language` in the loop changes what the
    // link sees at its next press.
    OpenBrowserLang::SetLanguageSource([&] { return language; });
    // Codes 1, 2 and 3 have their own address. The values 0 and 7 have none and fall back to the
    // English one.
    const std::pair<int, const char*> cases[] = {{1, "https://example.org/ja"},
                                                 {2, "https://example.org/en"},
                                                 {3, "https://example.org/zh"},
                                                 {0, "https://example.org/en"},
                                                 {7, "https://example.org/en"}};
    for (const auto& [lang, url] : cases)
    {
        language = lang;
        device->openedUrls.clear();
        link.PlayBrowser();
        EXPECT_EQ(device->openedUrls, std::vector<std::string>{url}) << lang;
    }
    language = 3;
    // Code 3 is known but its address is now empty. There is no fallback to English in this case,
    // although that address is still set: nothing is opened and nothing is logged.
    link.urlCN.clear();
    device->openedUrls.clear();
    // The presses in the loop have already logged events, so only the difference counts.
    const std::size_t sent = Sent().size();
    link.PlayBrowser();
    EXPECT_TRUE(device->openedUrls.empty());
    EXPECT_EQ(Sent().size(), sent);
}

TEST_F(AnalyticsTest, SecondPushHolderRemovesOnlyItsComponent)
{
    engine::GameObject& first = engine::GameObject::Create("Push");
    PushNotificationManager& kept = first.AddComponent<PushNotificationManager>();
    engine::GameObject& second = engine::GameObject::Create("Push2");
    second.AddComponent<PushNotificationManager>();
    // These follow the objects and not the components, which tells a removed component apart from
    // a destroyed object.
    engine::Ref<engine::GameObject> secondRef(second);
    engine::Ref<engine::GameObject> firstRef(first);
    app.Frame();
    EXPECT_TRUE(secondRef);
    EXPECT_EQ(second.GetComponent<PushNotificationManager>(), nullptr);
    EXPECT_EQ(PushNotificationManager::Instance(), &kept);
    // The scene change separates the two: the first object was moved out of reach of it, while the
    // second, now without its component, goes with the old scene.
    app.CreateScene("Next");
    app.Frame();
    EXPECT_TRUE(firstRef);
    EXPECT_FALSE(secondRef);
}
