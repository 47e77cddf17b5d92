/*
 * Checks the shaping of right-to-left text, which takes and returns UTF-8. The tests go through
 * encode and decode so that they can name single characters.
 */
#include "text/Fribidixx.h"

#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Fribidixx, EmptyAndLeftToRightTextComeBackUnchanged) {
    EXPECT_EQ(fribidixx::shape(""), "");
    const std::string latin = "Hello, (world) [1 < 2] \xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD \xE2\x82\xAC";
    EXPECT_EQ(fribidixx::shape(latin), latin);
}

TEST(Fribidixx, ArabicLettersTakeJoinedFormsInLogicalOrder) {
    // seen, lam, alef, meem: lam + alef become one ligature.
    const std::wstring shaped = decode(fribidixx::shape(encode(L"\u0633\u0644\u0627\u0645")), false);
    // Initial seen, the ligature in its final form, then an isolated meem, as alef does not join
    // to the letter after it. Four letters become three characters.
    EXPECT_EQ(shaped, L"\uFEB3\uFEFC\uFEE1");

    // beh, beh, beh: initial, medial, final.
    EXPECT_EQ(decode(fribidixx::shape(encode(L"\u0628\u0628\u0628")), false), L"\uFE91\uFE92\uFE90");
}

TEST(Fribidixx, BracketsInsideAnArabicRunAreMirrored) {
    const std::wstring shaped = decode(fribidixx::shape(encode(L"\u0628(\u0628)\u0628")), false);
    ASSERT_EQ(shaped.size(), 5u);
    EXPECT_EQ(shaped[1], L')');
    EXPECT_EQ(shaped[3], L'(');
    // In a left-to-right run they stay.
    EXPECT_EQ(fribidixx::shape("a(b)c"), "a(b)c");
}

TEST(Fribidixx, CutOffSequenceAtTheEndIsHarmless) {
    for (const char* text : {"ab\xE2", "\xF0", "\xF0\x9F\x98", "\xC3"}) {
        const std::string shaped = fribidixx::shape(text);
        // Broken input may come back changed, but with at most four bytes for each one given.
        EXPECT_LE(shaped.size(), 4 * std::string(text).size());
    }
    EXPECT_EQ(fribidixx::shape("ab\xE2").substr(0, 2), "ab");
}

} // namespace
