#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

// An identity pool and a bucket on 127.0.0.1 that can serve, stall, cut a transfer short and refuse. Object
// requests without the signing headers of the temporary credentials are answered 403.
class StorageTestServer
{
public:
    static constexpr const char* POOL = "ap-northeast-1:pool-under-test";
    static constexpr const char* IDENTITY = "ap-northeast-1:identity-1";
    static constexpr const char* ACCESS_KEY = "AKIDTESTACCESS";
    static constexpr const char* SECRET = "test-secret-key";
    static constexpr const char* TOKEN = "test-session-token";
    static constexpr std::size_t BIG_SIZE = 5 * 1000 * 1000;

    StorageTestServer()
    {
        _server.Post("/", [this](const httplib::Request& request, httplib::Response& response)
                     { Identity(request, response); });
        _server.Get(R"(/bucket/(.+))",
                    [this](const httplib::Request& request, httplib::Response& response)
                    {
                        ++objectRequests;
                        Object(request, response);
                    });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() is lost on a server that has not started its loop yet.
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~StorageTestServer()
    {
        _stopping = true;
        _server.stop();
        _thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    static char BigByte(std::size_t i) { return static_cast<char>((i * 7 + i / 1000) & 0xff); }

    // More objects for a test to serve, by key; a stalled key answers like "stall".
    void Serve(const std::string& key, std::string bytes)
    {
        const std::lock_guard lock(_mutex);
        _objects[key] = std::move(bytes);
    }
    void Stall(const std::string& key)
    {
        const std::lock_guard lock(_mutex);
        _stalled.insert(key);
    }

    std::atomic<int> objectRequests{0};
    std::atomic<int> identityRequests{0};
    std::string lastAuthorization;

private:
    void Identity(const httplib::Request& request, httplib::Response& response)
    {
        ++identityRequests;
        const std::string target = request.get_header_value("X-Amz-Target");
        if (target == "AWSCognitoIdentityService.GetId" &&
            request.body == std::string(R"({"IdentityPoolId":")") + POOL + "\"}")
            response.set_content(std::string(R"({"IdentityId":")") + IDENTITY + "\"}", "application/x-amz-json-1.1");
        else if (target == "AWSCognitoIdentityService.GetCredentialsForIdentity" &&
                 request.body == std::string(R"({"IdentityId":")") + IDENTITY + "\"}")
            response.set_content(std::string(R"({"IdentityId":")") + IDENTITY + R"(","Credentials":{"AccessKeyId":")" +
                                     ACCESS_KEY + R"(","SecretKey":")" + SECRET + R"(","SessionToken":")" + TOKEN +
                                     R"(","Expiration":1.7E9}})",
                                 "application/x-amz-json-1.1");
        else
        {
            response.status = 400;
            response.set_content(R"({"__type":"ResourceNotFoundException"})", "application/x-amz-json-1.1");
        }
    }

    bool Signed(const httplib::Request& request)
    {
        const std::string authorization = request.get_header_value("Authorization");
        lastAuthorization = authorization;
        const std::string credential = std::string("AWS4-HMAC-SHA256 Credential=") + ACCESS_KEY + "/";
        return authorization.rfind(credential, 0) == 0 &&
               authorization.find("/ap-northeast-1/s3/aws4_request") != std::string::npos &&
               authorization.find("x-amz-content-sha256") != std::string::npos &&
               authorization.find("x-amz-security-token") != std::string::npos &&
               authorization.find("Signature=") != std::string::npos &&
               request.get_header_value("x-amz-security-token") == TOKEN &&
               request.get_header_value("x-amz-content-sha256").size() == 64 && request.has_header("x-amz-date");
    }

    std::optional<std::string> Served(const std::string& key)
    {
        const std::lock_guard lock(_mutex);
        const auto it = _objects.find(key);
        return it == _objects.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Stalled(const std::string& key)
    {
        const std::lock_guard lock(_mutex);
        return key == "stall" || _stalled.count(key) > 0;
    }

    void Object(const httplib::Request& request, httplib::Response& response)
    {
        const std::string key = request.matches[1];
        if (!Signed(request) || key == "forbidden")
        {
            response.status = 403;
            response.set_content("<Error><Code>AccessDenied</Code></Error>", "application/xml");
        }
        else if (const std::optional<std::string> served = Served(key))
            response.set_content(*served, "application/octet-stream");
        else if (key == "big.bin")
        {
            std::string body(BIG_SIZE, '\0');
            for (std::size_t i = 0; i < body.size(); ++i)
                body[i] = BigByte(i);
            response.set_content(body, "application/octet-stream");
        }
        else if (Stalled(key))
            response.set_content_provider(10000, "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink)
                                          {
                                              if (offset == 0)
                                                  return sink.write(std::string(1000, 's').data(), 1000);
                                              // Bounded: the client gives up (or the server stops) long before this
                                              // ends.
                                              for (int i = 0; i < 1000 && !_stopping && sink.is_writable(); ++i)
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                              return false;
                                          });
        else if (key == "cut")
            response.set_content_provider(100000, "application/octet-stream",
                                          [](std::size_t offset, std::size_t, httplib::DataSink& sink)
                                          {
                                              if (offset != 0)
                                                  return false; // closes the connection half way
                                              return sink.write(std::string(50000, 'c').data(), 50000);
                                          });
        else
        {
            response.status = 404;
            response.set_content("<Error><Code>NoSuchKey</Code></Error>", "application/xml");
        }
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    std::mutex _mutex;
    std::map<std::string, std::string> _objects;
    std::set<std::string> _stalled;
};
