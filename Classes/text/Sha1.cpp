/*
 * Computes the SHA-1 digest of a buffer and writes digests as hex. calc sets up the five state
 * words, lets pick choose a portable or an x86 SHA kernel, feeds it the whole blocks straight from
 * the source and then the padded tail from a stack buffer. Both kernels update the state in place
 * and leave it in the same layout, which is what lets calc split the message over two calls. Apart
 * from the cached CPU check, nothing is kept between calls.
 */
#include "text/Sha1.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define SHA1_HAVE_X86 1
#endif

namespace sha1 {
namespace {

// `bits` must be 1 to 31, because shifting a 32-bit value by 32 is undefined.
constexpr uint32_t rol(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

using BlocksFn = void (*)(uint32_t* state, const unsigned char* blocks, size_t count);

void processBlock(const unsigned char* block, uint32_t* state) {
    // A ring of 16 words replaces the full schedule of 80, as a new word depends on none older
    // than 16 rounds.
    uint32_t w[16];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 | uint32_t{block[4 * i + 2]} << 8 |
               uint32_t{block[4 * i + 3]};

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    // `f` is passed by value, so it is computed from b, c and d before the round shifts them.
    auto round = [&](int t, uint32_t f, uint32_t k) {
        // Modulo 16, adding 13, 8 and 2 reaches back 3, 8 and 14 rounds, and w[t & 15] still holds
        // the word from 16 rounds ago. Round 16 thus combines words 13, 8, 2 and 0.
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

void portableBlocks(uint32_t* state, const unsigned char* blocks, size_t count) {
    for (size_t i = 0; i < count; ++i) processBlock(blocks + 64 * i, state);
}

#ifdef SHA1_HAVE_X86

bool cpuHasShaExtensions() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    // Both flags must be read now, since the next query overwrites ecx.
    const bool ssse3 = ecx & (1u << 9);
    const bool sse41 = ecx & (1u << 19);
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    const bool sha = ebx & (1u << 29);
    // The kernel needs all three: SSSE3 for the byte shuffle, SSE4.1 for the final extract and SHA
    // for the rounds.
    return ssse3 && sse41 && sha;
}

// Four rounds on message group J (words 4J..4J+3). Groups from 4 on are
// scheduled in place in the ring of four: X[J] = msg2(msg1(X[J-4], X[J-3]) ^ X[J-2], X[J-1]).
// `prev` is ABCD before the previous group, from which nexte derives E.
#define SHA1_GROUP(J)                                                                                       \
    do {                                                                                                    \
        if constexpr ((J) >= 4)                                                                             \
            m[(J) % 4] = _mm_sha1msg2_epu32(                                                                \
                _mm_xor_si128(_mm_sha1msg1_epu32(m[(J) % 4], m[((J) + 1) % 4]), m[((J) + 2) % 4]),         \
                m[((J) + 3) % 4]);                                                                          \
        const __m128i e_ = _mm_sha1nexte_epu32(prev, m[(J) % 4]);                                           \
        prev = abcd;                                                                                        \
        abcd = _mm_sha1rnds4_epu32(abcd, e_, (J) / 5);                                                      \
    } while (0)

// The attribute enables these instructions for this function alone, so it may run only after
// acceleratedAvailable() has returned true.
__attribute__((target("sha,sse4.1,ssse3")))
void acceleratedBlocks(uint32_t* state, const unsigned char* blocks, size_t count) {
    // Reverses all sixteen bytes: big-endian words, word 0 in the top lane.
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607ULL, 0x08090a0b0c0d0e0fULL);
    // 0x1B reverses the four lanes, putting state[0] in the top lane where the SHA instructions
    // expect A.
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);

    for (size_t block = 0; block < count; ++block) {
        const auto* words = reinterpret_cast<const __m128i*>(blocks + 64 * block);
        const __m128i abcdSaved = abcd;
        const __m128i eSaved = e0;
        __m128i m[4];
        for (int i = 0; i < 4; ++i) m[i] = _mm_shuffle_epi8(_mm_loadu_si128(words + i), byteSwap);

        // The first group adds E directly; later groups derive it from `prev`.
        __m128i prev = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, _mm_add_epi32(e0, m[0]), 0);
        // J / 5 picks the round function and constant, changing every 20 rounds: groups 0 to 4 use
        // 0, 5 to 9 use 1, 15 to 19 use 3. It is an instruction immediate, so J must be a literal.
        SHA1_GROUP(1); SHA1_GROUP(2); SHA1_GROUP(3); SHA1_GROUP(4);
        SHA1_GROUP(5); SHA1_GROUP(6); SHA1_GROUP(7); SHA1_GROUP(8); SHA1_GROUP(9);
        SHA1_GROUP(10); SHA1_GROUP(11); SHA1_GROUP(12); SHA1_GROUP(13); SHA1_GROUP(14);
        SHA1_GROUP(15); SHA1_GROUP(16); SHA1_GROUP(17); SHA1_GROUP(18); SHA1_GROUP(19);

        // Rotates A from before the last group into the final E and adds the saved E in one step.
        e0 = _mm_sha1nexte_epu32(prev, eSaved);
        abcd = _mm_add_epi32(abcd, abcdSaved);
    }

    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = static_cast<uint32_t>(_mm_extract_epi32(e0, 3));
}

#undef SHA1_GROUP

#else

bool cpuHasShaExtensions() { return false; }

#endif

// Kernel::Best falls back to the portable code when the CPU lacks the extensions.
BlocksFn pick(Kernel kernel) {
#ifdef SHA1_HAVE_X86
    if (kernel == Kernel::Best && acceleratedAvailable()) return acceleratedBlocks;
#else
    (void)kernel;
#endif
    return portableBlocks;
}

} // namespace

bool acceleratedAvailable() {
    // The CPU is queried once, on the first call.
    static const bool available = cpuHasShaExtensions();
    return available;
}

void calc(const void* src, int bytelength, unsigned char* hash, Kernel kernel) {
    const BlocksFn blocksFn = pick(kernel);
    uint32_t state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const auto* bytes = static_cast<const unsigned char*>(src);
    // A zero or negative length hashes the empty message, and `src` is then not read.
    const uint64_t length = bytelength > 0 ? static_cast<uint64_t>(bytelength) : 0;

    const uint64_t done = length / 64 * 64;
    if (done) blocksFn(state, bytes, static_cast<size_t>(done / 64));

    // The tail, the 0x80 marker, zeros and the bit length: one or two blocks.
    unsigned char block[128] = {};
    const size_t rest = static_cast<size_t>(length - done);
    if (rest) std::memcpy(block, bytes + done, rest);
    block[rest] = 0x80;
    // The marker and the 8-byte length need 9 bytes: a rest of 55 just fills one block, while 56
    // needs a second.
    const size_t total = rest < 56 ? 64 : 128;
    const uint64_t bits = length * 8;
    // Stores the bit count big-endian at the end of the last block: for 3 bytes it is 24, so
    // block[63] is 24 and the seven bytes before it are 0.
    for (int i = 0; i < 8; ++i) block[total - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    blocksFn(state, block, total / 64);

    for (int i = 0; i < 5; ++i) {
        hash[4 * i] = static_cast<unsigned char>(state[i] >> 24);
        hash[4 * i + 1] = static_cast<unsigned char>(state[i] >> 16);
        hash[4 * i + 2] = static_cast<unsigned char>(state[i] >> 8);
        hash[4 * i + 3] = static_cast<unsigned char>(state[i]);
    }
}

// `hexstring` needs room for 41 characters, the terminating NUL included. The high half of each
// byte comes first, so 0xA9 gives "a9".
void toHexString(const unsigned char* hash, char* hexstring) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 20; ++i) {
        hexstring[2 * i] = kDigits[hash[i] >> 4];
        hexstring[2 * i + 1] = kDigits[hash[i] & 0x0F];
    }
    hexstring[40] = '\0';
}

} // namespace sha1
