#pragma once

#include "engine/net/ObjectDownload.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

struct ObjectStorageConfig
{
    std::string region = "ap-northeast-1"; // of the bucket; the requests are signed for it
    std::string identityRegion;            // of the identity pool; empty: the bucket's
    std::string bucket;
    std::string identityPoolId; // the pool whose unauthenticated identities may read the bucket
    // Empty: the region's public endpoints. Tests point both at a server on 127.0.0.1.
    std::string storageEndpoint;
    std::string identityEndpoint;
};

// Temporary credentials of an unauthenticated identity. Secret: never logged.
struct TemporaryCredentials
{
    std::string accessKeyId;
    std::string secretKey;
    std::string sessionToken;
};

// Downloads objects of one bucket: asks the identity pool for an identity and its temporary credentials, then
// fetches the object with a signed request, streaming it to a temporary file beside the destination in chunks of
// at most 100 KiB, and renames it into place only when it is complete.
class ObjectStorageClient
{
public:
    static constexpr long CHUNK_BYTES = 102400;
    // The ceiling of an object whose size nobody states: far above any scene bundle, far below a full disk.
    static constexpr std::int64_t DEFAULT_MAX_OBJECT_BYTES = 128ll << 20;
    // The identity service answers in a few hundred bytes; more is not an answer.
    static constexpr std::size_t MAX_IDENTITY_ANSWER_BYTES = 256u << 10;

    explicit ObjectStorageClient(ObjectStorageConfig config) : _config(std::move(config)) {}

    static std::string StorageEndpointOf(const std::string& region);
    static std::string IdentityEndpointOf(const std::string& region);

    // `timeoutSeconds` bounds the whole operation, identity calls included. When the device is offline the
    // download fails without touching the network and its completion runs before this returns; otherwise the
    // completion runs on the main thread at a later pump. An object past `maxBytes` (0: the default ceiling)
    // fails as soon as it is announced or received, and its partial file goes.
    std::shared_ptr<ObjectDownload> Download(std::string key, std::string destination, double timeoutSeconds,
                                             ObjectDownload::Completion completion = {},
                                             std::int64_t maxBytes = 0) const;

    const ObjectStorageConfig& Config() const { return _config; }

private:
    ObjectStorageConfig _config;
};

} // namespace engine
