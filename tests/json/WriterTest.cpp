/*
 * Pins down the text the JSON marshaller produces, byte for byte: scalars, escapes, member order,
 * failures and doubles. Values are built in a json::Pool, which hands out references, so the pool
 * has to outlive whatever is written from it. The local write() sends one value through a fresh
 * marshaller into a string stream, while the round-trip test uses the pool's own marshall and
 * unmarshall. The doubles test takes printf's %.17g as its reference.
 */
#include "json/Marshaller.h"
#include "json/Pool.h"
#include "json/Unmarshaller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>
#include <limits>
#include <sstream>
#include <string>

namespace {

// The marshaller is a temporary that ends with its statement, so whatever it may write on
// destruction is in the stream before str() copies it.
std::string write(const json::Value& value) {
    std::ostringstream out;
    json::Marshaller(out).marshall(value);
    return out.str();
}

TEST(Writer, ScalarsAsTabled) {
    json::Pool pool;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The pairs hold references to the pool's values, not copies. Numbers get up to 17 significant
    // digits without trailing zeros, so 2.0 becomes "2". The sign survives on zero and nan, and
    // nan and inf are written bare although JSON has no such literals.
    const std::pair<const json::Value&, const char*> cases[] = {
        {pool.Double(0.5), "0.5"},
        {pool.Double(2.0), "2"},
        {pool.Double(0.1), "0.10000000000000001"},
        {pool.Double(1e20), "1e+20"},
        {pool.Double(-1.5e-7), "-1.4999999999999999e-07"},
        {pool.Double(-0.0), "-0"},
        {pool.Double(5e-324), "4.9406564584124654e-324"},
        {pool.Double(nan), "nan"},
        {pool.Double(-nan), "-nan"},
        {pool.Double(inf), "inf"},
        {pool.Double(-inf), "-inf"},
        {pool.Int(-5), "-5"},
        {pool.Int(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {pool.Bool(true), "true"},
        {pool.Bool(false), "false"},
        {pool.Null(), "null"},
        {pool.Array(), "[]"},
        {pool.Struct(), "{}"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(write(value), expected);
}

TEST(Writer, EscapesToPureAscii) {
    json::Pool pool;
    const std::pair<std::string, const char*> cases[] = {
        {"\t/\xC3\xA9", R"("\t\/\u00e9")"},
        {"\"\\\b\f\n\r", R"("\"\\\b\f\n\r")"},
        {std::string("\x01\x1F\0", 3), R"("\u0001\u001f\u0000")"},
        {" ~\x7F", "\" ~\x7F\""},
        {"\xE2\x82\xAC", R"("\u20ac")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},   // beyond U+FFFF: a surrogate pair
        {"\xF4\x8F\xBF\xBF", R"("\udbff\udfff")"},
        {"\xED\xA0\x80", R"("\ud800")"},
        // The lead byte alone sets the length; the bytes after it are not checked.
        {"\x80" "A", R"("\u0001")"},
        {"\xC3" "A", R"("\u00c1")"},
        {"\xF8\x88\x80\x80\x80", R"("\ufffd")"},      // beyond U+10FFFF
        {"\xFD\xBF\xBF\xBF\xBF\xBF", R"("\ufffd")"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(write(pool.String(text)), expected) << expected;
}

TEST(Writer, StructMembersInByteOrder) {
    json::Pool pool;
    json::Struct& root = pool.Struct();
    root.append_("b", pool.Int(1), boost::true_type());
    root.append_("a", pool.Int(2), boost::true_type());
    root.append_("\xC3\xA9", pool.Int(3), boost::true_type());
    root.append_("B", pool.Int(4), boost::true_type());
    json::Array& list = pool.Array();
    list.push_back_(pool.String("x"), boost::true_type());
    list.push_back_(pool.Struct(), boost::true_type());
    list.push_back_(pool.Null(), boost::true_type());
    root.append_("l/", list, boost::true_type());
    // Keys compare as unsigned bytes, whatever the order of insertion: 'B' (0x42) comes before 'a'
    // (0x61), and 0xC3 after all the ASCII keys.
    EXPECT_EQ(write(root), R"({"B":4,"a":2,"b":1,"l\/":["x",{},null],"\u00e9":3})");
    EXPECT_EQ(pool.marshall(root), write(root));
}

TEST(Writer, TruncatedUtf8FailsAndKeepsTheOutputBefore) {
    json::Pool pool;
    json::Struct& root = pool.Struct();
    // 0xE2 announces three bytes, but the string ends after two.
    root.append_("k", pool.String("ab\xE2\x82"), boost::true_type());
    std::ostringstream out;
    try {
        json::Marshaller(out).marshall(root);
        ADD_FAILURE() << "no error";
    } catch (const json::error& e) {
        EXPECT_STREQ(e.what(), "Invalid UTF-8 data");
    }
    // The brace, the key and the two good characters were written before the throw, so a caller
    // that catches the error is left with partial output.
    EXPECT_EQ(out.str(), "{\"k\":\"ab");
}

TEST(Writer, RoundTripsThroughTheReader) {
    // Already in the writer's own form, with sorted keys, escaped slashes and 17-digit doubles;
    // otherwise it could not come back unchanged.
    const std::string text =
        R"({"a":[1,-2,0.5,1.0000000000000001e+300,-nan,inf,true,false,null,"",{}],"b":{"c":"\u0001\ud83d\ude00\u00e9\ud800\/"},)"
        R"("d":-2147483648,"e":0.10000000000000001,"f":"\"quoted\\"})";
    json::Pool pool;
    const json::Struct& first = pool.unmarshall(text);
    const std::string written = pool.marshall(first);
    EXPECT_EQ(written, text);
    EXPECT_EQ(pool.marshall(pool.unmarshall(written)), written);
    EXPECT_EQ(json::cast::String(json::cast::Struct(first["b"])["c"]), "\x01\xF0\x9F\x98\x80\xC3\xA9\xED\xA0\x80/");
}

TEST(Writer, LargeOutputReachesTheStreamWhole) {
    json::Pool pool;
    json::Array& list = pool.Array();
    std::string expected = "[";
    // The text grows to 348,891 bytes, so a writer that buffers has to flush many times and still
    // deliver the tail.
    for (int i = 0; i < 30000; ++i) {
        list.push_back_(pool.String("item" + std::to_string(i)), boost::true_type());
        expected += (i ? ",\"item" : "\"item") + std::to_string(i) + "\"";
    }
    expected += "]";
    EXPECT_EQ(write(list), expected);
}

} // namespace

namespace {

// A kind the writer does not know.
class Stranger final : public json::Value {
public:
    [[nodiscard]] int type() const override { return 9; }
};

TEST(Writer, UnknownKindsWriteNothing) {
    json::Pool pool;
    const Stranger stranger;
    json::Array& list = pool.Array();
    list.push_back_(stranger, boost::true_type());
    list.push_back_(pool.Int(1), boost::true_type());
    // The separator is written even though the element before it left no text, so the result is
    // not valid JSON.
    EXPECT_EQ(write(list), "[,1]");
    EXPECT_EQ(stranger.typeName(), "Value");
}

} // namespace

namespace {

TEST(Writer, DoublesReadAsPrintfWrites) {
    // Random bit patterns over the whole range, and values of everyday sizes.
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> everyday(-1000.0, 1000.0);
    // The list straddles the points where %.17g changes notation: 1e16 is written in full but 1e17
    // with an exponent, 1e-4 plainly but 1e-5 with one. Of the ties, 1000000000000000.25 ends in
    // .2 and 1000000000000000.75 in .8.
    std::vector<double> values = {1.0, 0.1, 1e16, 9.9999999999999995e16, 1e17, 123456789012345678.0, 1e-11, 0.5, 5e-5,
                                  1e-4, 1e-5, 0.30000000000000004, 65.613616999999977, 2.5, 9007199254740993.0,
                                  // exact ties at the 17th digit round to even
                                  1000000000000000.25, 1000000000000000.75, 2251799813685247.75, 1125899906842624.125};
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // Bit patterns for nan and infinity are dropped here; the scalar table covers those.
        if (std::isfinite(d)) values.push_back(d);
        values.push_back(everyday(random));
        values.push_back(std::ldexp(everyday(random), static_cast<int>(random() % 120) - 60));
    }
    json::Pool pool;
    json::Array& list = pool.Array();
    std::string expected = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        list.push_back_(pool.Double(values[i]), boost::true_type());
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", values[i]);
        expected += (i ? "," : "") + std::string(text);
    }
    expected += "]";
    const std::string written = write(list);
    // The sizes must match before going on, because the three-iterator std::mismatch below needs a
    // second range at least as long as the first.
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    if (written != expected) {
        const auto [a, b] = std::mismatch(written.begin(), written.end(), expected.begin());
        ADD_FAILURE() << "first difference near: " << std::string(a - std::min<std::ptrdiff_t>(a - written.begin(), 30), a + 10)
                      << " vs " << std::string(b - std::min<std::ptrdiff_t>(b - expected.begin(), 30), b + 10);
    }
}

} // namespace
