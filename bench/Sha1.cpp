/*
 * Compares the project's SHA-1 with OpenSSL's on one small and one large buffer. A static
 * initialiser registers three benchmarks per size, the best kernel, the portable kernel and
 * OpenSSL, and each hashes the same bytes so that the throughput figures can be compared.
 */
#include "text/Sha1.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> data(size_t size) {
    std::vector<unsigned char> bytes(size);
    // The cast keeps the low 8 bits, giving a repeatable pattern: i = 2 gives 269, stored as 13.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    return bytes;
}

void ours(benchmark::State& state, size_t size, sha1::Kernel kernel) {
    const auto bytes = data(size);
    unsigned char digest[20];
    // Records which code the best kernel can use on this machine, since its figures mean little
    // without that.
    if (kernel == sha1::Kernel::Best)
        state.SetLabel(sha1::acceleratedAvailable() ? "sha instructions" : "portable (no sha instructions)");
    for (auto _ : state) {
        sha1::calc(bytes.data(), static_cast<int>(bytes.size()), digest, kernel);
        // Marks the digest as used, so the optimiser cannot drop the hashing.
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void openssl(benchmark::State& state, size_t size) {
    const auto bytes = data(size);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.data(), bytes.size(), digest, &digestSize, EVP_sha1(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The constant exists only for its initialiser, which registers the benchmarks before main runs
// them.
const bool registered = [] {
    const struct {
        const char* name;
        size_t size;
    } sizes[] = {{"64B", 64}, {"1MiB", 1 << 20}};
    for (const auto& s : sizes) {
        benchmark::RegisterBenchmark((std::string("sha1/") + s.name + "/ours").c_str(), ours, s.size,
                                     sha1::Kernel::Best);
        benchmark::RegisterBenchmark((std::string("sha1/") + s.name + "/ours-portable").c_str(), ours, s.size,
                                     sha1::Kernel::Portable);
        benchmark::RegisterBenchmark((std::string("sha1/") + s.name + "/openssl").c_str(), openssl, s.size);
    }
    return true;
}();

} // namespace
