/*
 * Computes SHA-256 over data supplied in pieces of any length. The constructor picks a compression
 * kernel, portable or using the x86 SHA instructions, and both update the same eight-word state in
 * the same layout. add() compresses whole 64-byte blocks and buffers the rest; getHash() pads a
 * copy of that rest and finishes on a copy of the state. The call operators do reset, add and
 * getHash in one go.
 */
#include "QMAPlayer/KRT/SHA256.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define SHA256_HAVE_X86 1
#endif

namespace {

// One constant per round, in round order; the accelerated kernel loads them four at a time, so
// they must stay contiguous.
constexpr std::uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t Initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must lie in 1 to 31, since a shift by 32 is undefined; the callers here use 2 to 25.
inline std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Reads a big-endian word whatever the CPU's byte order: 61 62 63 80 becomes 0x61626380. The casts
// keep a high first byte from being shifted into the sign bit of an int.
inline std::uint32_t loadBE(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Updates state in place over count consecutive 64-byte blocks; a count of 0 changes nothing.
void compressPortable(std::uint32_t state[8], const unsigned char* blocks, std::size_t count) {
    for (; count > 0; --count, blocks += SHA256::BlockBytes) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i) w[i] = loadBE(blocks + 4 * i);
        // Extends 16 message words to 64, each from four earlier ones: w[16] uses w[0], w[1], w[9]
        // and w[14].
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
            const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // The block's result is added to the state it started from, modulo 2^32, and carries over
        // into the next block.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#ifdef SHA256_HAVE_X86

// Checks each extension that compressAccelerated() is compiled for; running it on a CPU that lacks
// one would raise an illegal instruction. A CPUID leaf that is not available counts as no support.
bool cpuHasShaExtensions() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
    const bool ssse3 = ecx & (1u << 9);
    const bool sse41 = ecx & (1u << 19);
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    const bool sha = ebx & (1u << 29);
    return ssse3 && sse41 && sha;
}

// Four rounds on the message words in `msg` (already byte-swapped).
#define SHA256_ROUNDS4(msg, k)                                                        \
    do {                                                                              \
        __m128i m_ = _mm_add_epi32((msg), _mm_loadu_si128(reinterpret_cast<const __m128i*>(k))); \
        state1 = _mm_sha256rnds2_epu32(state1, state0, m_);                           \
        m_ = _mm_shuffle_epi32(m_, 0x0E);                                             \
        state0 = _mm_sha256rnds2_epu32(state0, state1, m_);                           \
    } while (0)

// X[n] = msg2(msg1(X[n-4], X[n-3]) + (X[n-2]:X[n-1] shifted by one word), X[n-1])
#define SHA256_SCHEDULE(x0, x1, x2, x3) \
    x0 = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(x0, x1), _mm_alignr_epi8(x3, x2, 4)), x3)

// The attribute enables these instructions for this function alone, so the rest of the file still
// runs on older CPUs. It may therefore be called only after cpuHasShaExtensions() has returned
// true.
__attribute__((target("sha,sse4.1,ssse3")))
void compressAccelerated(std::uint32_t state[8], const unsigned char* blocks, std::size_t count) {
    // Reverses the bytes within each 32-bit lane (source indexes 3, 2, 1, 0, then 7, 6, 5, 4),
    // doing for four words what loadBE() does for one.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);

    // The round instruction wants the words grouped as ABEF and CDGH, not in array order, so they
    // are regrouped once here and restored after the last block.
    __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));        // DCBA
    __m128i state1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)); // HGFE
    tmp = _mm_shuffle_epi32(tmp, 0xB1);                                             // CDAB
    state1 = _mm_shuffle_epi32(state1, 0x1B);                                       // EFGH
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);                               // ABEF
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);                                    // CDGH

    for (; count > 0; --count, blocks += SHA256::BlockBytes) {
        const __m128i abefSaved = state0;
        const __m128i cdghSaved = state1;
        const auto* in = reinterpret_cast<const __m128i*>(blocks);
        __m128i x0 = _mm_shuffle_epi8(_mm_loadu_si128(in + 0), byteSwap);
        __m128i x1 = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), byteSwap);
        __m128i x2 = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), byteSwap);
        __m128i x3 = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), byteSwap);

        SHA256_ROUNDS4(x0, K + 0);
        SHA256_ROUNDS4(x1, K + 4);
        SHA256_ROUNDS4(x2, K + 8);
        SHA256_ROUNDS4(x3, K + 12);
        // Each pass replaces all 16 words held in x0 to x3 and runs 16 rounds, so three passes
        // cover rounds 16 to 63. The order matters: x1 is computed from the x0 just renewed, and
        // so on round the ring.
        for (int k = 16; k < 64; k += 16) {
            SHA256_SCHEDULE(x0, x1, x2, x3);
            SHA256_ROUNDS4(x0, K + k);
            SHA256_SCHEDULE(x1, x2, x3, x0);
            SHA256_ROUNDS4(x1, K + k + 4);
            SHA256_SCHEDULE(x2, x3, x0, x1);
            SHA256_ROUNDS4(x2, K + k + 8);
            SHA256_SCHEDULE(x3, x0, x1, x2);
            SHA256_ROUNDS4(x3, K + k + 12);
        }

        state0 = _mm_add_epi32(state0, abefSaved);
        state1 = _mm_add_epi32(state1, cdghSaved);
    }

    // Undoes the regrouping, so that the stored state has the layout compressPortable() uses.
    tmp = _mm_shuffle_epi32(state0, 0x1B);       // FEBA
    state1 = _mm_shuffle_epi32(state1, 0xB1);    // DCHG
    state0 = _mm_blend_epi16(tmp, state1, 0xF0); // DCBA
    state1 = _mm_alignr_epi8(state1, tmp, 8);    // HGFE
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), state1);
}

#undef SHA256_ROUNDS4
#undef SHA256_SCHEDULE

#else

bool cpuHasShaExtensions() { return false; }

#endif

// Portable is honoured as asked; any other kernel value gets the accelerated function only if the
// CPU supports it, and falls back silently otherwise. The CPU is probed once, on first use.
SHA256::CompressFn pick(SHA256::Kernel kernel) {
#ifdef SHA256_HAVE_X86
    static const bool accelerated = cpuHasShaExtensions();
    if (kernel != SHA256::Kernel::Portable && accelerated) return compressAccelerated;
#else
    (void)kernel;
#endif
    return compressPortable;
}

} // namespace

SHA256::SHA256() : SHA256(Kernel::Best) {}

SHA256::SHA256(Kernel kernel) : compress_(pick(kernel)) { reset(); }

// Tells what the CPU can do, not which kernel a given object uses.
bool SHA256::acceleratedAvailable() {
    static const bool available = cpuHasShaExtensions();
    return available;
}

// Leaves compress_ alone, so the object keeps its kernel. Old buffer bytes may remain, as
// bufferSize_ decides how many count.
void SHA256::reset() {
    std::memcpy(hash_, Initial, sizeof hash_);
    numBytes_ = 0;
    bufferSize_ = 0;
}

// Tops up the buffer, compresses whole blocks straight from the input, then buffers the remainder.
// With 10 bytes buffered, adding 150 takes 54 to complete a block, compresses 64 directly and
// keeps 32. Between calls bufferSize_ stays below 64, and numBytes_ counts compressed bytes only.
void SHA256::add(const void* data, std::size_t numBytes) {
    // Also keeps a null pointer with zero length away from memcpy.
    if (numBytes == 0) return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (bufferSize_ > 0) {
        const std::size_t take = numBytes < BlockBytes - bufferSize_ ? numBytes : BlockBytes - bufferSize_;
        std::memcpy(buffer_ + bufferSize_, bytes, take);
        bufferSize_ += take;
        bytes += take;
        numBytes -= take;
        if (bufferSize_ < BlockBytes) return;
        compress_(hash_, buffer_, 1);
        numBytes_ += BlockBytes;
        bufferSize_ = 0;
    }
    const std::size_t blocks = numBytes / BlockBytes;
    if (blocks > 0) {
        compress_(hash_, bytes, blocks);
        numBytes_ += blocks * BlockBytes;
        bytes += blocks * BlockBytes;
        numBytes -= blocks * BlockBytes;
    }
    if (numBytes > 0) {
        std::memcpy(buffer_, bytes, numBytes);
        bufferSize_ = numBytes;
    }
}

void SHA256::getHash(unsigned char out[HashBytes]) const {
    // Finalise on copies: the running state stays usable for further add().
    std::uint32_t state[8];
    std::memcpy(state, hash_, sizeof state);
    unsigned char tail[2 * BlockBytes] = {};
    std::memcpy(tail, buffer_, bufferSize_);
    tail[bufferSize_] = 0x80;
    // The 0x80 marker and the 8-byte length must fit behind the rest: 55 bytes give 55 + 1 + 8 =
    // 64, one block, while 56 need a second.
    const std::size_t tailBytes = bufferSize_ < 56 ? BlockBytes : 2 * BlockBytes;
    // The length is in bits and covers the message without its padding; three bytes give 24, so
    // the final tail byte is 0x18 and the seven before it are 0.
    const std::uint64_t bits = (numBytes_ + bufferSize_) * 8;
    for (int i = 0; i < 8; ++i) tail[tailBytes - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    compress_(state, tail, tailBytes / BlockBytes);
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = static_cast<unsigned char>(state[i] >> 24);
        out[4 * i + 1] = static_cast<unsigned char>(state[i] >> 16);
        out[4 * i + 2] = static_cast<unsigned char>(state[i] >> 8);
        out[4 * i + 3] = static_cast<unsigned char>(state[i]);
    }
}

std::string SHA256::getHash() const {
    static constexpr char digits[] = "0123456789abcdef";
    unsigned char raw[HashBytes];
    getHash(raw);
    std::string hex(2 * HashBytes, '0');
    for (std::size_t i = 0; i < HashBytes; ++i) {
        // High half first: byte 0x0a becomes "0a", so the result always has 64 lowercase
        // characters.
        hex[2 * i] = digits[raw[i] >> 4];
        hex[2 * i + 1] = digits[raw[i] & 0x0f];
    }
    return hex;
}

// Drops anything added before. The state is not reset afterwards, so a following add() continues
// this message.
std::string SHA256::operator()(const void* data, std::size_t numBytes) {
    reset();
    add(data, numBytes);
    return getHash();
}

std::string SHA256::operator()(std::string_view text) { return (*this)(text.data(), text.size()); }
