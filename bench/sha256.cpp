// Our SHA-256 against OpenSSL's on a small and a large buffer.
#include "QMAPlayer/KRT/SHA256.h"

#include <openssl/sha.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using Hasher = class SHA256;  // OpenSSL's SHA256() hides the class name here

// A repeatable pattern starting 7, 138, 13. As 131 is odd, it passes through all 256 byte values
// before it repeats.
std::vector<unsigned char> buffer(std::size_t size) {
    std::vector<unsigned char> data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>(i * 131 + 7);
    return data;
}

void ours(benchmark::State& state, std::size_t size, Hasher::Kernel kernel) {
    const auto data = buffer(size);
    Hasher sha(kernel);
    unsigned char digest[Hasher::HashBytes];
    for (auto _ : state) {
        // The hasher is built once outside the loop, so reset must come before add; otherwise a
        // message would continue from the previous iteration's state.
        sha.reset();
        sha.add(data.data(), data.size());
        sha.getHash(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void openssl(benchmark::State& state, std::size_t size) {
    const auto data = buffer(size);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    for (auto _ : state) {
        // The one-shot call sets up, hashes and finishes in one step, matching the reset, add and
        // getHash sequence in ours.
        SHA256(data.data(), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// Initialising this constant registers the cases before main runs; the value itself carries no
// information.
const bool registered = [] {
    const struct {
        const char* name;
        std::size_t size;
    } sizes[] = {{"1KiB", 1024}, {"16MiB", 16u << 20}};
    for (const auto& s : sizes) {
        const std::string group = std::string("sha256/") + s.name;
        // Copied to a local so the lambdas capture it by value, since they run long after the
        // sizes array is gone.
        const std::size_t size = s.size;
        benchmark::RegisterBenchmark((group + "/ours").c_str(),
                                     [size](benchmark::State& st) { ours(st, size, Hasher::Kernel::Best); });
        benchmark::RegisterBenchmark((group + "/openssl").c_str(), [size](benchmark::State& st) { openssl(st, size); });
        benchmark::RegisterBenchmark((group + "/ours-portable").c_str(),
                                     [size](benchmark::State& st) { ours(st, size, Hasher::Kernel::Portable); });
    }
    return true;
}();

} // namespace
