/*
 * Computes SHA-256 digests of memory or of whole files through OpenSSL and compares digests
 * written as hex text. Both hashing paths open a context with Begin, feed it bytes and close it
 * with Finish, which turns the raw digest into text. An empty string from Finish means failure,
 * since a real digest has 64 digits.
 */
#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace engine
{

namespace
{

struct ContextDeleter
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

// A null result covers both a failed allocation and a failed initialisation, so callers need one
// test.
Context Begin()
{
    Context context(EVP_MD_CTX_new());
    if (context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        context.reset();
    return context;
}

std::string Finish(EVP_MD_CTX* context)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &size) != 1)
        return {};
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i)
    {
        // The high half of the byte comes first: 0xaf gives index 10, then 15, and so appends
        // "af".
        hex += DIGITS[digest[i] >> 4];
        hex += DIGITS[digest[i] & 0x0f];
    }
    return hex;
}

bool IsDigest(std::string_view text)
{
    if (text.size() != 64)
        return false;
    // The cast matters because isxdigit is undefined for a negative char.
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

std::string Sha256::HexOf(std::string_view bytes)
{
    const Context context = Begin();
    if (!context || EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1)
        return {};
    return Finish(context.get());
}

bool Sha256::HexOfFile(const std::string& path, std::string& hex, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    const Context context = Begin();
    if (!context)
    {
        error = "cannot hash " + path + ": no SHA-256 digest available";
        return false;
    }
    std::array<char, 65536> buffer{};
    while (in)
    {
        // The last read usually comes up short and sets the fail state, yet its gcount bytes still
        // count, so they are hashed before the loop tests the stream again.
        in.read(buffer.data(), buffer.size());
        const std::streamsize got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got)) != 1)
        {
            error = "cannot hash " + path;
            return false;
        }
    }
    // Reaching the end sets eofbit and failbit as well, so only badbit tells a broken read from a
    // finished one.
    if (in.bad())
    {
        error = "cannot read " + path + " to its end";
        return false;
    }
    hex = Finish(context.get());
    if (hex.empty())
    {
        error = "cannot hash " + path;
        return false;
    }
    return true;
}

bool Sha256::SameDigest(std::string_view a, std::string_view b)
{
    if (!IsDigest(a) || !IsDigest(b))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace engine
