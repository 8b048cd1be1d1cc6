/*
 * Checks Rijndael256's CBC encryption against libmcrypt and its decryption by reading back what it
 * encrypted. The remaining tests fix the padding rule and the refusals: a length that is not whole
 * blocks, a wrong key and a damaged block must give an error text and not plain text.
 */
#include "engine/crypto/Rijndael256.h"

#include "tests/engine/crypto/Libmcrypt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

using engine::Rijndael256;

namespace
{

using Bytes = std::vector<std::uint8_t>;

void FillRandom(std::span<std::uint8_t> bytes, std::mt19937& random)
{
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
}

Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

} // namespace

TEST(Rijndael256, MatchesLibmcryptForRandomKeysVectorsAndLengths)
{
    // A fixed seed gives the same keys and texts on every run, so a failing round can be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round)
    {
        Rijndael256::Key key;
        Rijndael256::Block iv;
        FillRandom(key, random);
        FillRandom(iv, random);
        // 0 to 199 bytes, which covers the empty text, whole blocks and partly filled ones.
        Bytes plain(random() % 200);
        FillRandom(plain, random);

        const auto ours = Rijndael256::EncryptCbc(key, iv, plain);
        ASSERT_TRUE(ours.ok);
        ASSERT_EQ(ours.bytes, EncryptWithLibmcrypt(key, iv, plain)) << "plain length " << plain.size();

        const auto back = Rijndael256::DecryptCbc(key, iv, ours.bytes);
        ASSERT_TRUE(back.ok) << back.error;
        ASSERT_EQ(back.bytes, plain);
    }
}

// Tells a faulty libmcrypt build apart from a mismatch in our own cipher: 0 means the module
// passed.
TEST(Rijndael256, OracleModulePassesItsOwnSelfTest)
{
    EXPECT_EQ(mcrypt_module_self_test(const_cast<char*>("rijndael-256"), nullptr), 0);
}

TEST(Rijndael256, CipherLengthIsTheNextWholeBlock)
{
    const Rijndael256::Key key{1, 2, 3};
    const Rijndael256::Block iv{9, 8, 7};
    // At least one pad byte is added, so 31 bytes still fit in one block while 32 need a second
    // block made up of padding alone.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 32}, {1, 32}, {31, 32}, {32, 64}, {33, 64}};
    for (const auto& [length, expected] : cases)
    {
        const Bytes plain(length, 'x');
        const auto cipher = Rijndael256::EncryptCbc(key, iv, plain);
        ASSERT_TRUE(cipher.ok);
        EXPECT_EQ(cipher.bytes.size(), expected) << length;
        const auto back = Rijndael256::DecryptCbc(key, iv, cipher.bytes);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.bytes, plain) << length;
    }
}

TEST(Rijndael256, RefusesCipherTextThatIsNotWholeBlocks)
{
    const Rijndael256::Key key{};
    const Rijndael256::Block iv{};
    // Zero is in the list because even an empty text encrypts to 32 bytes, so empty cipher text
    // cannot be genuine.
    for (const std::size_t length : {0, 1, 31, 33, 63})
    {
        const auto result = Rijndael256::DecryptCbc(key, iv, Bytes(length, 0x20));
        EXPECT_FALSE(result.ok) << length;
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_NE(result.error.find("32-byte blocks"), std::string::npos) << result.error;
    }
}

TEST(Rijndael256, WrongKeyBreaksThePadding)
{
    // A wrong key passes the padding check by chance about once in 256; this pair is pinned to one that does not.
    Rijndael256::Key key;
    Rijndael256::Key wrong;
    for (std::uint8_t i = 0; i < 32; ++i)
    {
        key[i] = static_cast<std::uint8_t>('A' + i % 26);
        wrong[i] = static_cast<std::uint8_t>('a' + i % 26);
    }
    const Rijndael256::Block iv{'v', 'e', 'c'};
    // The text is 27 bytes, so it becomes a single block with five pad bytes.
    const auto cipher = Rijndael256::EncryptCbc(key, iv, ToBytes(R"({"savedataVersion":"1.0.0"})"));
    ASSERT_TRUE(cipher.ok);

    const auto result = Rijndael256::DecryptCbc(wrong, iv, cipher.bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_NE(result.error.find("padding"), std::string::npos) << result.error;
}

TEST(Rijndael256, DamagedLastBlockIsRefused)
{
    const Rijndael256::Key key{5};
    const Rijndael256::Block iv{6};
    // 40 bytes take 24 of padding, 64 in all. Index 64 - 33 = 31 is the end of the first block, so
    // the pad byte 24 (0x18) becomes 0x58, or 88, which is more than a block can hold.
    auto cipher = Rijndael256::EncryptCbc(key, iv, Bytes(40, 'q'));
    ASSERT_TRUE(cipher.ok);
    // Flipping a byte of the previous block flips the same byte of the last plain block: the final pad byte.
    cipher.bytes[cipher.bytes.size() - 33] ^= 0x40;
    const auto result = Rijndael256::DecryptCbc(key, iv, cipher.bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("padding"), std::string::npos);
}
