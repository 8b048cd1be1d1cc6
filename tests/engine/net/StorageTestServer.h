/*
 * Runs an HTTP server on a loopback port in a thread of its own, from constructor to destructor.
 * POST / plays the identity pool, which gives an id and then credentials; GET /bucket/key rebuilds
 * the signature from the request and SECRET, and then picks a body by key. Handlers run beside the
 * test's thread, so counters and switches are atomic and the added objects and stalled keys sit
 * behind _mutex. The two public strings have no lock and belong to the time between requests.
 */
#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

// An identity pool and a bucket on 127.0.0.1 that can serve, stall, cut a transfer short and refuse. Every object
// request's Signature Version 4 signature is checked against the temporary credentials, by this file's own
// implementation of the published algorithm; a wrong one is answered 403 as a real store answers it.
class StorageTestServer
{
public:
    // The region in front is the same one that SignatureProblem demands in the signing scope.
    static constexpr const char* POOL = "ap-northeast-1:pool-under-test";
    static constexpr const char* IDENTITY = "ap-northeast-1:identity-1";
    static constexpr const char* ACCESS_KEY = "AKIDTESTACCESS";
    static constexpr const char* SECRET = "test-secret-key";
    static constexpr const char* TOKEN = "test-session-token";
    static constexpr std::size_t BIG_SIZE = 5 * 1000 * 1000;

    // Returns when the server loop runs, or after about 5 s of waiting for it, so a test can send
    // requests right away.
    StorageTestServer()
    {
        _server.Post("/", [this](const httplib::Request& request, httplib::Response& response)
                     { Identity(request, response); });
        // The key is everything after /bucket/, slashes included, so "a//b.bin" arrives whole. An
        // empty key does not match the route.
        _server.Get(R"(/bucket/(.+))",
                    [this](const httplib::Request& request, httplib::Response& response)
                    {
                        // Counted ahead of the signature check, so refused requests are included.
                        ++objectRequests;
                        Object(request, response);
                    });
        // Binding happens here and not in the thread, so that the port is known to Url() before
        // anything listens.
        _port = _server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop() is called, hence the thread.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() is lost on a server that has not started its loop yet.
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~StorageTestServer()
    {
        // Set first, so that a body provider still waiting or sending gives up; join() would
        // otherwise be held up by it.
        _stopping = true;
        _server.stop();
        _thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // The product alone repeats every 256 bytes; adding i / 1000 shifts the pattern. Bytes 0, 256
    // and 512 are 0, but byte 1024 is (7168 + 1) & 0xff = 1, so a lost or doubled 1024-byte block
    // shows.
    static char BigByte(std::size_t i) { return static_cast<char>((i * 7 + i / 1000) & 0xff); }

    // More objects for a test to serve, by key; a stalled key answers like "stall".
    void Serve(const std::string& key, std::string bytes)
    {
        const std::lock_guard lock(_mutex);
        _objects[key] = std::move(bytes);
    }
    // A key that is also served is answered with its bytes, because Object looks there first.
    void Stall(const std::string& key)
    {
        const std::lock_guard lock(_mutex);
        _stalled.insert(key);
    }

    std::atomic<int> objectRequests{0};
    std::atomic<int> identityRequests{0};
    // Written by a handler without a lock, so read it when no request is under way. It keeps the
    // last header checked, also when that request was refused.
    std::string lastAuthorization;
    // The secret the identity pool hands out; another than SECRET makes every signature wrong.
    std::string answeredSecret = SECRET;
    // The identity pool's answers never end.
    std::atomic<bool> endlessIdentity{false};
    // Bytes the endless body has sent, over every request.
    std::atomic<std::size_t> endlessSent{0};

    // A body without a length that goes on until the client hangs up or the server stops.
    void SendEndless(httplib::Response& response, const char* type)
    {
        // Chunked transfer announces no length, so a client can notice an oversized body only by
        // counting what arrives.
        response.set_chunked_content_provider(type,
                                              [this](std::size_t, httplib::DataSink& sink)
                                              {
                                                  static const std::string chunk(64 * 1024, 'e');
                                                  // Returning false without sink.done() breaks the
                                                  // transfer off, so the client never sees a proper
                                                  // end.
                                                  if (_stopping || !sink.write(chunk.data(), chunk.size()))
                                                      return false;
                                                  // Added after a successful write. This may run ahead
                                                  // of what the client has read, by whatever the
                                                  // sockets buffer.
                                                  endlessSent += chunk.size();
                                                  return true;
                                              });
    }

private:
    void Identity(const httplib::Request& request, httplib::Response& response)
    {
        ++identityRequests;
        if (endlessIdentity)
            return SendEndless(response, "application/x-amz-json-1.1");
        // The header names the call. The body is then compared as exact text, so an extra space or
        // field ends in the 400 answer just like an unknown pool.
        const std::string target = request.get_header_value("X-Amz-Target");
        if (target == "AWSCognitoIdentityService.GetId" &&
            request.body == std::string(R"({"IdentityPoolId":")") + POOL + "\"}")
            response.set_content(std::string(R"({"IdentityId":")") + IDENTITY + "\"}", "application/x-amz-json-1.1");
        else if (target == "AWSCognitoIdentityService.GetCredentialsForIdentity" &&
                 request.body == std::string(R"({"IdentityId":")") + IDENTITY + "\"}")
            response.set_content(std::string(R"({"IdentityId":")") + IDENTITY + R"(","Credentials":{"AccessKeyId":")" +
                                     ACCESS_KEY + R"(","SecretKey":")" + answeredSecret + R"(","SessionToken":")" +
                                     TOKEN + R"(","Expiration":1.7E9}})",
                                 "application/x-amz-json-1.1");
        else
        {
            response.status = 400;
            response.set_content(R"({"__type":"ResourceNotFoundException"})", "application/x-amz-json-1.1");
        }
    }

    // Lower case matters, since the signature is compared as text: the byte 0xAF becomes "af".
    static std::string Hex(const unsigned char* bytes, std::size_t size)
    {
        static constexpr char DIGITS[] = "0123456789abcdef";
        std::string out;
        for (std::size_t i = 0; i < size; ++i)
            out += {DIGITS[bytes[i] >> 4], DIGITS[bytes[i] & 15]};
        return out;
    }
    static std::string Sha256Hex(const std::string& text)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
        return Hex(digest, size);
    }
    // Returns the raw bytes and not hex, because each result serves as the key of the next round.
    // The explicit size keeps zero bytes inside the string.
    static std::string Hmac(const std::string& key, const std::string& text)
    {
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &size);
        return std::string(reinterpret_cast<const char*>(mac), size);
    }
    // The path as a signer encodes it: every byte but the unreserved ones and "/" as %XX.
    static std::string CanonicalUri(const std::string& path)
    {
        static constexpr char DIGITS[] = "0123456789ABCDEF";
        std::string out;
        for (const char c : path)
        {
            // A plain char may be negative, which std::isalnum does not accept and which would
            // index outside DIGITS.
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/')
                out += c;
            else
                out += {'%', DIGITS[u >> 4], DIGITS[u & 15]};
        }
        return out;
    }
    // Takes the text between "name=" and the next comma; a missing name gives an empty string.
    static std::string Field(const std::string& authorization, const std::string& name)
    {
        const auto start = authorization.find(name + "=");
        if (start == std::string::npos)
            return {};
        const auto from = start + name.size() + 1;
        // The last field has no comma after it. npos minus from is then still larger than the
        // rest, and substr cuts it to the end of the header.
        return authorization.substr(from, authorization.find(',', from) - from);
    }

    // Empty when the request is signed rightly; otherwise the store's error code.
    std::string SignatureProblem(const httplib::Request& request)
    {
        const std::string authorization = request.get_header_value("Authorization");
        lastAuthorization = authorization;
        const std::string algorithm = "AWS4-HMAC-SHA256 ";
        const std::string credential = Field(authorization, "Credential");
        const std::string signedHeaders = Field(authorization, "SignedHeaders");
        const std::string signature = Field(authorization, "Signature");
        if (!authorization.starts_with(algorithm) || credential.empty() || signedHeaders.empty() || signature.empty())
            return "AccessDenied";
        // Without a slash, slash + 1 wraps to 0 and scope becomes the whole credential, which
        // fails the region check below.
        const auto slash = credential.find('/');
        if (credential.substr(0, slash) != ACCESS_KEY)
            return "InvalidAccessKeyId";
        const std::string scope = credential.substr(slash + 1); // date/region/service/aws4_request
        if (scope.find("/ap-northeast-1/s3/aws4_request") == std::string::npos ||
            request.get_header_value("x-amz-security-token") != TOKEN)
            return "AccessDenied";
        std::string canonicalHeaders;
        // For "host;x-amz-date" the first round ends at 4 and the second at 15, the size; at is
        // then 16 and the loop stops. The names are taken in the order the client listed them, as
        // the signature depends on it.
        for (std::size_t at = 0; at <= signedHeaders.size();)
        {
            const std::size_t end = std::min(signedHeaders.find(';', at), signedHeaders.size());
            const std::string name = signedHeaders.substr(at, end - at);
            std::string value = request.get_header_value(name.c_str());
            // A value of nothing but spaces is emptied here; the next line then erases from npos +
            // 1, which is 0, and that is valid on an empty string.
            value.erase(0, value.find_first_not_of(' '));
            value.erase(value.find_last_not_of(' ') + 1);
            canonicalHeaders += name + ":" + value + "\n";
            at = end + 1;
        }
        // The empty line after the path stands for an empty query string. The body hash is taken
        // as the client stated it.
        const std::string canonicalRequest = request.method + "\n" + CanonicalUri(request.path) + "\n\n" +
                                             canonicalHeaders + "\n" + signedHeaders + "\n" +
                                             request.get_header_value("x-amz-content-sha256");
        const std::string toSign = "AWS4-HMAC-SHA256\n" + request.get_header_value("x-amz-date") + "\n" + scope + "\n" +
                                   Sha256Hex(canonicalRequest);
        // The signing key starts from the secret and is hashed once with each part of the scope:
        // date, region, service and the closing word. SECRET is used even when answeredSecret
        // differs, which is what makes such a signature fail.
        std::string key = std::string("AWS4") + SECRET;
        for (std::size_t at = 0; at <= scope.size();)
        {
            const std::size_t end = std::min(scope.find('/', at), scope.size());
            key = Hmac(key, scope.substr(at, end - at));
            at = end + 1;
        }
        const std::string mac = Hmac(key, toSign);
        // A signature that leaves out one of these headers can still be computed correctly, so
        // their presence is demanded separately.
        const bool coversWhatMatters = signedHeaders.find("host") != std::string::npos &&
                                       signedHeaders.find("x-amz-date") != std::string::npos &&
                                       signedHeaders.find("x-amz-security-token") != std::string::npos;
        if (!coversWhatMatters || Hex(reinterpret_cast<const unsigned char*>(mac.data()), mac.size()) != signature)
            return "SignatureDoesNotMatch";
        return {};
    }

    // Copies the bytes under the lock, so the caller can use them after it is released. An object
    // served with no bytes is still found, unlike an unknown key.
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
        // "forbidden" is refused without a look at its signature, so it gives 403 even to a client
        // that signs correctly.
        const std::string problem = key == "forbidden" ? "AccessDenied" : SignatureProblem(request);
        if (!problem.empty())
        {
            response.status = 403;
            response.set_content("<Error><Code>" + problem + "</Code></Error>", "application/xml");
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
                                              // offset is what has been sent so far. The first
                                              // call writes 1000 of the announced 10000 bytes; the
                                              // next comes with offset 1000 and falls into the
                                              // wait below, which lasts about 10 s at the most.
                                              if (offset == 0)
                                                  return sink.write(std::string(1000, 's').data(), 1000);
                                              // Bounded: the client gives up (or the server stops) long before this
                                              // ends.
                                              for (int i = 0; i < 1000 && !_stopping && sink.is_writable(); ++i)
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                              return false;
                                          });
        else if (key == "endless")
            SendEndless(response, "application/octet-stream");
        else if (key == "cut")
            response.set_content_provider(100000, "application/octet-stream",
                                          [](std::size_t offset, std::size_t, httplib::DataSink& sink)
                                          {
                                              if (offset != 0)
                                                  return false; // closes the connection half way
                                              // Half of the announced 100000 bytes. The temporary
                                              // string lives until the write has returned.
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
    // Guards _objects and _stalled, which a test may change while handlers read them.
    std::mutex _mutex;
    std::map<std::string, std::string> _objects;
    std::set<std::string> _stalled;
};
