/*
 * Checks that posted work runs on the thread that pumps, in posting order. A MainThreadPump added
 * to an Application pumps during Frame(); Pump() does it directly. The queue is static and its
 * tasks refer to locals of the test, so each test must empty it before returning.
 */
#include "engine/platform/MainThreadQueue.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;

TEST(MainThreadQueue, WorkFromOtherThreadsRunsOnTheFrameInPostingOrder)
{
    Application app;
    MainThreadPump pump;
    app.AddSystem(pump);
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker(
        [&]
        {
            for (int i = 0; i < 3; ++i)
                MainThreadQueue::Post(
                    [&, i]
                    {
                        order.push_back(i);
                        threads.push_back(std::this_thread::get_id());
                    });
        });
    // After the join all three posts are complete, so the empty order below shows that posting
    // alone runs nothing.
    worker.join();
    EXPECT_TRUE(order.empty());
    app.Frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const auto& id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    // Being declared after app, pump is destroyed first, so it is removed while it still exists.
    app.RemoveSystem(pump);
}

TEST(MainThreadQueue, WorkPostedWhileRunningWaitsForTheNextPumpAndAFailureIsLogged)
{
    CaptureLog log;
    std::vector<std::string> ran;
    MainThreadQueue::Post(
        [&]
        {
            ran.push_back("first");
            MainThreadQueue::Post([&] { ran.push_back("later"); });
        });
    MainThreadQueue::Post([] { throw std::runtime_error("broken task"); });
    MainThreadQueue::Post([&] { ran.push_back("after the failure"); });
    MainThreadQueue::Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken task"));
    // The one left is "later": a pump runs the work queued before it started, and the task that
    // threw is not kept for another try.
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);
    MainThreadQueue::Pump();
    EXPECT_EQ(ran.back(), "later");
}
