/*
 * Checks SHA-256 over strings and files and the comparison of hex digests. The string digest is
 * held to two known values first, and the file digest is then compared with it.
 */
#include "engine/crypto/Sha256.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

TEST(Sha256, KnownDigests)
{
    EXPECT_EQ(engine::Sha256::HexOf(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(engine::Sha256::HexOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Sha256, FileDigestReadsTheWholeFileInPieces)
{
    TempFolder temp;
    std::string bytes(200000, '\0'); // several read pieces, the last one short
    // The i / 7 term keeps the pattern from repeating every 256 bytes, so read pieces that are
    // swapped or repeated change the digest.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 + i / 7);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(temp / "big.bin", std::ios::binary) << bytes;
    std::string hex, error;
    ASSERT_TRUE(engine::Sha256::HexOfFile(temp / "big.bin", hex, error)) << error;
    EXPECT_EQ(hex, engine::Sha256::HexOf(bytes));
    EXPECT_NE(hex, engine::Sha256::HexOf(bytes.substr(0, bytes.size() - 1)));
}

TEST(Sha256, MissingFileIsAnErrorNamingIt)
{
    TempFolder temp;
    std::string hex = "untouched", error;
    EXPECT_FALSE(engine::Sha256::HexOfFile(temp / "missing.bin", hex, error));
    EXPECT_NE(error.find("missing.bin"), std::string::npos) << error;
    // On failure the output string keeps its old value.
    EXPECT_EQ(hex, "untouched");
}

TEST(Sha256, DigestsCompareIgnoringCaseAndOnlyWhenWellFormed)
{
    const std::string digest = engine::Sha256::HexOf("abc");
    std::string upper = digest;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case
    {
        std::string a, b;
        bool same;
    };
    // Equal strings are not enough: 63 digits, a 'g' or two empty strings are not digests, so they
    // do not match even themselves.
    const Case cases[] = {
        {digest, digest, true},
        {digest, upper, true},
        {digest, engine::Sha256::HexOf("abd"), false},
        {digest, digest.substr(0, 63), false},
        {digest.substr(0, 63) + "g", digest.substr(0, 63) + "g", false},
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Sha256::SameDigest(c.a, c.b), c.same) << c.a << " / " << c.b;
}
