#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::wstring lenient;
    bool damaged;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, LenientAndStrict) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(decode(c.bytes, true), c.lenient);
    if (c.damaged) {
        try {
            (void)decode(c.bytes, false);
            ADD_FAILURE() << "strict decode accepted damaged input";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Can't decode");
        }
    } else {
        EXPECT_EQ(decode(c.bytes, false), c.lenient);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, Decode,
    testing::Values(
        DecodeCase{"Empty", "", L"", false},
        DecodeCase{"Ascii", "Az09", L"Az09", false},
        DecodeCase{"TwoBytes", "\xC3\xA9", std::wstring(1, 0xE9), false},
        DecodeCase{"ThreeBytes", "\xE2\x82\xAC", std::wstring(1, 0x20AC), false},
        DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", std::wstring(1, 0x1F600), false},
        DecodeCase{"FiveBytes", "\xF8\x88\x80\x80\x80", std::wstring(1, 0x200000), false},
        DecodeCase{"SixBytes", "\xFC\x84\x80\x80\x80\x80", std::wstring(1, 0x4000000), false},
        DecodeCase{"SixBytesLargest", "\xFD\xBF\xBF\xBF\xBF\xBF", std::wstring(1, 0x7FFFFFFF), false},
        DecodeCase{"OverlongAccepted", "\xC0\x80", std::wstring(1, 0), false},
        DecodeCase{"SurrogateAccepted", "\xED\xA0\x80", std::wstring(1, 0xD800), false},
        DecodeCase{"ContinuationNotChecked", "\xE2\x41\x42", std::wstring(1, 0x2042), false},
        DecodeCase{"LoneContinuation", "\x80", L"?", true},
        DecodeCase{"StrayContinuationInside", "a\xBF" "b", L"a?b", true},
        DecodeCase{"TruncatedTwo", "\xC3", L"?", true},
        DecodeCase{"TruncatedThree", "x\xE2\x82", L"x?", true},
        DecodeCase{"TruncatedFour", "\xF0\x9F\x98", L"?", true},
        DecodeCase{"TruncatedSix", "ab\xFF", L"ab?", true},
        DecodeCase{"EmbeddedNul", std::string("a\0b", 3), std::wstring(L"a\0b", 3), false}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(Utf8, EncodeUsesTheShortestFormForEveryRange) {
    const struct {
        wchar_t codePoint;
        std::string bytes;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x3FFFFFF, "\xFB\xBF\xBF\xBF\xBF"},
        {0x4000000, "\xFC\x84\x80\x80\x80\x80"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
    };
    for (const auto& c : cases) {
        const std::wstring text(1, c.codePoint);
        EXPECT_EQ(encode(text), c.bytes) << std::hex << static_cast<unsigned>(c.codePoint);
        EXPECT_EQ(decode(c.bytes, false), text) << std::hex << static_cast<unsigned>(c.codePoint);
    }
    EXPECT_EQ(encode(std::wstring(1, 0)), std::string(1, '\0'));
}

} // namespace
