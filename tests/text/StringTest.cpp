#include "text/String.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace {

using zl::string;

static_assert(std::has_virtual_destructor_v<string>);

TEST(String, ConstructorsDecodeUtf8Leniently) {
    EXPECT_EQ(string(), L"");
    EXPECT_EQ(string(std::wstring(L"w\u00E9")), L"w\u00E9");
    EXPECT_EQ(string(3, L'\u017E'), L"\u017E\u017E\u017E");
    const std::wstring source = L"abcdef";
    EXPECT_EQ(string(source.begin() + 1, source.begin() + 3), L"bc");
    EXPECT_EQ(string("\xC5\xBE" "a"), L"\u017Ea");
    EXPECT_EQ(string("\xC5\xBE" "abc", 3), L"\u017Ea");
    EXPECT_EQ(string(std::string("a\x80" "b\xE2\x82")), L"a?b?");
    EXPECT_EQ(string::decode("\xC3"), L"?");
    EXPECT_EQ(string::encode(string(L"\u20AC")), "\xE2\x82\xAC");
    EXPECT_EQ(static_cast<std::string>(string(L"\u00E9")), "\xC3\xA9");
}

TEST(String, FindAndSubstrCountCodePointsNotBytes) {
    const string text("h\xC3\xA9llo");
    EXPECT_EQ(text.find("l"), 2u);
    EXPECT_EQ(text.find("l", 3), 3u);
    EXPECT_EQ(text.find("x"), string::npos);
    EXPECT_EQ(text.substr(1, 2), "\xC3\xA9l");
    EXPECT_EQ(text.substr(5), "");
    EXPECT_THROW((void)text.substr(6), std::out_of_range);
}

TEST(String, RepeatAndRepeatInPlace) {
    const string two("ab");
    EXPECT_EQ(two * 3, "ababab");
    EXPECT_EQ((two * 3).wstr().size(), 6u);
    EXPECT_EQ(two * 0, "");
    string s = two;
    EXPECT_EQ(s *= 1, "ab");
    EXPECT_EQ(s *= 2, "abab");
    EXPECT_EQ(s *= 0, "");
}

TEST(String, ReplaceEveryOccurrenceWithoutOverlap) {
    const struct {
        const char* text;
        const char* what;
        const char* with;
        const char* expected;
    } cases[] = {
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "", "x", "abc"},
        {"abc", "x", "y", "abc"},
        {"a\xC3\xA9" "a\xC3\xA9", "\xC3\xA9", "-", "a-a-"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(string(c.text).replace(c.what, c.with), c.expected) << c.text << " / " << c.what;
}

TEST(String, StripRemovesOnlyCharactersOfTheSet) {
    const string text("x  abx");
    EXPECT_EQ(text.strip(" x"), "ab");
    EXPECT_EQ(text.lstrip(" x"), "abx");
    EXPECT_EQ(text.rstrip(" x"), "x  ab");
    EXPECT_EQ(string("xxx").strip("x"), "");
    EXPECT_EQ(text.strip(""), "x  abx");
}

TEST(String, PrefixAndSuffix) {
    const string text("ab\xC3\xA9");
    EXPECT_TRUE(text.startswith(""));
    EXPECT_TRUE(text.endswith(""));
    EXPECT_TRUE(string().startswith(""));
    EXPECT_TRUE(text.startswith("ab"));
    EXPECT_TRUE(text.endswith("b\xC3\xA9"));
    EXPECT_FALSE(text.startswith("b"));
    EXPECT_FALSE(text.endswith("b"));
    EXPECT_FALSE(text.startswith("ab\xC3\xA9z"));
    EXPECT_FALSE(text.endswith("zab\xC3\xA9"));
}

TEST(String, CaseMappingCoversTheDiacriticsTable) {
    EXPECT_EQ(string("\xC5\xBDLU\xC5\xA4OU\xC4\x8C" "K\xC3\x9D \xC5\x81").lower(),
              "\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD \xC5\x81");
    EXPECT_EQ(string("\xC5\xBElu\xC5\xA5 \xC5\x82 \xD0\xB6").upper(), "\xC5\xBDLU\xC5\xA4 \xC5\x82 \xD0\xB6");
}

TEST(String, ConcatenationAndComparisonWithEveryForm) {
    string s("a");
    s += std::wstring(L"b");
    s += L"c";
    s += "\xC3\xA9";
    s += std::string("\xE2\x82\xAC");
    EXPECT_EQ(s, L"abc\u00E9\u20AC");
    EXPECT_EQ(s, std::wstring(L"abc\u00E9\u20AC"));
    EXPECT_EQ(s, "abc\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(s, std::string("abc\xC3\xA9\xE2\x82\xAC"));
    EXPECT_NE(s, "abc");
    EXPECT_NE(s, L"abc");
    EXPECT_EQ(string("x") + L"y" + std::wstring(L"z") + "\xC3\xA9" + std::string("!"), L"xyz\u00E9!");
}

TEST(String, StreamsReadOneWordAndWriteUtf8) {
    std::istringstream in("h\xC3\xA9llo w\xC3\xB6rld");
    string word;
    in >> word;
    EXPECT_EQ(word, L"h\u00E9llo");
    std::ostringstream out;
    out << word;
    EXPECT_EQ(out.str(), "h\xC3\xA9llo");
}

TEST(String, LexicalCastKeepsTheWholeText) {
    EXPECT_EQ(boost::lexical_cast<string>(std::string("a b\xC3\xA9")), L"a b\u00E9");
    EXPECT_EQ(boost::lexical_cast<string>("a b"), L"a b");
    const char* pointer = "c d";
    EXPECT_EQ(boost::lexical_cast<string>(pointer), L"c d");
    EXPECT_EQ(boost::lexical_cast<string>(string("e f")), L"e f");
    EXPECT_EQ(boost::lexical_cast<std::string>(string(L"g \u00E9")), "g \xC3\xA9");
}

TEST(String, SplitterKeepsCopiesAndCutsOnTheSeparator) {
    string text("a, b,, c");
    const auto pieces = text.split(", ");
    text = "changed";
    const auto parts = pieces.pieces();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], "a");
    EXPECT_EQ(parts[1], "b,");
    EXPECT_EQ(parts[2], "c");
    EXPECT_EQ(string("abc").split("").pieces().size(), 1u);
}

} // namespace
