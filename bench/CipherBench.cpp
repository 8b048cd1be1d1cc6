// Settings cipher throughput on 1 MB: our Rijndael-256 CBC against libmcrypt's "rijndael-256" in CBC mode.
#include "bench/BenchRatios.h"
#include "engine/crypto/Rijndael256.h"

#include <benchmark/benchmark.h>
#include <mcrypt.h>

#include <string>
#include <vector>

namespace
{

constexpr std::size_t MEGABYTE = 1 << 20;

// The factor 131 is odd, so 256 bytes in a row are all different before the pattern repeats: 7,
// 138, 13 (269 - 256) and so on.
std::vector<std::uint8_t> Plain()
{
    std::vector<std::uint8_t> bytes(MEGABYTE - 1); // one byte short, so both pad to exactly 1 MB
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return bytes;
}

const engine::Rijndael256::Key KEY{'b', 'e', 'n', 'c', 'h'};
const engine::Rijndael256::Block IV{'i', 'v'};

void OursEncrypt(benchmark::State& state)
{
    const auto plain = Plain();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Rijndael256::EncryptCbc(KEY, IV, plain));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MEGABYTE));
}

void LibmcryptEncrypt(benchmark::State& state)
{
    auto plain = Plain();
    // mcrypt_generic adds no padding and block modes need whole blocks, so the one missing byte is
    // added by hand. That makes 1,048,576 bytes, or 32,768 blocks of 32.
    plain.push_back(1);
    for (auto _ : state)
    {
        // The same work as ours: a fresh key schedule and a copy of the text for each message.
        std::vector<std::uint8_t> data = plain;
        // The casts are there because the C interface takes non-const pointers; the null
        // directories select the library's default module locations.
        MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
        // 32 is the key length in bytes. The IV has no length argument: the library reads one
        // block, which is 32 bytes for this cipher.
        mcrypt_generic_init(td, const_cast<std::uint8_t*>(KEY.data()), 32, const_cast<std::uint8_t*>(IV.data()));
        // Encrypts in place, which is why each pass works on its own copy and leaves plain
        // unchanged for the next.
        mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MEGABYTE));
}

void OursDecrypt(benchmark::State& state)
{
    // Encrypted once, outside the timed loop. Both decryption benchmarks take their input from
    // this same call, so they work on identical bytes.
    const auto cipher = engine::Rijndael256::EncryptCbc(KEY, IV, Plain()).bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Rijndael256::DecryptCbc(KEY, IV, cipher));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MEGABYTE));
}

void LibmcryptDecrypt(benchmark::State& state)
{
    const auto cipher = engine::Rijndael256::EncryptCbc(KEY, IV, Plain()).bytes;
    for (auto _ : state)
    {
        std::vector<std::uint8_t> data = cipher;
        MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
        mcrypt_generic_init(td, const_cast<std::uint8_t*>(KEY.data()), 32, const_cast<std::uint8_t*>(IV.data()));
        // Decrypts in place and leaves the padding on the end, as the library does not strip it.
        mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MEGABYTE));
}

// The unit affects only the printed table; the ratios are computed from times converted back to
// seconds.
BENCHMARK(OursEncrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(LibmcryptEncrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(OursDecrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(LibmcryptDecrypt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The second and third strings must match the registered benchmark names exactly, or the ratio
    // prints as n/a. These are ratios of times, so a figure below 1 means ours is faster.
    return bench::RunWithRatios(argc, argv,
                                {{"encrypt 1 MB vs libmcrypt", "OursEncrypt", "LibmcryptEncrypt"},
                                 {"decrypt 1 MB vs libmcrypt", "OursDecrypt", "LibmcryptDecrypt"}});
}
