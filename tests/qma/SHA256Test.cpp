/*
 * Checks the SHA-256 hasher against fixed digests and against OpenSSL, running each test once per
 * kernel. Tests get their hashers from make(), which passes on the kernel under test, and
 * opensslHex gives the expected text for inputs without a known digest. The accelerated runs are
 * skipped on a CPU that lacks the instructions.
 */
#include "QMAPlayer/KRT/SHA256.h"

#include <openssl/sha.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// OpenSSL's SHA256() function hides the class name in this file.
using Hasher = class SHA256;

// Returns lower-case hex, high half of each byte first, to match the hasher's own text: 0xba
// becomes "ba".
std::string opensslHex(const unsigned char* data, std::size_t size) {
    unsigned char raw[SHA256_DIGEST_LENGTH];
    ::SHA256(data, size, raw);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : raw) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

class Sha256Kernels : public ::testing::TestWithParam<SHA256::Kernel> {
protected:
    // A skip in SetUp also keeps the test body from running, so make() is never asked for a kernel
    // the CPU cannot execute.
    void SetUp() override {
        if (GetParam() == SHA256::Kernel::Accelerated && !SHA256::acceleratedAvailable())
            GTEST_SKIP() << "no SHA instructions on this CPU";
    }
    Hasher make() const { return Hasher(GetParam()); }
};

TEST_P(Sha256Kernels, MatchesStandardVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // The 56-byte input matters: with the 0x80 byte and the 8-byte length it needs 65 bytes, one
    // more than a block, so padding spills into a second block.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        auto sha = make();
        EXPECT_EQ(sha(c.input), c.digest) << "input of " << c.input.size() << " bytes";
    }
}

TEST_P(Sha256Kernels, AgreesWithOpenSslForEveryShortLength) {
    std::vector<unsigned char> data(130);
    // 37 is odd, so no byte value repeats within the buffer and a misplaced byte changes the
    // digest.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 37 + 11);
    // Lengths 0 to 130 cross both padding limits, 55 to 56 and 119 to 120, and both block ends, 64
    // and 128.
    for (std::size_t len = 0; len <= data.size(); ++len) {
        auto sha = make();
        EXPECT_EQ(sha(data.data(), len), opensslHex(data.data(), len)) << "length " << len;
    }
}

TEST_P(Sha256Kernels, PiecewiseAddEqualsOneAdd) {
    std::vector<unsigned char> data(1000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i ^ (i >> 3));
    const std::string whole = opensslHex(data.data(), data.size());
    // Sizes around 64 make pieces end just before, on and just after a block boundary. The last
    // piece is usually shorter: 127 goes in seven times and leaves 111.
    for (std::size_t piece : {1u, 63u, 64u, 65u, 127u}) {
        auto sha = make();
        for (std::size_t at = 0; at < data.size(); at += piece)
            sha.add(data.data() + at, std::min(piece, data.size() - at));
        EXPECT_EQ(sha.getHash(), whole) << "pieces of " << piece;
    }
}

TEST_P(Sha256Kernels, GetHashLeavesTheStateUsable) {
    auto sha = make();
    sha.add("ab", 2);
    const std::string first = sha.getHash();
    // Asking twice must give the same text, so finishing the hash may not alter the running state.
    EXPECT_EQ(sha.getHash(), first);
    sha.add("c", 1);
    EXPECT_EQ(sha.getHash(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // Past a block boundary the buffered tail must survive getHash too.
    std::string text(100, 'x');
    auto sha2 = make();
    // 70 bytes are one full block plus 6 buffered bytes; the later 30 must join those 6.
    sha2.add(text.data(), 70);
    (void)sha2.getHash();
    sha2.add(text.data() + 70, 30);
    EXPECT_EQ(sha2.getHash(), opensslHex(reinterpret_cast<const unsigned char*>(text.data()), text.size()));

    unsigned char raw[SHA256::HashBytes];
    sha2.getHash(raw);
    // The first two hex digits, read in base 16, must equal the first raw byte.
    EXPECT_EQ(raw[0], std::stoi(sha2.getHash().substr(0, 2), nullptr, 16));
}

INSTANTIATE_TEST_SUITE_P(, Sha256Kernels,
                         ::testing::Values(SHA256::Kernel::Portable, SHA256::Kernel::Accelerated),
                         [](const auto& info) {
                             // These names end up in the test names, so they may hold only
                             // letters, digits and underscores.
                             return info.param == SHA256::Kernel::Portable ? "Portable" : "Accelerated";
                         });

} // namespace
