/*
 * Feeds JSON text to the stream reader and checks the values it builds, the messages and positions
 * of its errors, and its limits. Text goes through a string stream into json::Unmarshaller, which
 * creates the values in a json::Pool and returns the root struct. The pool must therefore outlive
 * every reference taken from a result. Success cases compare decoded values, while error cases go
 * through readError and compare the whole message. The last test compares the reading of real
 * numbers with std::from_chars on a large generated list.
 */
#include "json/Pool.h"
#include "json/Unmarshaller.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>
#include <limits>
#include <sstream>
#include <string>

namespace {

// The stream ends with this call, but the returned struct lives on in the pool, so callers may use
// it for as long as they keep the pool.
const json::Struct& read(json::Pool& pool, const std::string& text) {
    std::istringstream in(text);
    return json::Unmarshaller(in).unmarshall(pool);
}

// The message of the json::error (or key_error) the text raises.
std::string readError(const std::string& text) {
    // The pool dies with this call, which is fine because only a copy of the message leaves it. A
    // text that is accepted returns "no error", which matches no expected message, so the
    // comparison fails.
    json::Pool pool;
    try {
        (void)read(pool, text);
    } catch (const json::error& e) {
        return e.what();
    }
    return "no error";
}

std::string at(int line, int column) {
    return "Invalid JSON data at line " + std::to_string(line) + " column " + std::to_string(column);
}

// Wraps the value in an object because the reader accepts nothing else at the top. The prefix
// takes five bytes, so the value starts in column 6.
const json::Value& member(json::Pool& pool, const std::string& valueText) {
    return read(pool, "{\"v\":" + valueText + "}")["v"];
}

// A decimal point or an exponent makes a number a Double even when its value is whole, so 1e2 is a
// Double and 15 an Int. Leading zeros and a plus sign are accepted. Reals too large become
// infinity and reals too small become 0, while integers must fit 32 bits.
TEST(Reader, NumbersBecomeIntOrDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    // Both kinds are compared as double, which holds every 32-bit integer exactly. The last row is
    // 2^53 + 1, halfway between two doubles, and rounds to the even one, 9007199254740992.
    const struct {
        const char* text;
        int type;
        double value;
    } cases[] = {
        {"1.5", json::DoubleType, 1.5},          {"15", json::IntType, 15},
        {"1e2", json::DoubleType, 100},          {".5", json::DoubleType, 0.5},
        {"5.", json::DoubleType, 5},             {"-.25", json::DoubleType, -0.25},
        {"+7", json::IntType, 7},                {"007", json::IntType, 7},
        {"1E+2", json::DoubleType, 100},         {"2e-1", json::DoubleType, 0.2},
        {"2147483647", json::IntType, 2147483647}, {"-2147483648", json::IntType, -2147483648.0},
        {"Infinity", json::DoubleType, inf},     {"-inf", json::DoubleType, -inf},
        {"INF", json::DoubleType, inf},          {"1e400", json::DoubleType, inf},
        {"-1e400", json::DoubleType, -inf},      {"1e-400", json::DoubleType, 0},
        {"0.30000000000000004", json::DoubleType, 0.30000000000000004},
        {"9007199254740993.0", json::DoubleType, 9007199254740992.0},
    };
    for (const auto& c : cases) {
        json::Pool pool;
        const json::Value& v = member(pool, c.text);
        EXPECT_EQ(v.type(), c.type) << c.text;
        EXPECT_EQ(json::cast::Double(v), c.value) << c.text;
    }
    // NaN is unequal even to itself, so these texts cannot go in the table above. The sign must
    // survive as well, and only signbit can show it.
    for (const char* text : {"nan", "NaN", "-NaN", "nan(abc)", "+nan"}) {
        json::Pool pool;
        const json::Value& v = member(pool, text);
        ASSERT_EQ(v.type(), json::DoubleType) << text;
        EXPECT_TRUE(std::isnan(json::cast::Double(v))) << text;
        EXPECT_EQ(std::signbit(json::cast::Double(v)), text[0] == '-') << text;
    }
    json::Pool pool;
    EXPECT_TRUE(std::signbit(json::cast::Double(member(pool, "-0.0"))));
    // Without a point this is an Int, and an integer zero has no sign to keep.
    EXPECT_EQ(member(pool, "-0").type(), json::IntType);
}

// An unknown escape vanishes together with its letter, so \q adds nothing. A high and a low
// surrogate in a row are joined: D83D and DE00 give 10000 + (3D << 10) + 200 = 1F600 in hex, which
// is the four bytes F0 9F 98 80. Anything between the two, such as the x, keeps them apart.
TEST(Reader, StringsDecodeStandardEscapesAndDropUnknownOnes) {
    const std::pair<const char*, std::string> cases[] = {
        {R"("  x")", "  x"},
        {R"("\q\u0041\u00e9")", "A\xC3\xA9"},
        {R"("\"\/\\\b\f\n\r\t")", "\"/\\\b\f\n\r\t"},
        {R"("\u20AC\u20ac")", "\xE2\x82\xAC\xE2\x82\xAC"},
        {R"("\u0000")", std::string(1, '\0')},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // a surrogate pair joins into one character
        {R"("\ud83d")", "\xED\xA0\xBD"},           // lone surrogates keep their 3-byte form
        {R"("\ude00\ud83d")", "\xED\xB8\x80\xED\xA0\xBD"},
        {R"("\ud83dx\ude00")", "\xED\xA0\xBDx\xED\xB8\x80"},
        {R"("\ud83d\u0041")", "\xED\xA0\xBD" "A"},
        {"\"raw\nline\t\x01\xC3\xA9\"", "raw\nline\t\x01\xC3\xA9"},
        {"\"\\\"\"", "\""},
        {"\"a\\\\\"", "a\\"},
    };
    for (const auto& [text, expected] : cases) {
        json::Pool pool;
        EXPECT_EQ(json::cast::String(member(pool, text)), expected) << text;
    }
    json::Pool pool;
    const char raw[] = "{\"k\\u0041\\q\":\"a\0b\"}";
    // The length comes from sizeof because the text holds a NUL byte, where a plain C string would
    // end. Subtracting 1 drops only the terminator.
    const std::string withNul(raw, sizeof raw - 1);
    const json::Struct& root = read(pool, withNul);
    EXPECT_EQ(json::cast::String(root["kA"]), std::string("a\0b", 3));
}

TEST(Reader, BuildsNestedContainersAndKeywords) {
    json::Pool pool;
    const json::Struct& root = read(pool, " \r\n{ \"a\" : { } , \"b\":[ ],\"c\":[true,false,null,[1,{\"d\":\"e\"}]]}\t\n ");
    EXPECT_EQ(root.size(), 3u);
    EXPECT_TRUE(json::cast::Struct(root["a"]).empty());
    EXPECT_EQ(root["b"].type(), json::ArrayType);
    // static_cast checks nothing, so a value of another kind here would be undefined behaviour
    // rather than a test failure.
    const auto& c = static_cast<const json::Array&>(root["c"]);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_TRUE(json::cast::Bool(c[0]));
    EXPECT_FALSE(json::cast::Bool(c[1]));
    // Compares addresses: a null that was read is the pool's shared Null object, not a new value.
    EXPECT_EQ(&c[2], &pool.Null());
    const auto& inner = static_cast<const json::Array&>(c[3]);
    EXPECT_EQ(json::cast::String(json::cast::Struct(inner[1])["d"]), "e");
    EXPECT_TRUE(read(pool, "{}").empty());
}

// A bad token is reported where it starts, and text after the root at the root's opening brace. A
// number or word ends where it stops making sense: infinit is read as inf, and the leftover init
// fails in column 9. A tab moves to the next of columns 5, 9, 13 and so on, so "{\tx" fails at 5.
// CR, LF and CR LF each count as one line break.
TEST(Reader, SyntaxErrorsReportLineAndColumn) {
    const std::pair<std::string, std::string> cases[] = {
        {"", at(1, 1)},
        {"   ", at(1, 4)},
        {"{", at(1, 2)},
        {"{}x", at(1, 1)},
        {"{} x", at(1, 1)},
        {"  {}  x", at(1, 3)},
        {"{\"a\":1}}", at(1, 1)},
        {"{\"a\":1, }", at(1, 8)},     // right after the comma, blanks not passed
        {"{\"a\":1,}", at(1, 8)},
        {"{\"a\":1,\n  1}", at(1, 8)},
        {"{\"a\" 1}", at(1, 6)},       // missing colon: at the value
        {"{\"a\":}", at(1, 6)},
        {"{\"a\":1 \"b\":2}", at(1, 8)},
        {"{ x}", at(1, 3)},
        {"{,}", at(1, 2)},
        {"{\"a\":[1,]}", at(1, 9)},
        {"{\"a\":[,1]}", at(1, 7)},
        {"{\"a\":[1 2]}", at(1, 9)},
        {"{\"a\":2147483648}", at(1, 6)},
        {"{\"a\":-2147483649}", at(1, 6)},
        {"{\"a\":99999999999999999999}", at(1, 6)},
        {"{\"a\":tru}", at(1, 6)},
        {"{\"a\":True}", at(1, 6)},
        {"{\"a\":nul}", at(1, 6)},
        {"{\"a\":nan(}", at(1, 6)},
        {"{\"a\":infinit}", at(1, 9)},
        {"{\"a\":1.5.2}", at(1, 9)},
        {"{\"a\":1e}", at(1, 7)},
        {"{\"a\":-}", at(1, 6)},
        {"{\"a\":.}", at(1, 6)},
        {"{\"a\":'x'}", at(1, 6)},
        {"{\"a\":\"abc", at(1, 10)},    // unterminated: at the end of the input
        {"{\"a\":\"ab\\", at(1, 9)},    // a trailing backslash has no byte to pair with
        {"{\"ab", at(1, 5)},
        {"\xEF\xBB\xBF{}", at(1, 1)},   // no byte-order mark
        {"{\f}", at(1, 2)},
        {"{/*c*/}", at(1, 2)},
        {"{\tx", at(1, 5)},
        {"{\t\tx", at(1, 9)},
        {"{ \tx", at(1, 5)},
        {"{\t\t\tx", at(1, 13)},
        {"{\n\"a\":\n1 x}", at(3, 3)},
        {"{\r\n  x", at(2, 3)},
        {"{\r x", at(2, 2)},
        {"{\"a\":\"x\ny\",\n\"b\" x}", at(3, 5)},  // a raw line break in a string counts
        {"{\"\xC3\xA9\" x}", at(1, 7)},            // every byte advances the column
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(readError(text), expected) << '"' << text << '"';
}

TEST(Reader, OtherErrorsHaveTheirOwnMessages) {
    const std::pair<std::string, std::string> cases[] = {
        {"[1]", "Topmost JSON data must be struct"},
        {"[", "Topmost JSON data must be struct"},
        {"\"s\"", "Topmost JSON data must be struct"},
        {" 5 ", "Topmost JSON data must be struct"},
        {"null", "Topmost JSON data must be struct"},
        {"{\"a\":\"\\u12G4\"}", "Invalid JSON string"},
        {"{\"a\":\"\\u12\"}", "Invalid JSON string"},
        {"{\"a\":\"\\u\"}", "Invalid JSON string"},
        {"{\"\\u00x0\":1}", "Invalid JSON string"},
        {"{\"a\":\"\\ud83d\\u12G4\"}", "Invalid JSON string"},
        {"{\"a\":1,\"a\":2}", "Key already exists"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(readError(text), expected) << text;

    json::Pool pool;
    // Nested objects refuse repeated keys too, even when both values are equal.
    EXPECT_THROW((void)read(pool, "{\"a\":{\"b\":1,\"b\":1}}"), json::key_error);
}

// Reading into a given struct fills it as it goes and takes nothing back on failure. Callers that
// catch the error must expect a partly filled struct.
TEST(Reader, KeepsWhatWasReadBeforeAnError) {
    json::Pool pool;
    json::Struct& root = pool.Struct();
    std::istringstream in("{\"a\":1,\"b\":[1,2,x]}");
    EXPECT_THROW(json::Unmarshaller(in).unmarshall(pool, root), json::error);
    EXPECT_EQ(json::cast::Int(root["a"]), 1);
    // The array is already reachable from the root with the 1 and 2 read before the x, so it was
    // attached before it was complete.
    EXPECT_EQ(static_cast<const json::Array&>(root["b"]).size(), 2u);

    json::Struct& duplicate = pool.Struct();
    std::istringstream dup("{\"a\":1,\"a\":2}");
    EXPECT_THROW(json::Unmarshaller(dup).unmarshall(pool, duplicate), json::key_error);
    // The first value stays, since the second is refused and does not replace it.
    EXPECT_EQ(json::cast::Int(duplicate["a"]), 1);
}

// Keys that were in the struct before the read count as duplicates, just like keys repeated in the
// text. The same struct is returned, now holding both the old and the new members.
TEST(Reader, AddsToAGivenStructAndRefusesItsKeys) {
    json::Pool pool;
    json::Struct& target = pool.Struct();
    target.append_("old", pool.Int(1), boost::true_type());
    std::istringstream in("{\"new\":2}");
    EXPECT_EQ(&json::Unmarshaller(in).unmarshall(pool, target), &target);
    EXPECT_EQ(target.size(), 2u);
    std::istringstream again("{\"old\":3}");
    EXPECT_THROW(json::Unmarshaller(again).unmarshall(pool, target), json::key_error);
    EXPECT_EQ(json::cast::Int(target["old"]), 1);
}

TEST(Reader, NestingIsLimited) {
    // Builds from the outside in, so closers go to the front of their string. For depth 3 the
    // opening part is {"k":[{ and the closing part is }]}, which joins to {"k":[{}]}.
    auto nested = [](std::size_t depth) {
        // depth containers in all: the root object, then arrays and objects by turns.
        std::string open = "{";
        std::string close = "}";
        for (std::size_t i = 1; i < depth; ++i) {
            open += i % 2 ? "\"k\":[" : "{";
            close.insert(0, i % 2 ? "]" : "}");
        }
        return open + close;
    };
    for (std::size_t depth : {100u, 512u}) {
        json::Pool pool;
        EXPECT_NO_THROW((void)read(pool, nested(depth))) << depth;
    }
    // The 513th bracket is the offending one.
    const std::string deep = nested(513);
    // The first closer directly follows the innermost opener, so one step back is the 513th
    // bracket. This index counts from 0, hence the + 1 for the column below.
    const std::size_t bracket = deep.find_first_of("}]") - 1;
    EXPECT_EQ(readError(deep), at(1, static_cast<int>(bracket) + 1));
    // The first "[" is in column 6 and is the second container, after the root object. The 513th
    // container is thus 511 columns further on.
    EXPECT_EQ(readError("{\"a\":" + std::string(100000, '[')), at(1, 6 + 511));
    // rfind with position 0 tests only how the message begins. What matters here is that very deep
    // input ends in an ordinary error.
    EXPECT_EQ(readError(nested(10000)).rfind("Invalid JSON data at line 1 column ", 0), 0u);
}

TEST(Reader, LeavesTheStreamFlagsAlone) {
    std::istringstream in("  {\"a\" : \"b c\"}  ");
    in >> std::skipws;
    // The stream is set to skip blanks, yet the blank inside "b c" has to survive and the flag
    // must still be set afterwards.
    const auto flags = in.flags();
    json::Pool pool;
    const json::Struct& root = json::Unmarshaller(in).unmarshall(pool);
    EXPECT_EQ(json::cast::String(root["a"]), "b c");
    EXPECT_EQ(in.flags(), flags);
    // sgetc peeks without moving, so this shows that the trailing blanks were read as well.
    EXPECT_EQ(in.rdbuf()->sgetc(), std::char_traits<char>::eof()); // consumed to the end
}

TEST(Reader, PoolConveniencesReadStreamsAndStrings) {
    json::Pool pool;
    EXPECT_EQ(json::cast::Int(pool.unmarshall(std::string("{\"a\":1}"))["a"]), 1);
    std::istringstream in("{\"b\":2}");
    EXPECT_EQ(json::cast::Int(pool.unmarshall(in)["b"]), 2);
    EXPECT_THROW((void)pool.unmarshall(std::string("[]")), json::error);
    // Long input crosses every buffer boundary of the stream reader.
    std::string big = "{\"list\":[";
    // Every number leaves a comma behind it, and the final 0 closes the list properly, giving
    // 50000 + 1 elements. The text is about 289,000 bytes long.
    for (int i = 0; i < 50000; ++i) big += std::to_string(i) + ",";
    big += "0]}";
    std::istringstream bigIn(big);
    EXPECT_EQ(static_cast<const json::Array&>(pool.unmarshall(bigIn)["list"]).size(), 50001u);
}

} // namespace

namespace {

// The generator has a fixed seed, so a failure comes back on every run with the same numbers.
TEST(Reader, RealNumbersAreTheNearestDouble) {
    // Random decimals of every length and scale, against the standard
    // library's correctly rounded conversion, bit for bit.
    std::mt19937_64 random(77);
    // Fixed cases come first: the largest double, the smallest normal one, the halfway value 2^53
    // + 1, and 1e22 and 1e23, of which only the first is exact as a double.
    std::vector<std::string> texts = {"0.1", "65.613616999999977", "1.7976931348623157e308", "2.2250738585072014e-308",
                                      "9007199254740993.0", "0.000000000000000000000000001", "123456789012345678.9",
                                      "1e22", "1e23", "9999999999999999999.5", "0.0e10", "-0.0000"};
    for (int i = 0; i < 60000; ++i) {
        // Lengths run from 1 to 22 digits, past the 17 that identify a double, so the digits
        // beyond those must still round correctly.
        const int length = 1 + static_cast<int>(random() % 22);
        std::string digits;
        for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
        // The point may stand before, between or after the digits. From 123 this makes .123, 1.23
        // or 123., and all of these forms must be read.
        const std::size_t point = random() % (digits.size() + 1);
        std::string text = (random() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        if (text.back() == '.' && (point == 0)) text += "0";
        // About a third of the numbers get an exponent, from -35 to 34.
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 70) - 35);
        texts.push_back(text);
    }
    std::string document = "{\"v\":[";
    for (std::size_t i = 0; i < texts.size(); ++i) document += (i ? "," : "") + texts[i];
    document += "]}";
    json::Pool pool;
    const auto& list = static_cast<const json::Array&>(pool.unmarshall(document)["v"]);
    ASSERT_EQ(list.size(), texts.size());
    int mismatches = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        double expected = 0;
        std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), expected);
        const double got = json::cast::Double(list[static_cast<unsigned>(i)]);
        // Comparing bytes tells -0.0 from 0.0, which == would treat as equal. The counter moves
        // only on a mismatch and keeps counting after the first ten have been printed, so the
        // final check still sees the full number.
        if (std::memcmp(&got, &expected, sizeof got) != 0 && mismatches++ < 10)
            ADD_FAILURE() << texts[i] << " read as " << got << ", nearest is " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
