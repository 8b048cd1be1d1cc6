/*
 * Carries out a download as one blocking sequence on the ObjectDownload's worker thread. Run sets
 * a single deadline, checks both endpoints, lets FetchCredentials make two identity calls and
 * passes the result to FetchObject, which streams the body through WriteChunk. Each step reports
 * failure as an Outcome, and Run removes the partial file unless the whole sequence succeeded.
 * Cancellation reaches a running transfer through libcurl's progress callback, while size limits
 * are enforced in the write callbacks.
 */
#include "engine/net/ObjectStorageClient.h"

#include "CurlEasy.h"

#include "engine/platform/DataFiles.h"
#include "engine/platform/DeviceServices.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace engine
{

namespace
{

using Clock = std::chrono::steady_clock;
using Outcome = ObjectDownload::Outcome;

// The payload hash of a request without a body.
constexpr const char* EMPTY_SHA256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// A fixed point in time shared by all transfers of a download, so each gets only what the earlier
// ones left over. With 30 seconds in total and 4 spent on identity calls, the object has 26. The
// remainder turns negative once the point has passed.
struct Deadline
{
    Clock::time_point at;
    long RemainingMs() const
    {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(at - Clock::now()).count());
    }
};

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which TransferFailure
    // reports as Cancelled.
    return static_cast<ObjectDownload*>(user)->CancelRequested() ? 1 : 0;
}

void SetCommon(CurlEasy& curl, ObjectDownload& download, const Deadline& deadline)
{
    // libcurl reads a timeout of 0 as no limit, so an expired deadline is raised to 1 ms and the
    // transfer times out almost at once.
    curl_easy_setopt(curl.Get(), CURLOPT_TIMEOUT_MS, std::max(1L, deadline.RemainingMs()));
    curl_easy_setopt(curl.Get(), CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, deadline.RemainingMs()));
    // Without this libcurl does not call the progress function, and a cancel would go unnoticed
    // until the transfer ended.
    curl_easy_setopt(curl.Get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.Get(), CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl.Get(), CURLOPT_XFERINFODATA, &download);
}

std::string IdentityEndpoint(const ObjectStorageConfig& config)
{
    if (!config.identityEndpoint.empty())
        return config.identityEndpoint;
    return ObjectStorageClient::IdentityEndpointOf(config.identityRegion.empty() ? config.region
                                                                                 : config.identityRegion);
}

std::string StorageEndpoint(const ObjectStorageConfig& config)
{
    return config.storageEndpoint.empty() ? ObjectStorageClient::StorageEndpointOf(config.region)
                                          : config.storageEndpoint;
}

// A dotted address in 127.0.0.0/8; a name that merely starts so ("127.0.0.1.example.org") is not one.
bool IsLoopbackIpv4(const std::string& host)
{
    int parts = 0;
    for (std::size_t at = 0; at <= host.size(); ++parts)
    {
        const std::size_t end = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, end - at);
        // The length and digit tests come before std::stoi, which would otherwise throw on text
        // that is no number or is too large.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) ||
            std::stoi(part) > 255 || (parts == 0 && part != "127"))
            return false;
        at = end + 1;
    }
    return parts == 4;
}

// Credentials and signed requests travel only over https; plain http is for a store on this machine (tests).
bool EndpointAllowed(const std::string& url, std::string& problem)
{
    const auto scheme = url.find("://");
    const std::string name = scheme == std::string::npos ? "" : url.substr(0, scheme);
    if (name == "https")
        return true;
    if (name == "http")
    {
        std::string host = url.substr(scheme + 3);
        host = host.substr(0, host.find_first_of("/?#"));
        if (const auto at = host.rfind('@'); at != std::string::npos)
            host = host.substr(at + 1);
        const bool bracketed = host.starts_with('[');
        host = bracketed ? host.substr(1, host.find(']') - 1) : host.substr(0, host.find(':'));
        if (host == "localhost" || host == "::1" || IsLoopbackIpv4(host))
            return true;
    }
    problem = "refusing to send credentials to " + url + ": only https, or http to this machine, is allowed";
    return false;
}

// The store's own word for a failure, such as "SignatureDoesNotMatch" from <Code> or the identity service's
// "__type"; empty when the body says none.
std::string ErrorCodeOf(const std::string& body)
{
    const auto start = body.find("<Code>");
    const auto end = body.find("</Code>");
    if (start != std::string::npos && end != std::string::npos && end > start)
        return body.substr(start + 6, end - start - 6);
    // With exceptions off, a body that is not JSON yields a discarded value, which is no object
    // and falls through to the empty result.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_object())
        if (const auto type = answer.find("__type"); type != answer.end() && type->is_string())
            return type->get<std::string>().substr(type->get<std::string>().rfind('#') + 1);
    return {};
}

std::string WithCode(const std::string& message, const std::string& body)
{
    const std::string code = ErrorCodeOf(body);
    return code.empty() ? message : message + " (" + code + ")";
}

// Callers test their own size and write flags first, because a write callback that returns 0 shows
// up here merely as a generic libcurl write error.
Outcome TransferFailure(CURLcode code, const std::string& what)
{
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return {DownloadStatus::Cancelled, what + " cancelled", 0};
    if (code == CURLE_OPERATION_TIMEDOUT)
        return {DownloadStatus::TimedOut, what + " timed out", 0};
    return {DownloadStatus::Failed, what + " failed: " + curl_easy_strerror(code), 0};
}

// An answer kept in memory, refused once it passes its ceiling.
struct CappedText
{
    std::string text;
    std::size_t limit = ObjectStorageClient::MAX_IDENTITY_ANSWER_BYTES;
    bool tooLarge = false;
};

std::size_t AppendText(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& answer = *static_cast<CappedText*>(user);
    const std::size_t bytes = size * count;
    // The text never grows past the limit, so the unsigned subtraction cannot wrap. A chunk that
    // would exceed it is refused whole.
    if (bytes > answer.limit - answer.text.size())
    {
        answer.tooLarge = true;
        return 0; // ends the transfer
    }
    answer.text.append(data, bytes);
    return bytes;
}

// One call of the identity service's JSON protocol.
bool IdentityCall(const std::string& endpoint, const char* target, const nlohmann::json& body, ObjectDownload& download,
                  const Deadline& deadline, nlohmann::json& answer, Outcome& failure)
{
    CurlEasy curl;
    if (!curl)
    {
        failure = {DownloadStatus::Failed, "cannot start a transfer", 0};
        return false;
    }
    // libcurl does not copy the data given to CURLOPT_POSTFIELDS, so this string has to live until
    // the transfer has ended.
    const std::string payload = body.dump();
    CappedText answerText;
    const std::string& text = answerText.text;
    curl.AddHeader("Content-Type: application/x-amz-json-1.1");
    curl.AddHeader(std::string("X-Amz-Target: AWSCognitoIdentityService.") + target);
    curl.ApplyHeaders();
    curl_easy_setopt(curl.Get(), CURLOPT_URL, endpoint.c_str());
    curl_easy_setopt(curl.Get(), CURLOPT_POSTFIELDS, payload.c_str());
    curl_easy_setopt(curl.Get(), CURLOPT_WRITEFUNCTION, &AppendText);
    curl_easy_setopt(curl.Get(), CURLOPT_WRITEDATA, &answerText);
    SetCommon(curl, download, deadline);
    const CURLcode code = curl_easy_perform(curl.Get());
    // Tested before the curl code, since the refused chunk also makes curl_easy_perform fail and
    // the message would then hide the real cause.
    if (answerText.tooLarge)
    {
        failure = {DownloadStatus::Failed,
                   std::string("identity call ") + target + " answered more than " + std::to_string(answerText.limit) +
                       " bytes",
                   0};
        return false;
    }
    if (code != CURLE_OK)
    {
        failure = TransferFailure(code, std::string("identity call ") + target);
        return false;
    }
    long status = 0;
    curl_easy_getinfo(curl.Get(), CURLINFO_RESPONSE_CODE, &status);
    answer = nlohmann::json::parse(text, nullptr, false);
    // An HTTP error does not make curl_easy_perform fail, so the status is checked separately.
    // Callers can rely on `answer` being an object after a true result.
    if (status != 200 || answer.is_discarded() || !answer.is_object())
    {
        failure = {DownloadStatus::Failed,
                   WithCode(std::string("identity call ") + target + " answered HTTP " + std::to_string(status), text),
                   status};
        return false;
    }
    return true;
}

// A missing member and one of another type both come back as an empty string, which
// FetchCredentials treats as absent.
std::string StringMember(const nlohmann::json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Gets an identity first and then exchanges it for credentials, reusing `answer` for both replies.
// The identity is copied out before the second call overwrites it. On false, `failure` is filled;
// on true, all three credential strings are non-empty.
bool FetchCredentials(const ObjectStorageConfig& config, ObjectDownload& download, const Deadline& deadline,
                      TemporaryCredentials& credentials, Outcome& failure)
{
    const std::string endpoint = IdentityEndpoint(config);
    nlohmann::json answer;
    if (!IdentityCall(endpoint, "GetId", {{"IdentityPoolId", config.identityPoolId}}, download, deadline, answer,
                      failure))
        return false;
    const std::string identityId = StringMember(answer, "IdentityId");
    if (identityId.empty() || !IdentityCall(endpoint, "GetCredentialsForIdentity", {{"IdentityId", identityId}},
                                            download, deadline, answer, failure))
    {
        // A failed IdentityCall has already described its failure, so only the empty identity, for
        // which no second call was made, needs a message here.
        if (identityId.empty())
            failure = {DownloadStatus::Failed, "identity pool gave no identity", 200};
        return false;
    }
    const auto found = answer.find("Credentials");
    if (found != answer.end() && found->is_object())
        credentials = {StringMember(*found, "AccessKeyId"), StringMember(*found, "SecretKey"),
                       StringMember(*found, "SessionToken")};
    // Also catches a reply without a "Credentials" object, because the strings then keep their
    // empty defaults.
    if (credentials.accessKeyId.empty() || credentials.secretKey.empty() || credentials.sessionToken.empty())
    {
        failure = {DownloadStatus::Failed, "identity pool gave no credentials", 200};
        return false;
    }
    return true;
}

// Percent-encodes byte by byte, so a multi-byte UTF-8 character becomes several escapes and a
// space becomes "%20". The slash stays as it is, keeping the key's path structure in the URL.
std::string EncodeKey(const std::string& key)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : key)
    {
        // Passing a negative char to std::isalnum is undefined, and the shift below needs a value
        // from 0 to 255: byte 0xE3 gives HEX[14] and HEX[3], "%E3".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/')
            out += c;
        else
        {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    return out;
}

struct FileSink
{
    int fd = -1;
    CURL* curl = nullptr;
    ObjectDownload* download = nullptr;
    std::int64_t limit = ObjectStorageClient::DEFAULT_MAX_OBJECT_BYTES;
    std::int64_t written = 0;
    bool writeFailed = false;
    bool tooLarge = false;
    std::string errorBody; // the start of an error page, for the store's error code
};

// Receives the body piece by piece. Only bytes of a 200 answer go to the file and count as
// progress; the others are kept, up to a cap, for the error message. Returning fewer bytes than
// were offered ends the transfer, so each such return first sets the flag that tells FetchObject
// why.
std::size_t WriteChunk(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& sink = *static_cast<FileSink*>(user);
    const std::size_t bytes = size * count;
    long status = 0;
    curl_easy_getinfo(sink.curl, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
    {
        // An error page is not the object; its start names the store's error.
        constexpr std::size_t KEPT = 4096;
        // The inner min keeps the subtraction from wrapping. With 4000 bytes kept and 1000
        // arriving, 96 are added; at 4096 nothing more is.
        sink.errorBody.append(data, std::min(bytes, KEPT - std::min(KEPT, sink.errorBody.size())));
        // The whole chunk is reported as consumed, even the part dropped, so that the transfer
        // runs to its end and the HTTP status can be reported.
        return bytes;
    }
    // Comparing with the room left avoids overflowing the sum of both counts. An object of exactly
    // `limit` bytes still passes.
    if (static_cast<std::int64_t>(bytes) > sink.limit - sink.written)
    {
        sink.tooLarge = true;
        return 0; // ends the transfer
    }
    // write may accept only part of the data, so the loop continues from `done`; an interrupted
    // call is repeated.
    for (std::size_t done = 0; done < bytes;)
    {
        const ssize_t n = ::write(sink.fd, data + done, bytes - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            sink.writeFailed = true;
            return 0;
        }
        done += static_cast<std::size_t>(n);
    }
    sink.written += static_cast<std::int64_t>(bytes);
    sink.download->AddReceived(static_cast<std::int64_t>(bytes));
    return bytes;
}

// Signs and performs the GET, leaving the body in `partial`. It neither renames nor deletes that
// file: Run does both, depending on the returned outcome.
Outcome FetchObject(const ObjectStorageConfig& config, const TemporaryCredentials& credentials,
                    ObjectDownload& download, const Deadline& deadline, const std::string& partial,
                    std::int64_t maxBytes)
{
    CurlEasy curl;
    if (!curl)
        return {DownloadStatus::Failed, "cannot start a transfer", 0};
    const std::string url = StorageEndpoint(config) + "/" + EncodeKey(config.bucket) + "/" + EncodeKey(download.Key());
    // The fields are the two provider names, region and service that libcurl puts into the
    // signature, for example "aws:amz:ap-northeast-1:s3".
    const std::string signing = "aws:amz:" + config.region + ":s3";
    const std::string user = credentials.accessKeyId + ":" + credentials.secretKey;
    // libcurl signs these two when they are present; it does not always add the payload hash itself.
    curl.AddHeader("x-amz-security-token: " + credentials.sessionToken);
    curl.AddHeader(std::string("x-amz-content-sha256: ") + EMPTY_SHA256);
    curl.ApplyHeaders();
    curl_easy_setopt(curl.Get(), CURLOPT_URL, url.c_str());
    // The key is sent as given: without this libcurl removes "." and ".." segments and fetches another object.
    curl_easy_setopt(curl.Get(), CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl.Get(), CURLOPT_AWS_SIGV4, signing.c_str());
    curl_easy_setopt(curl.Get(), CURLOPT_USERPWD, user.c_str());
    curl_easy_setopt(curl.Get(), CURLOPT_BUFFERSIZE, ObjectStorageClient::CHUNK_BYTES);

    FileSink sink;
    // O_TRUNC discards whatever an earlier attempt left, since each download starts from the first
    // byte.
    sink.fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (sink.fd < 0)
        return {DownloadStatus::Failed, "cannot create " + partial, 0};
    // WriteChunk needs the handle to ask for the HTTP status while the transfer is still running.
    sink.curl = curl.Get();
    sink.download = &download;
    sink.limit = maxBytes;
    // An announced length past the ceiling fails before the body comes; an unannounced one, in WriteChunk.
    curl_easy_setopt(curl.Get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(curl.Get(), CURLOPT_WRITEFUNCTION, &WriteChunk);
    curl_easy_setopt(curl.Get(), CURLOPT_WRITEDATA, &sink);
    SetCommon(curl, download, deadline);

    const CURLcode code = curl_easy_perform(curl.Get());
    long status = 0;
    curl_easy_getinfo(curl.Get(), CURLINFO_RESPONSE_CODE, &status);
    // The data is flushed to storage before Run renames the file, so that the final name does not
    // stand for content still unwritten. Both calls run whatever the transfer's result, and the
    // descriptor is closed even if fsync fails.
    const bool synced = ::fsync(sink.fd) == 0;
    const bool closed = ::close(sink.fd) == 0;
    // The order of these checks picks the most specific message: size and write failures also
    // produce a curl error, so they come before the general case.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return {DownloadStatus::Failed,
                "download of " + download.Key() + " is larger than " + std::to_string(maxBytes) + " bytes", status};
    // A sync or close error counts only after a good transfer; otherwise the transfer's own error
    // is the more useful one.
    if (sink.writeFailed || ((!synced || !closed) && code == CURLE_OK))
        return {DownloadStatus::Failed, "cannot write " + partial, status};
    if (code != CURLE_OK)
    {
        Outcome failure = TransferFailure(code, "download of " + download.Key());
        failure.httpStatus = status;
        return failure;
    }
    // A 404, for instance, still ends with CURLE_OK; its body went to errorBody, and the file is
    // empty.
    if (status != 200)
        return {DownloadStatus::Failed,
                WithCode("download of " + download.Key() + " answered HTTP " + std::to_string(status), sink.errorBody),
                status};
    return {DownloadStatus::Succeeded, "", status};
}

Outcome Run(const ObjectStorageConfig& config, ObjectDownload& download, double timeoutSeconds, std::int64_t maxBytes)
{
    // The clock starts here on the worker thread, before any folder or network work. A timeout of
    // 2.5 seconds becomes 2500 ms.
    const Deadline deadline{Clock::now() + std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000))};
    std::string error;
    const std::string destination = download.Destination();
    // Lying in the same folder as the destination, the partial file can be renamed without
    // copying, and readers of the final name do not see a half-written file.
    const std::string partial = destination + ".part";
    const auto parent = destination.find_last_of('/');
    if (parent != std::string::npos && !DataFiles::CreateFolder(destination.substr(0, parent), error))
        return {DownloadStatus::Failed, error, 0};

    // Both endpoints are checked before the first request, so a refused storage endpoint does not
    // cost an identity call.
    if (!EndpointAllowed(IdentityEndpoint(config), error) || !EndpointAllowed(StorageEndpoint(config), error))
        return {DownloadStatus::Failed, error, 0};

    TemporaryCredentials credentials;
    Outcome outcome;
    if (FetchCredentials(config, download, deadline, credentials, outcome))
        outcome = FetchObject(config, credentials, download, deadline, partial, maxBytes);
    // rename replaces an existing destination in one step. Until then an older file there is
    // untouched, so a failed download leaves it in place.
    if (outcome.status == DownloadStatus::Succeeded && std::rename(partial.c_str(), destination.c_str()) != 0)
        outcome = {DownloadStatus::Failed, "cannot move the download to " + destination, outcome.httpStatus};
    // Placed after the rename so that a failed move is cleaned up too. If no partial file was
    // created, unlink simply fails and its result is ignored.
    if (outcome.status != DownloadStatus::Succeeded)
        ::unlink(partial.c_str());
    return outcome;
}

} // namespace

std::string ObjectStorageClient::StorageEndpointOf(const std::string& region)
{
    // The bucket is not part of the host name; FetchObject puts it first in the path.
    return "https://s3." + region + ".amazonaws.com";
}

std::string ObjectStorageClient::IdentityEndpointOf(const std::string& region)
{
    return "https://cognito-identity." + region + ".amazonaws.com/";
}

std::shared_ptr<ObjectDownload> ObjectStorageClient::Download(std::string key, std::string destination,
                                                              double timeoutSeconds,
                                                              ObjectDownload::Completion completion,
                                                              std::int64_t maxBytes) const
{
    // Negative values are treated like 0 and get the default of 128 MiB, 134217728 bytes.
    if (maxBytes <= 0)
        maxBytes = DEFAULT_MAX_OBJECT_BYTES;
    // Shared ownership has to exist before Start, which takes a weak reference to the object to
    // deliver the outcome.
    auto download = std::make_shared<ObjectDownload>(std::move(key), std::move(destination), std::move(completion));
    if (DeviceServices::Current().Reachability() == NetworkReachability::NotReachable)
    {
        // Finish is called directly, without the queue, so the completion runs on the caller's
        // thread before the caller holds the returned pointer.
        download->Finish({DownloadStatus::Offline, "the device is offline", 0});
        return download;
    }
    // The configuration is copied into the task, so the client may be destroyed while the download
    // is still running.
    download->Start([config = _config, timeoutSeconds, maxBytes](ObjectDownload& d)
                    { return Run(config, d, timeoutSeconds, maxBytes); });
    return download;
}

} // namespace engine
