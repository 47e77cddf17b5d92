/*
 * Checks the SHA-1 routine against published digests and against OpenSSL. hexOf runs calc and
 * toHexString in one go, so the expected values are plain hex strings. The parameterized tests
 * repeat the same checks for both kernels, and the last one looks at the hex output on its own.
 */
#include "text/Sha1.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string hexOf(const void* data, int size, sha1::Kernel kernel = sha1::Kernel::Best) {
    unsigned char digest[20];
    sha1::calc(data, size, digest, kernel);
    // 40 digits and the closing NUL.
    char hex[41];
    sha1::toHexString(digest, hex);
    return hex;
}

std::string hexOf(const std::string& text, sha1::Kernel kernel = sha1::Kernel::Best) {
    return hexOf(text.data(), static_cast<int>(text.size()), kernel);
}

// Does its own hex conversion instead of calling toHexString, so the reference shares no code with
// what is tested.
std::string opensslHex(const std::vector<unsigned char>& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EXPECT_EQ(EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha1(), nullptr), 1);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < size; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

// Both kernels run the same vectors; on a CPU without SHA instructions the
// best kernel is the portable one and the pair still runs.
class Sha1Kernels : public ::testing::TestWithParam<sha1::Kernel> {};

TEST_P(Sha1Kernels, StandardVectors) {
    const auto k = GetParam();
    // This picks the std::string overload: a Kernel, being a scoped enum, does not convert to the
    // int size of the other one.
    EXPECT_EQ(hexOf("", k), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hexOf("abc", k), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hexOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", k),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(hexOf("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopq"
                    "rstnopqrstu",
                    k),
              "a49b2446a02c645bf419f995b67091253a04a259");
    // 1000000 bytes are exactly 15625 blocks of 64, so the padding fills a block of its own.
    EXPECT_EQ(hexOf(std::string(1000000, 'a'), k), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST_P(Sha1Kernels, NegativeCountHashesNothing) {
    const char byte = 'x';
    // A negative count is treated as zero and gives the digest of empty input.
    EXPECT_EQ(hexOf(&byte, -1, GetParam()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hexOf(nullptr, 0, GetParam()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST_P(Sha1Kernels, MatchesOpenSslAtPaddingBoundariesAndRandomLengths) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(20261229);
    // Padding takes at least 9 bytes, one marker and eight for the length. 55 bytes still fit into
    // one block (55 + 9 = 64), 56 need a second; 119 and 120 are the same step one block later.
    std::vector<size_t> lengths = {1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 4095, 4096, 5u << 20};
    for (int i = 0; i < 40; ++i) lengths.push_back(std::uniform_int_distribution<size_t>(0, 20000)(random));
    for (const size_t length : lengths) {
        std::vector<unsigned char> data(length);
        for (auto& b : data) b = static_cast<unsigned char>(random());
        EXPECT_EQ(hexOf(data.data(), static_cast<int>(length), GetParam()), opensslHex(data)) << "length " << length;
    }
}

INSTANTIATE_TEST_SUITE_P(, Sha1Kernels, ::testing::Values(sha1::Kernel::Best, sha1::Kernel::Portable),
                         [](const auto& info) { return info.param == sha1::Kernel::Best ? "Best" : "Portable"; });

TEST(Sha1, HexStringWritesFortyDigitsAndANul) {
    unsigned char digest[20];
    // The first byte, 0x0F, needs a leading zero digit. The last is 19 * 13 + 15 = 262, which the
    // cast wraps to 0x06.
    for (int i = 0; i < 20; ++i) digest[i] = static_cast<unsigned char>(i * 13 + 0x0F);
    char hex[48];
    // The filler reveals a write beyond the NUL: positions 41 to 47 must still hold it.
    std::memset(hex, '#', sizeof hex);
    sha1::toHexString(digest, hex);
    EXPECT_EQ(std::string(hex), "0f1c293643505d6a7784919eabb8c5d2dfecf906");
    EXPECT_EQ(hex[40], '\0');
    for (size_t i = 41; i < sizeof hex; ++i) EXPECT_EQ(hex[i], '#') << i;
}

} // namespace
