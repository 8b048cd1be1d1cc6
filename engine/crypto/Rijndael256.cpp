/*
 * Encrypts and decrypts with Rijndael using a 256-bit key and a 256-bit block, in CBC mode with
 * PKCS#7 padding. Tables built at compile time merge the S-box and the column mixing into one
 * lookup per byte. The constructor expands the key into one schedule per direction, and the CBC
 * functions build a cipher for each call and chain its block methods. The 32-byte block makes the
 * output incompatible with AES-256, whose blocks are 16 bytes.
 */
#include "engine/crypto/Rijndael256.h"

#include <algorithm>

namespace engine
{

namespace
{

// Doubles a value in the cipher's finite field. A bit shifted out at the top is folded back with
// 0x1b: 0x80 becomes 0x1b, while 0x40 simply becomes 0x80.
constexpr std::uint8_t XTime(std::uint8_t a)
{
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

// Shift-and-add without carries: for b = 3 it combines a with its double by XOR.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t product = 0;
    while (b != 0)
    {
        if (b & 1)
            product ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t RotateByte(std::uint8_t b, int n)
{
    return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}

struct Tables
{
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inverseSbox{};
    std::array<std::array<std::uint32_t, 256>, 4> encrypt{};
    std::array<std::array<std::uint32_t, 256>, 4> decrypt{};
};

// Puts the first byte lowest whatever the host's byte order; Load, Store and Byte all depend on
// this layout.
constexpr std::uint32_t Pack(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    return std::uint32_t(b0) | (std::uint32_t(b1) << 8) | (std::uint32_t(b2) << 16) | (std::uint32_t(b3) << 24);
}

// n must be 1 to 31, since shifting a 32-bit word by 32 is undefined; MakeTables therefore handles
// a rotation of 0 separately.
constexpr std::uint32_t RotateLeft(std::uint32_t w, int n)
{
    return (w << n) | (w >> (32 - n));
}

constexpr Tables MakeTables()
{
    Tables t;
    // Powers and logarithms of the generator 3 give the multiplicative inverses.
    std::array<std::uint8_t, 256> exp{};
    std::array<std::uint8_t, 256> log{};
    std::uint8_t x = 1;
    // The 255 powers visit each nonzero byte once, so every log entry except log[0] is filled.
    for (int i = 0; i < 255; ++i)
    {
        exp[i] = x;
        log[x] = static_cast<std::uint8_t>(i);
        x = Multiply(x, 3);
    }
    for (int a = 0; a < 256; ++a)
    {
        // The remainder matters for a = 1: its log is 0, and index 255 was never filled. Zero has
        // no inverse and maps to itself.
        const std::uint8_t inverse = a == 0 ? 0 : exp[(255 - log[a]) % 255];
        // For a = 1 the rotations combine to 0x1f, and XOR with 0x63 gives 0x7c.
        const std::uint8_t s = inverse ^ RotateByte(inverse, 1) ^ RotateByte(inverse, 2) ^ RotateByte(inverse, 3) ^
                               RotateByte(inverse, 4) ^ 0x63;
        t.sbox[a] = s;
        t.inverseSbox[s] = static_cast<std::uint8_t>(a);
    }
    // A separate loop, because inverseSbox is filled out of order and is complete only after the
    // first one.
    for (int a = 0; a < 256; ++a)
    {
        const std::uint8_t s = t.sbox[a];
        const std::uint8_t i = t.inverseSbox[a];
        // One substituted byte's share of a mixed column. The tables for the other three rows hold
        // the same word rotated by one byte per row.
        const std::uint32_t e = Pack(Multiply(s, 2), s, s, Multiply(s, 3));
        const std::uint32_t d = Pack(Multiply(i, 14), Multiply(i, 9), Multiply(i, 13), Multiply(i, 11));
        for (int k = 0; k < 4; ++k)
        {
            t.encrypt[k][a] = k == 0 ? e : RotateLeft(e, 8 * k);
            t.decrypt[k][a] = k == 0 ? d : RotateLeft(d, 8 * k);
        }
    }
    return t;
}

constexpr Tables TABLES = MakeTables();

std::uint32_t Load(const std::uint8_t* p)
{
    return Pack(p[0], p[1], p[2], p[3]);
}

void Store(std::uint32_t w, std::uint8_t* p)
{
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

constexpr std::uint8_t Byte(std::uint32_t w, int n)
{
    return static_cast<std::uint8_t>(w >> (8 * n));
}

std::uint32_t SubWord(std::uint32_t w)
{
    const auto& s = TABLES.sbox;
    return Pack(s[Byte(w, 0)], s[Byte(w, 1)], s[Byte(w, 2)], s[Byte(w, 3)]);
}

std::uint32_t InverseMixColumn(std::uint32_t w)
{
    // The decryption tables undo the S-box too, so the S-box is applied first to cancel it.
    const auto& s = TABLES.sbox;
    const auto& d = TABLES.decrypt;
    return d[0][s[Byte(w, 0)]] ^ d[1][s[Byte(w, 1)]] ^ d[2][s[Byte(w, 2)]] ^ d[3][s[Byte(w, 3)]];
}

} // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, KEY_SIZE> key)
{
    constexpr int total = WORDS * (ROUNDS + 1);
    for (int i = 0; i < WORDS; ++i)
        _encryptKeys[i] = Load(key.data() + 4 * i);
    std::uint8_t rcon = 1;
    for (int i = WORDS; i < total; ++i)
    {
        std::uint32_t temp = _encryptKeys[i - 1];
        // Each eighth word is rotated, substituted and combined with the round constant, which
        // then doubles (1, 2, 4). The word halfway between is substituted only. The rest are a
        // plain XOR with the word eight places back.
        if (i % WORDS == 0)
        {
            // RotWord moves the first byte last, which is a right rotation of the little-endian word.
            temp = SubWord((temp >> 8) | (temp << 24)) ^ rcon;
            rcon = XTime(rcon);
        }
        else if (i % WORDS == 4)
            temp = SubWord(temp);
        _encryptKeys[i] = _encryptKeys[i - WORDS] ^ temp;
    }
    // The equivalent inverse cipher: round keys in reverse order, the inner ones through InvMixColumns.
    for (int round = 0; round <= ROUNDS; ++round)
        for (int c = 0; c < WORDS; ++c)
        {
            const std::uint32_t k = _encryptKeys[(ROUNDS - round) * WORDS + c];
            // The decryption tables mix the state before the round key is added, so the inner keys
            // must be mixed as well. The first and last keys are added outside any mixing and stay
            // as they are.
            _decryptKeys[round * WORDS + c] = (round == 0 || round == ROUNDS) ? k : InverseMixColumn(k);
        }
}

// Row r of the state moves left by 0, 1, 3 and 4 columns: the offsets of the 256-bit block.
void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const
{
    const auto& te = TABLES.encrypt;
    std::array<std::uint32_t, WORDS> s;
    std::array<std::uint32_t, WORDS> t;
    for (int c = 0; c < WORDS; ++c)
        s[c] = Load(in + 4 * c) ^ _encryptKeys[c];
    for (int round = 1; round < ROUNDS; ++round)
    {
        const std::uint32_t* rk = &_encryptKeys[round * WORDS];
        // Each new column draws on four old ones, so results go to t and replace s only when the
        // round is complete.
        for (int c = 0; c < WORDS; ++c)
            t[c] = te[0][Byte(s[c], 0)] ^ te[1][Byte(s[(c + 1) & 7], 1)] ^ te[2][Byte(s[(c + 3) & 7], 2)] ^
                   te[3][Byte(s[(c + 4) & 7], 3)] ^ rk[c];
        s = t;
    }
    // The last round has no column mixing, so it uses the bare S-box. The input was fully loaded
    // into s beforehand, which lets in and out be the same buffer, as EncryptCbc requires.
    const auto& sb = TABLES.sbox;
    const std::uint32_t* rk = &_encryptKeys[ROUNDS * WORDS];
    for (int c = 0; c < WORDS; ++c)
    {
        const std::uint32_t w = Pack(sb[Byte(s[c], 0)], sb[Byte(s[(c + 1) & 7], 1)], sb[Byte(s[(c + 3) & 7], 2)],
                                     sb[Byte(s[(c + 4) & 7], 3)]);
        Store(w ^ rk[c], out + 4 * c);
    }
}

void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const
{
    const auto& td = TABLES.decrypt;
    std::array<std::uint32_t, WORDS> s;
    std::array<std::uint32_t, WORDS> t;
    for (int c = 0; c < WORDS; ++c)
        s[c] = Load(in + 4 * c) ^ _decryptKeys[c];
    for (int round = 1; round < ROUNDS; ++round)
    {
        const std::uint32_t* rk = &_decryptKeys[round * WORDS];
        // The offsets undo the encryption shifts modulo 8: 1, 3 and 4 become 7, 5 and 4.
        for (int c = 0; c < WORDS; ++c)
            t[c] = td[0][Byte(s[c], 0)] ^ td[1][Byte(s[(c + 7) & 7], 1)] ^ td[2][Byte(s[(c + 5) & 7], 2)] ^
                   td[3][Byte(s[(c + 4) & 7], 3)] ^ rk[c];
        s = t;
    }
    const auto& ib = TABLES.inverseSbox;
    const std::uint32_t* rk = &_decryptKeys[ROUNDS * WORDS];
    for (int c = 0; c < WORDS; ++c)
    {
        const std::uint32_t w = Pack(ib[Byte(s[c], 0)], ib[Byte(s[(c + 7) & 7], 1)], ib[Byte(s[(c + 5) & 7], 2)],
                                     ib[Byte(s[(c + 4) & 7], 3)]);
        Store(w ^ rk[c], out + 4 * c);
    }
}

CipherResult Rijndael256::EncryptCbc(std::span<const std::uint8_t, KEY_SIZE> key,
                                     std::span<const std::uint8_t, BLOCK_SIZE> iv, std::span<const std::uint8_t> plain)
{
    const Rijndael256 cipher(key);
    // Always 1 to 32 bytes, so the padding can be recognised: 40 bytes gain 24, while 32 bytes
    // gain a whole extra block.
    const std::size_t pad = BLOCK_SIZE - plain.size() % BLOCK_SIZE;
    CipherResult result;
    result.bytes.assign(plain.begin(), plain.end());
    result.bytes.insert(result.bytes.end(), pad, static_cast<std::uint8_t>(pad));
    Block chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    for (std::size_t at = 0; at < result.bytes.size(); at += BLOCK_SIZE)
    {
        std::uint8_t* block = result.bytes.data() + at;
        for (std::size_t i = 0; i < BLOCK_SIZE; ++i)
            block[i] ^= chain[i];
        cipher.EncryptBlock(block, block);
        // The cipher text just produced is mixed into the next block, so blocks must be processed
        // in order.
        std::copy(block, block + BLOCK_SIZE, chain.begin());
    }
    result.ok = true;
    return result;
}

CipherResult Rijndael256::DecryptCbc(std::span<const std::uint8_t, KEY_SIZE> key,
                                     std::span<const std::uint8_t, BLOCK_SIZE> iv, std::span<const std::uint8_t> cipher)
{
    CipherResult result;
    if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0)
    {
        result.error =
            "cipher text of " + std::to_string(cipher.size()) + " bytes is not a whole number of 32-byte blocks";
        return result;
    }
    const Rijndael256 rijndael(key);
    result.bytes.resize(cipher.size());
    const std::uint8_t* chain = iv.data();
    for (std::size_t at = 0; at < cipher.size(); at += BLOCK_SIZE)
    {
        std::uint8_t* block = result.bytes.data() + at;
        rijndael.DecryptBlock(cipher.data() + at, block);
        for (std::size_t i = 0; i < BLOCK_SIZE; ++i)
            block[i] ^= chain[i];
        // Points into the input, which stays unmodified because decryption writes to a separate
        // buffer.
        chain = cipher.data() + at;
    }
    const std::size_t pad = result.bytes.back();
    // The range is tested first, so the scan cannot start before the buffer. A final byte of 5
    // requires the last five bytes to be 5; a final 0 is rejected.
    const bool padOk = pad >= 1 && pad <= BLOCK_SIZE &&
                       std::all_of(result.bytes.end() - static_cast<std::ptrdiff_t>(pad), result.bytes.end(),
                                   [pad](std::uint8_t b) { return b == pad; });
    if (!padOk)
    {
        // Failed decryption hands back no partial plain text.
        result.bytes.clear();
        result.error = "padding is invalid and cannot be removed (wrong key or damaged data)";
        return result;
    }
    result.bytes.resize(result.bytes.size() - pad);
    result.ok = true;
    return result;
}

} // namespace engine
