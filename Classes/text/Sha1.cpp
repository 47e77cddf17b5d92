#include "text/Sha1.h"

#include <cstdint>
#include <cstring>

namespace sha1 {
namespace {

constexpr uint32_t rol(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

void processBlock(const unsigned char* block, uint32_t* state) {
    uint32_t w[16];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 | uint32_t{block[4 * i + 2]} << 8 |
               uint32_t{block[4 * i + 3]};

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    auto round = [&](int t, uint32_t f, uint32_t k) {
        if (t >= 16) w[t & 15] = rol(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
        const uint32_t temp = rol(a, 5) + f + e + k + w[t & 15];
        e = d;
        d = c;
        c = rol(b, 30);
        b = a;
        a = temp;
    };
    // Four loops rather than one with a branch per round: the compiler
    // schedules each group's function without the selection.
    for (int t = 0; t < 20; ++t) round(t, (b & c) | (~b & d), 0x5A827999);
    for (int t = 20; t < 40; ++t) round(t, b ^ c ^ d, 0x6ED9EBA1);
    for (int t = 40; t < 60; ++t) round(t, (b & c) | (b & d) | (c & d), 0x8F1BBCDC);
    for (int t = 60; t < 80; ++t) round(t, b ^ c ^ d, 0xCA62C1D6);
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

} // namespace

void calc(const void* src, int bytelength, unsigned char* hash) {
    uint32_t state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const auto* bytes = static_cast<const unsigned char*>(src);
    const uint64_t length = bytelength > 0 ? static_cast<uint64_t>(bytelength) : 0;

    uint64_t done = 0;
    for (; length - done >= 64; done += 64) processBlock(bytes + done, state);

    // The tail, the 0x80 marker, zeros and the bit length: one or two blocks.
    unsigned char block[128] = {};
    const size_t rest = static_cast<size_t>(length - done);
    if (rest) std::memcpy(block, bytes + done, rest);
    block[rest] = 0x80;
    const size_t total = rest < 56 ? 64 : 128;
    const uint64_t bits = length * 8;
    for (int i = 0; i < 8; ++i) block[total - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    processBlock(block, state);
    if (total == 128) processBlock(block + 64, state);

    for (int i = 0; i < 5; ++i) {
        hash[4 * i] = static_cast<unsigned char>(state[i] >> 24);
        hash[4 * i + 1] = static_cast<unsigned char>(state[i] >> 16);
        hash[4 * i + 2] = static_cast<unsigned char>(state[i] >> 8);
        hash[4 * i + 3] = static_cast<unsigned char>(state[i]);
    }
}

void toHexString(const unsigned char* hash, char* hexstring) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 20; ++i) {
        hexstring[2 * i] = kDigits[hash[i] >> 4];
        hexstring[2 * i + 1] = kDigits[hash[i] & 0x0F];
    }
    hexstring[40] = '\0';
}

} // namespace sha1
