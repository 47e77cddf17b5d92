// Our SHA-256 against OpenSSL's on a small and a large buffer.
#include "QMAPlayer/KRT/SHA256.h"

#include <openssl/sha.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

using Hasher = class SHA256;  // OpenSSL's SHA256() hides the class name here

std::vector<unsigned char> buffer(std::size_t size) {
    std::vector<unsigned char> data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>(i * 131 + 7);
    return data;
}

void ours(benchmark::State& state, Hasher::Kernel kernel) {
    const auto data = buffer(static_cast<std::size_t>(state.range(0)));
    Hasher sha(kernel);
    unsigned char digest[Hasher::HashBytes];
    for (auto _ : state) {
        sha.reset();
        sha.add(data.data(), data.size());
        sha.getHash(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void openssl(benchmark::State& state) {
    const auto data = buffer(static_cast<std::size_t>(state.range(0)));
    unsigned char digest[SHA256_DIGEST_LENGTH];
    for (auto _ : state) {
        SHA256(data.data(), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void portable(benchmark::State& state) { ours(state, Hasher::Kernel::Portable); }
void best(benchmark::State& state) { ours(state, Hasher::Kernel::Best); }

} // namespace

BENCHMARK(best)->Name("sha256/1KiB/ours")->Arg(1024);
BENCHMARK(openssl)->Name("sha256/1KiB/openssl")->Arg(1024);
BENCHMARK(best)->Name("sha256/16MiB/ours")->Arg(16 << 20);
BENCHMARK(openssl)->Name("sha256/16MiB/openssl")->Arg(16 << 20);
BENCHMARK(portable)->Name("sha256/16MiB/ours-portable")->Arg(16 << 20);
