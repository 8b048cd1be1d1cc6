#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine
{

// What a one-shot encipher or decipher gives: the bytes, or a message saying why there are none.
struct CipherResult
{
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// Rijndael with a 256-bit block and a 256-bit key (14 rounds). AES is the 128-bit-block member of this family, so
// no maintained library offers this one. Used in CBC mode with PKCS7 padding (1 to 32 bytes) for the settings file.
class Rijndael256
{
public:
    static constexpr std::size_t BLOCK_SIZE = 32;
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr int ROUNDS = 14;

    using Key = std::array<std::uint8_t, KEY_SIZE>;
    using Block = std::array<std::uint8_t, BLOCK_SIZE>;

    explicit Rijndael256(std::span<const std::uint8_t, KEY_SIZE> key);

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const; // 32 bytes each; may be the same buffer
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    // CBC with PKCS7: the cipher text is a multiple of 32 bytes and at least one block.
    static CipherResult EncryptCbc(std::span<const std::uint8_t, KEY_SIZE> key,
                                   std::span<const std::uint8_t, BLOCK_SIZE> iv, std::span<const std::uint8_t> plain);
    // Fails with a message on a length that is not a positive multiple of 32 or on padding that is not PKCS7.
    static CipherResult DecryptCbc(std::span<const std::uint8_t, KEY_SIZE> key,
                                   std::span<const std::uint8_t, BLOCK_SIZE> iv, std::span<const std::uint8_t> cipher);

private:
    static constexpr int WORDS = 8; // columns of the state and words of a round key
    std::array<std::uint32_t, WORDS*(ROUNDS + 1)> _encryptKeys{};
    std::array<std::uint32_t, WORDS*(ROUNDS + 1)> _decryptKeys{};
};

} // namespace engine
