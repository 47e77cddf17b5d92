/*
 * Checks the folding, case mapping and slug building of letters with diacritics, in a
 * wide-character and a UTF-8 version. Three parallel strings hold the expected table and drive the
 * wide tests. The UTF-8 tests spell out their bytes and cover what has no wide counterpart:
 * malformed and cut-off sequences. Where the two versions differ on purpose or by nature, the
 * tests pin both results.
 */
#include "text/Diacritics.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <stdexcept>

namespace {

// The whole table, capitals and small letters in the same places.
const std::wstring kCapitals = L"\u0104\u00C1\u00C2\u0102\u00C4\u0106\u00C7\u010C\u010E\u00C9\u0118\u00CB\u011A"
                               L"\u00CD\u00CE\u013D\u0139\u0143\u0147\u00D3\u00D4\u0150\u00D6\u0154\u0158\u015A"
                               L"\u0160\u015E\u0164\u0162\u016E\u00DA\u0170\u00DC\u00DD\u0179\u017D\u017B";
// Must stay aligned with the capitals and with the base letters below: the first places hold
// U+0104, U+0105 and A. A letter moved in one string alone breaks the comparisons.
const std::wstring kSmall = L"\u0105\u00E1\u00E2\u0103\u00E4\u0107\u00E7\u010D\u010F\u00E9\u0119\u00EB\u011B"
                            L"\u00ED\u00EE\u013E\u013A\u0144\u0148\u00F3\u00F4\u0151\u00F6\u0155\u0159\u015B"
                            L"\u0161\u015F\u0165\u0163\u016F\u00FA\u0171\u00FC\u00FD\u017A\u017E\u017C";
const std::wstring kBaseCapitals = L"AAAAACCCDEEEEIILLNNOOOORRSSSTTUUUUYZZZ";

// Applied to the base letters A to Z, so the rules for other alphabets do not matter here.
std::wstring asciiLower(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

TEST(Diacritics, WideTablesHoldExactlyTheListedLetters) {
    ASSERT_EQ(kCapitals.size(), 38u);
    EXPECT_EQ(diacritics::fold(kCapitals), kBaseCapitals);
    EXPECT_EQ(diacritics::fold(kSmall), asciiLower(kBaseCapitals));
    EXPECT_EQ(diacritics::upper(kSmall), kCapitals);
    EXPECT_EQ(diacritics::lower(kCapitals), kSmall);

    const diacritics::DiacriticsUnicode_t table;
    int folds = 0, uppers = 0, lowers = 0;
    // Walks far past the table's end at U+017E, so that a stray entry elsewhere would raise one of
    // the counts.
    for (wchar_t c = 0x80; c < 0x3000; ++c) {
        const std::wstring one(1, c);
        if (table.get(c) != 0) {
            ++folds;
            EXPECT_GE(c, 0xA0);
            EXPECT_LE(c, 0x17E);
        }
        // The comparison yields a bool, which adds 0 or 1.
        uppers += table.upper(one) != one;
        lowers += table.lower(one) != one;
    }
    // 38 capitals, 38 small letters and the no-break space, which folds to a blank.
    EXPECT_EQ(folds, 77);
    EXPECT_EQ(uppers, 38);
    EXPECT_EQ(lowers, 38);
    EXPECT_EQ(table.get(0xA0), L' ');
    // Zero means "no entry". Plain ASCII has none either, whereas the UTF-8 version's get returns
    // "x" for "x".
    EXPECT_EQ(table.get(L'x'), 0);
    // Not in the table: Ł ł Đ đ ß.
    EXPECT_EQ(table.fold(L"\u0141\u0142\u0110\u0111\u00DF"), L"");
    // Case mapping keeps a letter it does not know; fold, above, drops it.
    EXPECT_EQ(table.upper(L"\u0142\u0111\u00DF"), L"\u0142\u0111\u00DF");
}

TEST(Diacritics, Utf8TwinAgreesWithTheWideTable) {
    const diacritics::Diacritics_t table;
    EXPECT_EQ(table.fold("\xC4\x84\xC5\xBB\xC4\x85\xC5\xBC"), "AZaz");
    EXPECT_EQ(table.upper("\xC4\x85\xC3\xA9\xC5\xBC"), "\xC4\x84\xC3\x89\xC5\xBB");
    EXPECT_EQ(table.get("x"), "x");
    EXPECT_EQ(table.get(""), "");
    // An unknown letter gives an empty string, the counterpart of the wide version's 0.
    EXPECT_EQ(table.get("\xC5\x82"), "");
    EXPECT_EQ(table.get("\xC3\xA9"), "e");
    EXPECT_EQ(table.get("\xC2\xA0"), " ");
}

TEST(Diacritics, NormalizeBuildsSlugs) {
    EXPECT_EQ(diacritics::normalize("\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88"), "zlutoucky-kun");
    // Blanks at the ends vanish and the double blank inside becomes a single dash.
    EXPECT_EQ(diacritics::normalize(" Ahoj  Sv\xC4\x9Bte "), "ahoj-svete");
    EXPECT_EQ(diacritics::normalize(L"\u017Dlu\u0165ou\u010Dk\u00FD k\u016F\u0148"), L"zlutoucky-kun");
    EXPECT_EQ(diacritics::normalize(L" Ahoj  Sv\u011Bte "), L"ahoj-svete");
}

TEST(Diacritics, FoldTwinsDifferOnPunctuation) {
    // The UTF-8 version puts a blank in place of the comma, the wide one drops it. Tab, digits and
    // dash pass through both.
    EXPECT_EQ(diacritics::fold("a,b"), "a b");
    EXPECT_EQ(diacritics::fold(L"a,b"), L"ab");
    EXPECT_EQ(diacritics::fold("a\tb-9"), "a\tb-9");
    EXPECT_EQ(diacritics::fold(L"a\tb-9"), L"a\tb-9");
    // Greek, Cyrillic, euro sign, emoji: no replacement, so they vanish.
    EXPECT_EQ(diacritics::fold("a\xCE\xB1\xD0\xB6\xE2\x82\xAC\xF0\x9F\x98\x80z"), "az");
    EXPECT_EQ(diacritics::fold(L"a\u03B1\u0436\u20AC\U0001F600z"), L"az");
}

TEST(Diacritics, Utf8TwinRejectsBadBytes) {
    // The first four rows hold bytes that cannot stand there: a lone continuation byte, an
    // overlong form of "A", a lead byte beyond U+10FFFF, and a byte UTF-8 never uses. The other
    // three break off in the middle of a character.
    const struct {
        const char* text;
        const char* message;
        // Set just for the cut-off two-byte character; a later test shows lower passing other
        // malformed bytes through unchanged.
        bool caseMapping;  // lower and upper throw too
    } cases[] = {
        {"\x80", "Bad utf-8 character in input", false},
        {"a\xC1\x81", "Bad utf-8 character in input", false},
        {"\xF5\x80\x80\x80", "Bad utf-8 character in input", false},
        {"\xFF", "Bad utf-8 character in input", false},
        {"a\xC5", "Bad utf-8 character at end of input", true},
        {"\xE2\x82", "Bad utf-8 character at end of input", false},
        {"\xF0\x9F\x98", "Bad utf-8 character at end of input", false},
    };
    for (const auto& c : cases) {
        auto expectThrow = [&](auto function, const char* what) {
            try {
                (void)function(std::string(c.text));
                // Reached when the function returned instead of throwing.
                ADD_FAILURE() << what << " accepted " << testing::PrintToString(std::string(c.text));
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), c.message) << what;
            }
        };
        // The lambdas pick the std::string overload; the bare name of an overloaded function could
        // not be passed to an auto parameter.
        expectThrow([](const std::string& s) { return diacritics::fold(s); }, "fold");
        expectThrow([](const std::string& s) { return diacritics::normalize(s); }, "normalize");
        if (c.caseMapping) {
            expectThrow([](const std::string& s) { return diacritics::lower(s); }, "lower");
            expectThrow([](const std::string& s) { return diacritics::upper(s); }, "upper");
        }
    }
}

TEST(Diacritics, Utf8CaseMappingLeavesOtherCharactersAlone) {
    EXPECT_EQ(diacritics::upper("\xC5\x82"), "\xC5\x82");
    EXPECT_EQ(diacritics::upper("\xC3\xA9"), "\xC3\x89");
    EXPECT_EQ(diacritics::upper("\xE2\x82\xAC"), "\xE2\x82\xAC");
    EXPECT_EQ(diacritics::upper("abz\xC3\x89"), "ABZ\xC3\x89");
    // The last two bytes are a Cyrillic capital; it has a small form, but not in this table, so it
    // stays.
    EXPECT_EQ(diacritics::lower("ABZ\xC3\x89\xD0\x96"), "abz\xC3\xA9\xD0\x96");
    // Bytes the two-byte rule does not claim pass one by one.
    EXPECT_EQ(diacritics::lower(std::string("\x80\xC1\xE2")), std::string("\x80\xC1\xE2"));
}

TEST(Diacritics, SpacesToDashesCollapsesAndTrimsBlanks) {
    // Dashes at the ends are trimmed together with the blanks around them.
    EXPECT_EQ(diacritics::spacesToDashes(" - a  b - "), "a-b");
    // The no-break space, two bytes in UTF-8, and the tab form one run and give one dash.
    EXPECT_EQ(diacritics::spacesToDashes("a\xC2\xA0\tb"), "a-b");
    EXPECT_EQ(diacritics::spacesToDashes(" \t-\xC2\xA0"), "");
    // C2 alone is only the first half of a no-break space, so it is kept as it is.
    EXPECT_EQ(diacritics::spacesToDashes("a\xC2"), "a\xC2");
    EXPECT_EQ(diacritics::spacesToDashes(L" - a  b - "), L"a-b");
    EXPECT_EQ(diacritics::spacesToDashes(L"a\u00A0\tb"), L"a-b");
    EXPECT_EQ(diacritics::spacesToDashes(L" \u00A0 "), L"");
}

} // namespace
