#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// SHA-256 (FIPS 180-4), incremental.  Whole 64-byte blocks are compressed as
// they arrive; the CPU's SHA instructions are used when present.
class SHA256 {
public:
    static constexpr std::size_t HashBytes = 32;
    static constexpr std::size_t BlockBytes = 64;

    // Which compression routine an object uses; tests and benchmarks pin one.
    enum class Kernel { Best, Portable, Accelerated };

    SHA256();
    explicit SHA256(Kernel kernel);

    void reset();
    void add(const void* data, std::size_t numBytes);

    // The digest of everything added so far.  The object is left as it was, so
    // more bytes may be added afterwards.
    void getHash(unsigned char out[HashBytes]) const;
    [[nodiscard]] std::string getHash() const;

    std::string operator()(const void* data, std::size_t numBytes);
    std::string operator()(std::string_view text);

    // True when this machine has the instructions the accelerated kernel needs.
    [[nodiscard]] static bool acceleratedAvailable();

    using CompressFn = void (*)(std::uint32_t state[8], const unsigned char* blocks, std::size_t count);

private:
    CompressFn compress_;
    std::uint32_t hash_[8];
    std::uint64_t numBytes_;  // bytes already compressed, in whole blocks
    std::size_t bufferSize_;
    unsigned char buffer_[BlockBytes];
};
