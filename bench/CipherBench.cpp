// Settings cipher throughput on 1 MB: our Rijndael-256 CBC against libmcrypt's "rijndael-256" in CBC mode.
#include "engine/crypto/Rijndael256.h"

#include <benchmark/benchmark.h>
#include <mcrypt.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t MEGABYTE = 1 << 20;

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
    plain.push_back(1);
    for (auto _ : state)
    {
        // The same work as ours: a fresh key schedule and a copy of the text for each message.
        std::vector<std::uint8_t> data = plain;
        MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
        mcrypt_generic_init(td, const_cast<std::uint8_t*>(KEY.data()), 32, const_cast<std::uint8_t*>(IV.data()));
        mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MEGABYTE));
}

void OursDecrypt(benchmark::State& state)
{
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
        mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MEGABYTE));
}

BENCHMARK(OursEncrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(LibmcryptEncrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(OursDecrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(LibmcryptDecrypt)->Unit(benchmark::kMillisecond);

// Prints the usual table, then how many times faster ours is than libmcrypt's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* what : {"Encrypt", "Decrypt"})
    {
        const double ours = reporter.seconds[std::string("Ours") + what];
        const double theirs = reporter.seconds[std::string("Libmcrypt") + what];
        if (ours > 0.0 && theirs > 0.0)
            std::printf("%s 1 MB: ours %.3f ms, libmcrypt %.3f ms, libmcrypt/ours = %.2f\n", what, ours, theirs,
                        theirs / ours);
    }
    benchmark::Shutdown();
    return 0;
}
