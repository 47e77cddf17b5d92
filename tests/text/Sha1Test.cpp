#include "text/Sha1.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string hexOf(const void* data, int size) {
    unsigned char digest[20];
    sha1::calc(data, size, digest);
    char hex[41];
    sha1::toHexString(digest, hex);
    return hex;
}

std::string hexOf(const std::string& text) { return hexOf(text.data(), static_cast<int>(text.size())); }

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

TEST(Sha1, StandardVectors) {
    EXPECT_EQ(hexOf(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hexOf("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hexOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(hexOf("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopq"
                    "rstnopqrstu"),
              "a49b2446a02c645bf419f995b67091253a04a259");
    EXPECT_EQ(hexOf(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1, NegativeCountHashesNothing) {
    const char byte = 'x';
    EXPECT_EQ(hexOf(&byte, -1), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hexOf(nullptr, 0), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Sha1, MatchesOpenSslAtPaddingBoundariesAndRandomLengths) {
    std::mt19937 random(20261229);
    std::vector<size_t> lengths = {1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 4095, 4096};
    for (int i = 0; i < 40; ++i) lengths.push_back(std::uniform_int_distribution<size_t>(0, 20000)(random));
    for (const size_t length : lengths) {
        std::vector<unsigned char> data(length);
        for (auto& b : data) b = static_cast<unsigned char>(random());
        EXPECT_EQ(hexOf(data.data(), static_cast<int>(length)), opensslHex(data)) << "length " << length;
    }
}

TEST(Sha1, HexStringWritesFortyDigitsAndANul) {
    unsigned char digest[20];
    for (int i = 0; i < 20; ++i) digest[i] = static_cast<unsigned char>(i * 13 + 0x0F);
    char hex[48];
    std::memset(hex, '#', sizeof hex);
    sha1::toHexString(digest, hex);
    EXPECT_EQ(std::string(hex), "0f1c293643505d6a7784919eabb8c5d2dfecf906");
    EXPECT_EQ(hex[40], '\0');
    for (size_t i = 41; i < sizeof hex; ++i) EXPECT_EQ(hex[i], '#') << i;
}

} // namespace
