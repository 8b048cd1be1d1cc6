/*
 * Runs the download classes against a local test server and checks the result, the file and the
 * number of reports. The fixture points a manager at the server and puts a fake device in place;
 * tests get a downloader from createS3 and start a transfer. Transfers end on another thread, and
 * their callbacks wait in the main thread queue until the test pumps it. Being offline or already
 * cancelled is the exception: the callback then runs inside the call.
 */
#include "core/cloud/AWSManager.h"
#include "core/cloud/EndPoint.h"
#include "core/cloud/S3.h"
#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/runtime/Application.h"
#include "tests/engine/net/StorageTestServer.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

using AWSHelper::AWSManager;
using AWSHelper::EndPoint;
using AWSHelper::S3;
using Result = AWSHelper::S3::DownloadAndSaveResult;

namespace
{

class AWSHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<engine::FakeDevice>();
        // The pointer is taken before ownership moves to the device services. It is valid until
        // TearDown installs nullptr there.
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
        manager = &engine::GameObject::Create("AWSManager").AddComponent<AWSManager>();
        manager->IdentityPoolId = StorageTestServer::POOL;
        // Both endpoints are set before a test calls createS3, since the downloader takes its
        // configuration from the manager.
        manager->identityEndpoint = server.Url() + "/";
        manager->storageEndpoint = server.Url();
    }
    void TearDown() override
    {
        engine::DeviceServices::Install(nullptr);
        // Empties the queue, so that work left by this test does not run in the middle of the next
        // one.
        engine::MainThreadQueue::Pump();
    }

    // Bounded: a broken download fails the test instead of hanging it.
    static bool PumpUntil(const std::vector<Result>& results)
    {
        // At most 2000 waits of 5 ms, about ten seconds. It stops at the first result, so a test
        // that expects more has to pump on by itself.
        for (int i = 0; i < 2000 && results.empty(); ++i)
        {
            // Queued callbacks run here, on the test's own thread, which is why the tests can fill
            // a plain vector without a lock.
            engine::MainThreadQueue::Pump();
            if (results.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !results.empty();
    }

    // Declared first, so it exists before the other members and is destroyed after them.
    engine::Application app;
    StorageTestServer server;
    TempFolder temp;
    engine::FakeDevice* device = nullptr;
    AWSManager* manager = nullptr;
};

} // namespace

TEST(EndPoint, RegionsSelectTheirSystemNames)
{
    EXPECT_EQ(EndPoint::NameOf(EndPoint::Region::APNortheast1), "ap-northeast-1");
    EXPECT_EQ(EndPoint::NameOf(EndPoint::Region::USEast1), "us-east-1");
    // The address is only required to contain the region's name; its remaining form is left open.
    EXPECT_NE(EndPoint::GetRegionEndpoint(EndPoint::Region::APNortheast1).find("ap-northeast-1"), std::string::npos);
    EXPECT_NE(EndPoint::GetRegionEndpoint(EndPoint::Region::USEast1).find("us-east-1"), std::string::npos);
}

TEST(S3, EveryDownloadStatusMapsToItsResult)
{
    const std::pair<engine::DownloadStatus, Result> cases[] = {
        {engine::DownloadStatus::Succeeded, Result::Success},
        {engine::DownloadStatus::Cancelled, Result::Cancelled},
        {engine::DownloadStatus::Offline, Result::FailureNoConnection},
        {engine::DownloadStatus::Failed, Result::FailureCanNotSave},
        {engine::DownloadStatus::TimedOut, Result::FaulureTimeout},
    };
    // The status name goes into the failure text, as the loop would otherwise not tell which pair
    // was wrong.
    for (const auto& [status, result] : cases)
        EXPECT_EQ(S3::ResultOf(status), result) << engine::DownloadStatusName(status);
}

TEST_F(AWSHelperTest, ManagerBuildsADownloaderOfItsRegionsAndBucket)
{
    // Two different regions on purpose: if identity and storage were swapped, both region checks
    // below would fail.
    manager->CognitoRegion = EndPoint::Region::USEast1;
    manager->S3Region = EndPoint::Region::APNortheast1;
    auto s3 = manager->createS3("bucket", 42);
    EXPECT_EQ(s3->timeOut, 42);
    EXPECT_EQ(s3->cognito.timeOut, 42);
    EXPECT_EQ(s3->cognito.identityPoolId, StorageTestServer::POOL);
    EXPECT_EQ(s3->Result, Result::None);
    const engine::ObjectStorageConfig& config = s3->Client().Config();
    EXPECT_EQ(config.region, "ap-northeast-1");
    EXPECT_EQ(config.identityRegion, "us-east-1");
    EXPECT_EQ(config.bucket, "bucket");
}

TEST_F(AWSHelperTest, BigObjectIsSavedWholeAndReportedOnce)
{
    const std::string path = temp / "big.bin";
    std::vector<Result> results;
    auto s3 = manager->createS3("bucket", 30);
    s3->DownloadAndSave("big.bin", path, [&](Result result) { results.push_back(result); });
    // Holds even if the transfer is very quick, because a report can arrive only through a pump
    // and none has run yet.
    EXPECT_TRUE(results.empty()) << "returns before the transfer ends";
    ASSERT_TRUE(PumpUntil(results));
    // One more pump gives a second report the chance to show up, which the comparison with a
    // single-entry list would then catch.
    engine::MainThreadQueue::Pump();
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_EQ(s3->Result, Result::Success);
    EXPECT_EQ(std::filesystem::file_size(path), StorageTestServer::BIG_SIZE);
}

TEST_F(AWSHelperTest, FailuresReportTheirResultAndLeaveNoFile)
{
    struct Case
    {
        const char* key;
        int timeOut;
        Result expected;
    };
    // The 30 second limits lie beyond the ten seconds PumpUntil waits, so those cases cannot pass
    // by timing out. The stalled one gets 1 second and ends well within the wait.
    const Case cases[] = {
        {"missing", 30, Result::FailureCanNotSave},
        {"forbidden", 30, Result::FailureCanNotSave},
        {"cut", 30, Result::FailureCanNotSave},
        {"stall", 1, Result::FaulureTimeout},
    };
    for (const Case& c : cases)
    {
        const std::string path = temp / c.key;
        std::vector<Result> results;
        // A new downloader for each case, so its Result starts at None and cannot be left over
        // from the case before.
        auto s3 = manager->createS3("bucket", c.timeOut);
        s3->DownloadAndSave(c.key, path, [&](Result result) { results.push_back(result); });
        ASSERT_TRUE(PumpUntil(results)) << c.key;
        EXPECT_EQ(results, std::vector<Result>{c.expected}) << c.key;
        EXPECT_EQ(s3->Result, c.expected) << c.key;
        // Matters most for the transfer that is cut off, where part of the content may already
        // have arrived.
        EXPECT_FALSE(std::filesystem::exists(path)) << c.key;
    }
}

TEST_F(AWSHelperTest, WithoutNetworkTheCallbackRunsBeforeReturning)
{
    device->reachability = engine::NetworkReachability::NotReachable;
    std::vector<Result> results;
    auto s3 = manager->createS3("bucket", 30);
    s3->DownloadAndSave("big.bin", temp / "big.bin", [&](Result result) { results.push_back(result); });
    // Checked without a pump: the report must have been made inside the call.
    EXPECT_EQ(results, std::vector<Result>{Result::FailureNoConnection});
    // The connection is tested before anything is sent, so even the identity request stays out.
    EXPECT_EQ(server.objectRequests.load(), 0);
    EXPECT_EQ(server.identityRequests.load(), 0);
}

TEST_F(AWSHelperTest, CancelStopsARunningDownloadAndLaterOnes)
{
    const std::string path = temp / "stall";
    std::vector<Result> results;
    auto s3 = manager->createS3("bucket", 30);
    s3->DownloadAndSave("stall", path, [&](Result result) { results.push_back(result); });
    // Waits up to two seconds for the request to reach the server, so that Cancel meets a running
    // transfer and not one that has yet to begin.
    for (int i = 0; i < 400 && server.objectRequests.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    s3->Cancel();
    ASSERT_TRUE(PumpUntil(results));
    EXPECT_EQ(results, std::vector<Result>{Result::Cancelled});
    EXPECT_FALSE(std::filesystem::exists(path));
    // The second callback writes to the same vector, so the first result has to go before the next
    // comparison.
    results.clear();
    s3->DownloadAndSave("big.bin", temp / "big.bin", [&](Result result) { results.push_back(result); });
    // Cancelling is lasting: a key that downloads well elsewhere is refused by this downloader,
    // and the report comes at once, with no pump.
    EXPECT_EQ(results, std::vector<Result>{Result::Cancelled});
}

TEST_F(AWSHelperTest, CallbackMayStartTheNextDownload)
{
    std::vector<Result> results;
    auto s3 = manager->createS3("bucket", 30);
    // The callback uses the downloader and the vector by reference. Both live until the loop below
    // has seen the second result or given up.
    s3->DownloadAndSave("missing", temp / "missing",
                        [&](Result first)
                        {
                            results.push_back(first);
                            s3->DownloadAndSave("big.bin", temp / "big.bin",
                                                [&](Result second) { results.push_back(second); });
                        });
    // A loop of its own, since PumpUntil would return after the first result and leave the second
    // download running.
    for (int i = 0; i < 2000 && results.size() < 2; ++i)
    {
        engine::MainThreadQueue::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(results, (std::vector<Result>{Result::FailureCanNotSave, Result::Success}));
}

TEST_F(AWSHelperTest, SecondManagerRemovesItselfAndTheFirstIsKept)
{
    AWSManager& second = engine::GameObject::Create("second").AddComponent<AWSManager>();
    // Taken before the frame, because the component it is reached through is gone afterwards while
    // the object stays.
    engine::GameObject& secondObject = second.GetGameObject();
    app.Frame();
    EXPECT_EQ(AWSManager::Instance(), manager);
    EXPECT_EQ(secondObject.GetComponent<AWSManager>(), nullptr);
    // The manager in use lives in the kept scene. The duplicate's object must not be moved there,
    // or it would stay for good.
    EXPECT_EQ(manager->GetGameObject().GetScene(), &app.KeptScene()) << "the kept one survives scene loads";
    EXPECT_NE(secondObject.GetScene(), &app.KeptScene());
}

TEST_F(AWSHelperTest, AuthoredTemplateCarriesTheConfiguration)
{
    std::string error;
    // The handle has to stay in scope for the whole test, as the component pointer below leads
    // into the loaded object.
    const auto object = engine::LoadAsset<engine::GameObject>("Templates/AWS/AWSManager", error);
    ASSERT_TRUE(object) << error;
    const AWSManager* authored = object->GetComponent<AWSManager>();
    ASSERT_NE(authored, nullptr);
    EXPECT_FALSE(authored->IdentityPoolId.empty());
    EXPECT_EQ(authored->S3Region, EndPoint::Region::APNortheast1);
    EXPECT_TRUE(authored->storageEndpoint.empty()) << "the shipped configuration uses the public endpoints";
}
