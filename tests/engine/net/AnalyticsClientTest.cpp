/*
 * Checks that analytics events reach the sink in order and with typed parameters, that nothing is
 * collected while collection is off, and that callbacks run on the client's own thread. The first
 * four tests hand the client a sink that keeps events in memory, so they can look at what arrived.
 * The last one uses the default sink and compares the file it writes. Results that callbacks leave
 * in local variables are read only after a Flush.
 */
#include "engine/net/AnalyticsClient.h"

#include "engine/net/FileAnalyticsSink.h"
#include "engine/net/RecordingAnalyticsSink.h"
#include "engine/platform/AppPaths.h"
#include "tests/engine/platform/FileContents.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>
#include <vector>

using namespace engine;

namespace
{

// The client owns the sink, and the raw pointer only looks into it, so it is valid no longer than
// the client is.
struct Recorded
{
    std::unique_ptr<AnalyticsClient> client;
    RecordingAnalyticsSink* sink = nullptr;
};

Recorded MakeClient(AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available)
{
    auto sink = std::make_unique<RecordingAnalyticsSink>();
    Recorded recorded;
    // The address has to be taken before the move, which leaves the local pointer null.
    recorded.sink = sink.get();
    // The status is captured by value because the client calls this check after MakeClient has
    // returned.
    recorded.client = std::make_unique<AnalyticsClient>(std::move(sink), [status] { return status; });
    return recorded;
}

} // namespace

TEST(AnalyticsClient, EventsArriveInOrderWithTheirParameters)
{
    auto [client, sink] = MakeClient();
    client->SetCollectionEnabled(true);
    client->LogEvent("checkout_progress", {{"checkout_step", std::int64_t{1004}}, {"checkout_option", "Piano"}});
    client->LogEvent("mixed", {{"s", "text"}, {"d", 0.25}, {"i", std::int64_t{-3}}});
    client->LogEvent("bare");
    client->LogScreenView("Top");
    client->LogSelectContent("Pay", "Piano");

    const auto events = sink->Events();
    // The loop below indexes the table by event number, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(events.size(), 5u);
    // Gives each event's expected name and number of parameters in the order logged. The last two
    // rows show that the screen and content helpers produce ordinary events with 1 and 2
    // parameters.
    const std::pair<const char*, std::size_t> shapes[] = {
        {"checkout_progress", 2}, {"mixed", 3}, {"bare", 0}, {"screen_view", 1}, {"select_content", 2}};
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i].name, shapes[i].first);
        EXPECT_EQ(events[i].parameters.size(), shapes[i].second) << shapes[i].first;
    }
    // std::get throws if the variant holds another type, so these lines check the type that
    // arrived as well as the value.
    EXPECT_EQ(std::get<std::int64_t>(events[0].parameters[0].value), 1004);
    EXPECT_EQ(events[1].parameters[0].name, "s");
    EXPECT_EQ(std::get<std::string>(events[1].parameters[0].value), "text");
    EXPECT_DOUBLE_EQ(std::get<double>(events[1].parameters[1].value), 0.25);
    EXPECT_EQ(std::get<std::int64_t>(events[1].parameters[2].value), -3);
    EXPECT_EQ(events[3].parameters[0].name, AnalyticsClient::PARAMETER_SCREEN_NAME);
    EXPECT_EQ(std::get<std::string>(events[3].parameters[0].value), "Top");
    EXPECT_EQ(events[4].parameters[0].name, AnalyticsClient::PARAMETER_CONTENT_TYPE);
    EXPECT_EQ(events[4].parameters[1].name, AnalyticsClient::PARAMETER_ITEM_ID);
    EXPECT_EQ(std::get<std::string>(events[4].parameters[1].value), "Piano");
}

// Events logged while collection is off are dropped, not saved up: switching it on does not bring
// "Splash" back, and only "Top" arrives.
TEST(AnalyticsClient, NothingIsCollectedUntilSwitchedOn)
{
    auto [client, sink] = MakeClient();
    client->LogScreenView("Splash");
    client->SetCollectionEnabled(true);
    client->LogScreenView("Top");
    client->SetCollectionEnabled(false);
    client->LogScreenView("Select");
    const auto events = sink->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "Top");
}

TEST(AnalyticsClient, DependencyCheckReportsOnTheClientThread)
{
    const std::pair<AnalyticsDependencyStatus, bool> cases[] = {
        {AnalyticsDependencyStatus::Available, true},
        {AnalyticsDependencyStatus::UnavailableMissing, false},
        {AnalyticsDependencyStatus::UnavailableOther, false},
    };
    for (const auto& [status, initialised] : cases)
    {
        auto [client, sink] = MakeClient(status);
        std::optional<AnalyticsDependencyStatus> reported;
        std::thread::id reportedOn;
        // The callback writes to locals of this test from another thread. The Flush that follows
        // has to finish before they are read.
        client->CheckDependencies(
            [&](AnalyticsDependencyStatus s)
            {
                reported = s;
                reportedOn = std::this_thread::get_id();
            });
        client->Flush();
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, status) << AnalyticsDependencyStatusName(status);
        EXPECT_NE(reportedOn, std::this_thread::get_id());
        // Only Available leaves the client initialised; both unavailable results report their
        // status and leave it uninitialised.
        EXPECT_EQ(client->IsInitialized(), initialised) << AnalyticsDependencyStatusName(status);
    }
}

TEST(AnalyticsClient, PushTokenAndMessagesReachTheirHandlersOnTheClientThread)
{
    auto [client, sink] = MakeClient();
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    client->SetTokenHandler(
        [&](const std::string& token)
        {
            seen.push_back("token " + token);
            threads.push_back(std::this_thread::get_id());
        });
    client->SetMessageHandler(
        [&](const PushMessage& message)
        {
            // The key must be present, since at() throws when it is missing; the message below
            // supplies "k" with the value "v".
            seen.push_back("message from " + message.from + " " + message.data.at("k"));
            threads.push_back(std::this_thread::get_id());
        });
    client->DeliverToken("abc");
    client->DeliverMessage({"sender-1", "m1", "Title", "Body", {{"k", "v"}}});
    client->Flush();
    // The two handlers share one list, so this also checks that the token is handled before the
    // message delivered after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"token abc", "message from sender-1 v"}));
    for (const auto& id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(AnalyticsClient, DefaultSinkAppendsJsonLinesInTheDataFolder)
{
    TempFolder temp;
    AppPaths::OverrideDataDir(temp.Path());
    const std::string path = temp / "analytics.jsonl";
    // The temporary stream closes at the end of this statement, so the unfinished line is on disk
    // before the client opens the file.
    std::ofstream(path) << R"({"event":"cut sho)"; // a line a crash cut short
    {
        // The folder override has to be in place by now, since the default sink writes to the data
        // folder. The inner scope destroys the client before the file is read, so its events have
        // been written by then.
        AnalyticsClient client;
        client.SetCollectionEnabled(true);
        client.LogEvent("checkout_progress", {{"checkout_step", std::int64_t{1000}}, {"w", 1.5}});
        client.LogScreenView("Top \"quoted\"");
    }
    AppPaths::OverrideDataDir("");
    // The cut line is closed with a newline before the first new event, so only that line is
    // unreadable as JSON. Parameters are written as [name, value] pairs in an array, which keeps
    // their order, and quotes inside strings are escaped.
    EXPECT_EQ(FileContents(path), "{\"event\":\"cut sho\n"
                                  R"({"event":"checkout_progress","params":[["checkout_step",1000],["w",1.5]]})"
                                  "\n"
                                  R"({"event":"screen_view","params":[["screen_name","Top \"quoted\""]]})"
                                  "\n");
}
