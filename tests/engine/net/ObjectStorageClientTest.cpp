/*
 * Runs the storage client against a local HTTP server and checks the status, HTTP code, error
 * text, request counts and files on disk for downloads that succeed, fail, stall, are refused or
 * are stopped. The fixture gives a test its own fake device, server and temp folder, and Client()
 * points both endpoints at that server. A test starts a download, then pumps the main thread
 * queue, directly or through application frames, until IsDone() holds, and reads the outcome after
 * that. Server switches such as a wrong secret or an endless answer are set before the download
 * starts.
 */
#include "engine/net/ObjectStorageClient.h"

#include "engine/platform/FakeDevice.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/runtime/Application.h"
#include "tests/engine/net/StorageTestServer.h"
#include "tests/engine/platform/FileContents.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine;

namespace
{

// A new fixture object is built for each test, so the server's counters, its added objects and the
// folder start empty. TearDown runs before the members are destroyed, so the server is still up
// during its last pump.
class ObjectStorageTest : public ::testing::Test
{
protected:
    // Replacing the device before each test keeps a changed reachability from carrying over into
    // the next one.
    void SetUp() override { DeviceServices::Install(std::make_unique<FakeDevice>()); }
    void TearDown() override
    {
        DeviceServices::Install(nullptr);
        // Work that the test left queued is run here and not by the first pump of the next test.
        MainThreadQueue::Pump();
    }

    // Tests call Download on the returned temporary, which is gone at the end of that statement
    // while the transfer goes on. A download therefore has to work without the client that started
    // it.
    ObjectStorageClient Client() const
    {
        ObjectStorageConfig config;
        // Has to match the /bucket/ route of the test server, or every object request would miss
        // its handler.
        config.bucket = "bucket";
        config.identityPoolId = StorageTestServer::POOL;
        config.storageEndpoint = server.Url();
        config.identityEndpoint = server.Url() + "/";
        return ObjectStorageClient(config);
    }

    // Bounded: a broken client fails the test instead of hanging it.
    static bool PumpUntilDone(const ObjectDownload& download)
    {
        // 2000 rounds of 5 ms wait at least 10 s, which leaves ample room for the 1 s time-out of
        // the stall case.
        for (int i = 0; i < 2000 && !download.IsDone(); ++i)
        {
            MainThreadQueue::Pump();
            // Asks again after the pump, since the pump may just have finished the download and a
            // sleep would be wasted.
            if (!download.IsDone())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return download.IsDone();
    }

    // Looks at the target and at its .part neighbour, so an unfinished temporary file fails a test
    // as much as a wrongly finished one.
    bool NothingLeftAt(const std::string& path) const
    {
        return !std::filesystem::exists(path) && !std::filesystem::exists(path + ".part");
    }

    StorageTestServer server;
    TempFolder temp;
};

} // namespace

TEST_F(ObjectStorageTest, FiveMegabyteObjectArrivesWholeOnTheMainThread)
{
    Application app;
    MainThreadPump pump;
    app.AddSystem(pump);
    const std::string path = temp / "bundles/big.bin";
    // Both variables are declared before download and so outlive it, which the callback needs
    // because it writes to them by reference.
    int completions = 0;
    std::thread::id completedOn;
    auto download = Client().Download("big.bin", path, 30.0,
                                      [&](const ObjectDownload& d)
                                      {
                                          ++completions;
                                          completedOn = std::this_thread::get_id();
                                          EXPECT_EQ(d.Status(), DownloadStatus::Succeeded);
                                      });
    // Frames take the place of direct pumps here, to show that the registered pump system alone is
    // enough to deliver the completion.
    for (int i = 0; i < 3000 && !download->IsDone(); ++i)
    {
        app.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(download->IsDone());
    EXPECT_EQ(download->Status(), DownloadStatus::Succeeded) << download->Error() << " " << server.lastAuthorization;
    EXPECT_EQ(completions, 1);
    // The frames ran on this thread, so a callback made from a transfer thread would show another
    // id.
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    // One request for GetId and one for GetCredentialsForIdentity; a repeat of either would make
    // it three.
    EXPECT_EQ(server.identityRequests, 2);

    const std::string bytes = FileContents(path);
    ASSERT_EQ(bytes.size(), StorageTestServer::BIG_SIZE);
    // ASSERT ends the test at the first wrong byte, where EXPECT could report up to five million
    // of them.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], StorageTestServer::BigByte(i)) << "byte " << i;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    // pump was declared after app and is destroyed before it, so it is taken out while both still
    // exist.
    app.RemoveSystem(pump);
}

TEST_F(ObjectStorageTest, FailuresLeaveNoFileAndKeepAnOlderCopy)
{
    // http is the code the server sent before things went wrong. The cut and stall cases answer
    // 200 and fail in the body, so a 200 alone must not count as success.
    const struct
    {
        const char* key;
        double timeout;
        DownloadStatus status;
        long http;
    } cases[] = {
        {"missing.bin", 10.0, DownloadStatus::Failed, 404},
        {"forbidden", 10.0, DownloadStatus::Failed, 403},
        {"cut", 10.0, DownloadStatus::Failed, 200},
        {"stall", 1.0, DownloadStatus::TimedOut, 200},
    };
    for (const auto& c : cases)
    {
        const std::string path = temp / c.key;
        auto download = Client().Download(c.key, path, c.timeout);
        ASSERT_TRUE(PumpUntilDone(*download)) << c.key;
        EXPECT_EQ(download->Status(), c.status) << c.key << ": " << download->Error();
        EXPECT_EQ(download->HttpStatus(), c.http) << c.key;
        EXPECT_FALSE(download->Error().empty());
        EXPECT_TRUE(NothingLeftAt(path)) << c.key;
    }

    const std::string kept = temp / "old.bin";
    // The unnamed stream closes at the end of this statement, so the old copy is fully written
    // before the download starts.
    std::ofstream(kept) << "older complete copy";
    auto download = Client().Download("missing.bin", kept, 10.0);
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(FileContents(kept), "older complete copy");
    // The target is meant to exist here, so NothingLeftAt does not fit and just the .part file is
    // checked.
    EXPECT_FALSE(std::filesystem::exists(kept + ".part"));
}

TEST_F(ObjectStorageTest, CancelStopsTheTransferAndLeavesNoFile)
{
    const std::string path = temp / "stall";
    auto download = Client().Download("stall", path, 20.0);
    // Waits without pumping, so the byte count has to rise while the main thread queue stands
    // still. The stalled object sends 1000 bytes and then nothing, which puts the cancel in the
    // middle of a body.
    for (int i = 0; i < 2000 && download->BytesReceived() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(download->BytesReceived(), 0);
    download->Cancel();
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(download->Status(), DownloadStatus::Cancelled);
    EXPECT_TRUE(NothingLeftAt(path));
}

TEST_F(ObjectStorageTest, OfflineIsReportedAtOnceWithoutTheNetwork)
{
    // The cast relies on SetUp having installed a FakeDevice.
    static_cast<FakeDevice&>(DeviceServices::Current()).reachability = NetworkReachability::NotReachable;
    int completions = 0;
    auto download = Client().Download("big.bin", temp / "big.bin", 10.0, [&](const ObjectDownload&) { ++completions; });
    // Nothing has been pumped yet: the final status and the one callback must both be in place
    // when Download returns.
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(download->Status(), DownloadStatus::Offline);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(server.identityRequests + server.objectRequests, 0);
    EXPECT_TRUE(NothingLeftAt(temp / "big.bin"));
}

TEST_F(ObjectStorageTest, UnknownIdentityPoolFailsBeforeAnyObjectRequest)
{
    ObjectStorageConfig config = Client().Config();
    config.identityPoolId = "ap-northeast-1:someone-else";
    auto download = ObjectStorageClient(config).Download("big.bin", temp / "big.bin", 10.0);
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(download->Status(), DownloadStatus::Failed);
    // The server answers 400 to a pool it does not know, so the first of the two identity calls is
    // the one the error has to name.
    EXPECT_NE(download->Error().find("GetId"), std::string::npos) << download->Error();
    EXPECT_EQ(server.objectRequests, 0);
    EXPECT_TRUE(NothingLeftAt(temp / "big.bin"));
}

TEST_F(ObjectStorageTest, DroppingADownloadCancelsIt)
{
    const std::string path = temp / "stall";
    {
        auto download = Client().Download("stall", path, 20.0);
        for (int i = 0; i < 2000 && download->BytesReceived() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One pump and no waiting loop: once the handle has gone out of scope, this is all the time
    // the cleanup gets.
    MainThreadQueue::Pump();
    EXPECT_TRUE(NothingLeftAt(path));
}

TEST_F(ObjectStorageTest, AWrongSignatureIsRefusedAndTheStoresCodeReachesTheError)
{
    // The pool hands out this secret while the server still checks against SECRET, so the client
    // signs with a key that cannot match.
    server.answeredSecret = "not-the-pools-secret";
    auto download = Client().Download("big.bin", temp / "big.bin", 10.0);
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(download->Status(), DownloadStatus::Failed);
    EXPECT_EQ(download->HttpStatus(), 403);
    EXPECT_NE(download->Error().find("SignatureDoesNotMatch"), std::string::npos) << download->Error();
    EXPECT_TRUE(NothingLeftAt(temp / "big.bin"));

    // The right secret is back before the second client starts. The server checks the signature
    // ahead of the key, so only a rightly signed request gets as far as NoSuchKey.
    auto missing = [this]
    {
        server.answeredSecret = StorageTestServer::SECRET;
        return Client().Download("missing.bin", temp / "missing.bin", 10.0);
    }();
    ASSERT_TRUE(PumpUntilDone(*missing));
    EXPECT_NE(missing->Error().find("NoSuchKey"), std::string::npos) << missing->Error();
}

TEST_F(ObjectStorageTest, KeysAreSentExactlyAsGiven)
{
    // Each key breaks if it is tidied or badly escaped. In "per%cent" the characters %ce would be
    // read as one escaped byte unless the percent sign is itself encoded.
    const std::string keys[] = {"dots/../c.bin", "./here.bin", "per%cent 100%.bin", "a//b.bin"};
    // A decoy: a client that folds "dots/../c.bin" into "c.bin" gets these bytes and not a plain
    // 404.
    server.Serve("c.bin", "the wrong object");
    for (const std::string& key : keys)
    {
        SCOPED_TRACE(key);
        server.Serve(key, "bytes of " + key);
        // The same target serves every key, so each download after the first must also replace an
        // existing file.
        const std::string path = temp / "fetched";
        auto download = Client().Download(key, path, 10.0);
        ASSERT_TRUE(PumpUntilDone(*download));
        ASSERT_EQ(download->Status(), DownloadStatus::Succeeded) << download->Error();
        EXPECT_EQ(FileContents(path), "bytes of " + key);
    }
}

TEST_F(ObjectStorageTest, PlainHttpToAnotherMachineIsRefusedBeforeAnyRequest)
{
    // A null endpoint keeps the one of the local server, so each case changes a single address.
    struct Case
    {
        const char* storage;
        const char* identity;
    };
    const Case cases[] = {
        {"http://s3.example.org", nullptr},
        {nullptr, "http://identity.example.org/"},
        {"http://127.0.0.1.example.org:9", nullptr},
        {"ftp://127.0.0.1", nullptr},
    };
    for (const Case& c : cases)
    {
        ObjectStorageConfig config = Client().Config();
        if (c.storage)
            config.storageEndpoint = c.storage;
        if (c.identity)
            config.identityEndpoint = c.identity;
        SCOPED_TRACE(c.storage ? c.storage : c.identity);
        auto download = ObjectStorageClient(config).Download("big.bin", temp / "big.bin", 10.0);
        ASSERT_TRUE(PumpUntilDone(*download));
        EXPECT_EQ(download->Status(), DownloadStatus::Failed);
        EXPECT_NE(download->Error().find("only https"), std::string::npos) << download->Error();
    }
    // In each case one endpoint still points at the server, so a request sent there before the
    // refusal would have been counted.
    EXPECT_EQ(server.identityRequests + server.objectRequests, 0);
}

TEST_F(ObjectStorageTest, AnObjectPastItsCeilingStopsThereAndLeavesNoFile)
{
    const struct
    {
        const char* key;
        std::int64_t maxBytes;
    } cases[] = {
        {"endless", 1 << 20},                            // no length announced: stops once the bytes pass it
        {"endless", 0},                                  // no ceiling given: the default one holds
        {"big.bin", StorageTestServer::BIG_SIZE - 1000}, // announced too long: refused before the body
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.maxBytes));
        // The ceiling that the error must quote: the given one, or the default when 0 was passed.
        const std::int64_t ceiling = c.maxBytes > 0 ? c.maxBytes : ObjectStorageClient::DEFAULT_MAX_OBJECT_BYTES;
        // The server adds up over all requests, so the sum is cleared for the bound checked below.
        server.endlessSent = 0;
        const std::string path = temp / c.key;
        auto download = Client().Download(c.key, path, 60.0, {}, c.maxBytes);
        ASSERT_TRUE(PumpUntilDone(*download));
        EXPECT_EQ(download->Status(), DownloadStatus::Failed);
        EXPECT_NE(download->Error().find("is larger than " + std::to_string(ceiling)), std::string::npos)
            << download->Error();
        EXPECT_LE(download->BytesReceived(), ceiling);
        if (std::string(c.key) == "big.bin")
        {
            // The announced 5,000,000 bytes exceed the ceiling of 4,999,000, so none of the body
            // may be taken.
            EXPECT_EQ(download->BytesReceived(), 0);
        }
        // The server counts what it could write, which includes bytes in socket buffers that the
        // client never read; 16 MiB of slack allows for that.
        EXPECT_LT(server.endlessSent.load(), static_cast<std::size_t>(ceiling) + (16u << 20));
        EXPECT_TRUE(NothingLeftAt(path));
    }

    // Exactly the stated size is whole.
    auto download = Client().Download("big.bin", temp / "big.bin", 30.0, {}, StorageTestServer::BIG_SIZE);
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(download->Status(), DownloadStatus::Succeeded) << download->Error();
    EXPECT_EQ(FileContents(temp / "big.bin").size(), StorageTestServer::BIG_SIZE);
}

TEST_F(ObjectStorageTest, AnEndlessIdentityAnswerIsRefusedAtItsCeiling)
{
    server.endlessIdentity = true;
    auto download = Client().Download("big.bin", temp / "big.bin", 60.0);
    ASSERT_TRUE(PumpUntilDone(*download));
    EXPECT_EQ(download->Status(), DownloadStatus::Failed) << "failed at the ceiling, long before the time-out";
    EXPECT_NE(download->Error().find("GetId answered more than " +
                                     std::to_string(ObjectStorageClient::MAX_IDENTITY_ANSWER_BYTES) + " bytes"),
              std::string::npos)
        << download->Error();
    EXPECT_LT(server.endlessSent.load(), 16u << 20);
    // Without an identity there are no credentials to sign with, so the object must not be asked
    // for.
    EXPECT_EQ(server.objectRequests, 0);
    EXPECT_TRUE(NothingLeftAt(temp / "big.bin"));
}
