/*
 * Checks the JSON value classes without parsing: their kinds, the casts to C++ types, the
 * containers, and the pool that owns them. Values are made by pool factories and returned by
 * reference, and arrays and structs refer to them rather than copying. Many checks therefore
 * compare addresses. Casts throw json::bad_cast, whose message names the source and target kinds,
 * and castError turns that message into a string to compare. The pool has to outlive each
 * reference, except for the shared Null.
 */
#include "json/Pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Catches bad_cast alone, so an exception of another type escapes and fails the test. When nothing
// is thrown it returns "no error", which matches no expected message.
template <class Fn>
std::string castError(Fn&& fn) {
    try {
        fn();
    } catch (const json::bad_cast& e) {
        return e.what();
    }
    return "no error";
}

TEST(Value, KindsReportTheirCodeAndName) {
    json::Pool pool;
    // Holds a reference, so the values have to live in the pool for as long as the table is used.
    struct Case {
        const json::Value& value;
        int type;
        const char* name;
    };
    // The codes are written as plain numbers on purpose of the check: renumbering the kinds would
    // fail here, while comparing with the named constants would not notice.
    const Case cases[] = {
        {pool.Array(), 0, "Array"},       {pool.Bool(true), 1, "Bool"}, {pool.Double(1.5), 2, "Double"},
        {pool.Int(3), 3, "Int"},          {pool.Null(), 4, "Null"},     {pool.String("x"), 5, "String"},
        {pool.Struct(), 6, "Struct"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.type(), c.type) << c.name;
        EXPECT_EQ(c.value.typeName(), c.name);
        EXPECT_EQ(c.value.isNull(), c.type == 4) << c.name;
    }
    // Codes outside 0 to 6 get the general name instead of reading past a table.
    EXPECT_STREQ(json::typeName(7), "Value");
    EXPECT_STREQ(json::typeName(-1), "Value");
}

TEST(Value, StringFactoriesKeepEveryByte) {
    json::Pool pool;
    EXPECT_EQ(std::string(pool.String("abc")), "abc");
    // The length is needed because the text holds a NUL byte. Taken as a plain C string it would
    // end after the a.
    EXPECT_EQ(std::string(pool.String("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(std::string(pool.String(std::string(100, 'y'))), std::string(100, 'y'));
}

// Text must be an optional sign followed by decimal digits and nothing else, with a value that
// fits 32 bits. Blanks, exponents, hex and a lone sign are refused.
TEST(Cast, IntFollowsLexicalRules) {
    json::Pool pool;
    const std::pair<const char*, long long> good[] = {
        {"42", 42}, {"+42", 42}, {"-42", -42}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483648LL},
    };
    for (const auto& [text, expected] : good) EXPECT_EQ(json::cast::Int(pool.String(text)), expected) << text;

    const char* bad[] = {" 42", "42 ", "4.0", "3000000000", "2147483648", "-2147483649", "", "+", "-", "1e3", "--1", "0x10"};
    for (const char* text : bad)
        EXPECT_EQ(castError([&] { (void)json::cast::Int(pool.String(text)); }), "Invalid cast from String to Int")
            << '"' << text << '"';

    // The 32-bit limit applies to text only. An Int value holds 64 bits, and 5000000000 passes
    // through unchanged.
    EXPECT_EQ(json::cast::Int(pool.Int(5000000000LL)), 5000000000LL);
    // No other kind is converted, not even a Double with a whole value.
    EXPECT_EQ(castError([&] { (void)json::cast::Int(pool.Double(1.0)); }), "Invalid cast from Double to Int");
    EXPECT_EQ(castError([&] { (void)json::cast::Int(pool.Bool(true)); }), "Invalid cast from Bool to Int");
    EXPECT_EQ(castError([&] { (void)json::cast::Int(pool.Null()); }), "Invalid cast from Null to Int");
}

// The whole text must be one number, so an unfinished exponent, an open nan( or blanks at either
// end are refused. Values too small become 0, but values too large are an error: "1e400" fails
// here, while the JSON reader turns the same digits into infinity.
TEST(Cast, DoubleFollowsLexicalRules) {
    json::Pool pool;
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> good[] = {
        {"1e3", 1000},      {"-1.5", -1.5}, {".5", 0.5},      {"5.", 5},     {"+2E-1", 0.2},     {"42", 42},
        {"-Infinity", -inf}, {"inf", inf},  {"INFINITY", inf}, {"1e-400", 0}, {"4.9e-324", 4.9e-324},
    };
    for (const auto& [text, expected] : good) EXPECT_EQ(json::cast::Double(pool.String(text)), expected) << text;
    // NaN never equals itself, so these cases need isnan instead of a row in the table.
    for (const char* text : {"NaN", "nan", "-nan", "nan(123)", "NAN()"})
        EXPECT_TRUE(std::isnan(json::cast::Double(pool.String(text)))) << text;
    EXPECT_TRUE(std::signbit(json::cast::Double(pool.String("-nan"))));

    const char* bad[] = {"1e", "1e+", "1E-", "", " 1", "1 ", "1.5x", ".", "-", "+", "nanx", "nan(", "nan)", "infinit",
                         "infx", "0x10", "1e400", "-1e400", "1,5"};
    for (const char* text : bad)
        EXPECT_EQ(castError([&] { (void)json::cast::Double(pool.String(text)); }), "Invalid cast from String to Double")
            << '"' << text << '"';

    EXPECT_EQ(json::cast::Double(pool.Int(3)), 3.0);
    // An Int is accepted and widened, which can lose the last digit: 2^53 + 1 has no exact double
    // and becomes 9007199254740992.
    EXPECT_EQ(json::cast::Double(pool.Int(9007199254740993LL)), 9007199254740992.0);
    EXPECT_EQ(castError([&] { (void)json::cast::Double(pool.Bool(false)); }), "Invalid cast from Bool to Double");
}

// Only the exact lower-case words count, without blanks. The target named in the error depends on
// the source: a String with the wrong text fails "to Bool", while an Int or Null fails "to String"
// because it is required to be a String first.
TEST(Cast, BoolAcceptsExactWordsAndNamesStringOtherwise) {
    json::Pool pool;
    EXPECT_TRUE(json::cast::Bool(pool.String("true")));
    EXPECT_FALSE(json::cast::Bool(pool.String("false")));
    EXPECT_TRUE(json::cast::Bool(pool.Bool(true)));
    for (const char* text : {"True", "1", "", "true "})
        EXPECT_EQ(castError([&] { (void)json::cast::Bool(pool.String(text)); }), "Invalid cast from String to Bool")
            << text;
    EXPECT_EQ(castError([&] { (void)json::cast::Bool(pool.Int(1)); }), "Invalid cast from Int to String");
    EXPECT_EQ(castError([&] { (void)json::cast::Bool(pool.Null()); }), "Invalid cast from Null to String");
}

// There is no formatting of numbers into text: an Int or a Double is refused rather than printed.
TEST(Cast, StringAndStructAcceptOnlyTheirKind) {
    json::Pool pool;
    EXPECT_EQ(json::cast::String(pool.String("x")), "x");
    EXPECT_EQ(castError([&] { (void)json::cast::String(pool.Int(1)); }), "Invalid cast from Int to String");
    EXPECT_EQ(castError([&] { (void)json::cast::String(pool.Double(1)); }), "Invalid cast from Double to String");
    EXPECT_EQ(castError([&] { (void)json::cast::Struct(pool.Array()); }), "Invalid cast from Array to Struct");
    // A bad cast is not a json::error.
    EXPECT_THROW((void)json::cast::Struct(pool.Null()), std::runtime_error);
    // The json::error handler stands first, so it would catch a bad_cast derived from it and
    // report the failure. Code that catches only json::error will therefore not see failed casts.
    try {
        (void)json::cast::Struct(pool.Null());
    } catch (const json::error&) {
        ADD_FAILURE() << "bad_cast must not derive from json::error";
    } catch (const json::bad_cast&) {
    }
}

// The value is 2^32 + 5, and cutting it to 32 bits leaves 5 without any error. In the same way -1
// becomes the largest unsigned 64-bit number. A wrong kind still throws, so only the width goes
// unchecked.
TEST(Value, ConversionOperatorsCutToTheTargetWidth) {
    json::Pool pool;
    const json::Value& big = pool.Int(4294967301LL);
    EXPECT_EQ(static_cast<unsigned int>(big), 5u);
    EXPECT_EQ(static_cast<int>(big), 5);
    EXPECT_EQ(static_cast<long long>(big), 4294967301LL);
    EXPECT_EQ(static_cast<unsigned long long>(static_cast<const json::Value&>(pool.Int(-1))),
              std::numeric_limits<unsigned long long>::max());
    EXPECT_EQ(static_cast<double>(static_cast<const json::Value&>(pool.Int(2))), 2.0);
    EXPECT_TRUE(static_cast<bool>(static_cast<const json::Value&>(pool.String("true"))));
    const std::string& text = static_cast<const json::Value&>(pool.String("abc"));
    EXPECT_EQ(text, "abc");
    EXPECT_THROW((void)static_cast<int>(static_cast<const json::Value&>(pool.Double(1))), json::bad_cast);
}

// Here %= does not compute a remainder: it converts the value on the right to the type of the
// variable on the left, stores it there and returns that variable. The cutting to width is the
// same as for the conversion operators, so u again receives 5.
TEST(Value, ModuloAssignConverts) {
    json::Pool pool;
    int i = 0;
    unsigned u = 0;
    long l = 0;
    unsigned long long ull = 0;
    double d = 0;
    bool b = false;
    std::string s;
    EXPECT_EQ(&(i %= pool.String("-12")), &i);
    u %= pool.Int(4294967301LL);
    l %= pool.Int(-7);
    ull %= pool.Int(-1);
    d %= pool.String("2.5");
    b %= pool.String("true");
    s %= pool.String("text");
    EXPECT_EQ(i, -12);
    EXPECT_EQ(u, 5u);
    EXPECT_EQ(l, -7);
    EXPECT_EQ(ull, std::numeric_limits<unsigned long long>::max());
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "text");
    EXPECT_THROW(s %= pool.Int(1), json::bad_cast);
    // The conversion throws before the assignment, so the variable keeps its old content.
    EXPECT_EQ(s, "text");
}

TEST(Value, SerializeMakesValuesInThePool) {
    json::Pool pool;
    // Checks the kind as well as the number, because the small integer types must become Int and
    // not text or Bool.
    auto asInt = [](const json::Value& v) {
        EXPECT_EQ(v.type(), json::IntType);
        return json::cast::Int(v);
    };
    // This is above the signed 32-bit maximum and would turn negative if it were stored in 32
    // bits.
    EXPECT_EQ(asInt(json::serialize(4000000000u, &pool)), 4000000000LL);
    EXPECT_EQ(asInt(json::serialize(static_cast<signed char>(-1), &pool)), -1);
    EXPECT_EQ(asInt(json::serialize(static_cast<unsigned char>(255), &pool)), 255);
    EXPECT_EQ(asInt(json::serialize(static_cast<short>(-300), &pool)), -300);
    EXPECT_EQ(asInt(json::serialize(-5000000000LL, &pool)), -5000000000LL);
    EXPECT_EQ(json::serialize(true, &pool).type(), json::BoolType);
    EXPECT_EQ(json::cast::Double(json::serialize(0.25, &pool)), 0.25);
    // In overload resolution a pointer converts to bool more readily than to std::string, so this
    // makes sure that a C string becomes a String.
    const char* c = "c-string";
    EXPECT_EQ(json::cast::String(json::serialize(c, &pool)), "c-string");
    EXPECT_EQ(json::cast::String(json::serialize(std::string("std"), &pool)), "std");
}

// The struct stores references to pool values, so a lookup gives back the very object that was
// appended. For an absent key get returns null, while operator[] throws.
TEST(Struct, LookupAppendAndMerge) {
    json::Pool pool;
    json::Struct& s = pool.Struct();
    const json::Value& one = pool.Int(1);
    s.append_("a", one, boost::true_type());
    EXPECT_TRUE(s.hasKey("a"));
    EXPECT_FALSE(s.hasKey("b"));
    EXPECT_EQ(&s["a"], &one);
    EXPECT_EQ(&s[std::string("a")], &one);
    EXPECT_EQ(s.get("a"), &one);
    EXPECT_EQ(s.get("b"), nullptr);
    try {
        (void)s["b"];
        ADD_FAILURE() << "no error";
    } catch (const json::key_error& e) {
        EXPECT_STREQ(e.what(), "Key doesn't exist");
    }
    try {
        s.append_("a", pool.Int(2), boost::true_type());
        ADD_FAILURE() << "no error";
    } catch (const json::key_error& e) {
        EXPECT_STREQ(e.what(), "Key already exists");
    }
    // The refused append changed nothing: the old value and the size are as before.
    EXPECT_EQ(&s["a"], &one);
    EXPECT_EQ(s.size(), 1u);

    json::Struct& other = pool.Struct();
    const json::Value& two = pool.Int(2);
    const json::Value& three = pool.Int(3);
    other.append_("a", two, boost::true_type());
    other.append_("c", three, boost::true_type());
    // Merging differs from append_: a key that is already there is skipped without an error. So
    // "a" keeps 1 although the other struct holds 2, and only "c" is added.
    EXPECT_EQ(&(s += other), &s);
    EXPECT_EQ(&s["a"], &one);
    EXPECT_EQ(&s["c"], &three); // shared, not copied
    // Merging a struct into itself finds every key present and must leave it unchanged.
    EXPECT_EQ(&(s += s), &s);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(&s.pool(), &pool);
}

TEST(Array, IndexAndValueAccess) {
    json::Pool pool;
    json::Array& a = pool.Array();
    a.push_back_(pool.Int(7), boost::true_type());
    a.push_back_(pool.String("x"), boost::true_type());
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(json::cast::Int(a[0]), 7);
    // The same access through the base class, which checks the kind first and then the index.
    EXPECT_EQ(json::cast::Int(static_cast<const json::Value&>(a).get_(0)), 7);
    try {
        (void)a[2];
        ADD_FAILURE() << "no error";
    } catch (const json::index_error& e) {
        EXPECT_STREQ(e.what(), "Index out of range");
    }
    EXPECT_THROW((void)static_cast<const json::Value&>(a).get_(2), json::index_error);

    json::Struct& s = pool.Struct();
    s.append_("list", a, boost::true_type());
    const json::Value& v = s;
    EXPECT_EQ(&v.get_("list"), &a);
    EXPECT_EQ(v.get("none"), nullptr);
    EXPECT_THROW((void)v.get_("none"), json::key_error);
    // An index asks for an Array and a key asks for a Struct, so using the wrong one on a value is
    // a bad cast rather than a lookup error.
    EXPECT_EQ(castError([&] { (void)v.get_(0); }), "Invalid cast from Struct to Array");
    // The qualified name calls the base class version, which is the one that takes a key.
    EXPECT_EQ(castError([&] { (void)a.Value::get("x"); }), "Invalid cast from Array to Struct");
}

TEST(Pool, NullIsSharedAndNeverFreed) {
    const json::Null* first;
    {
        json::Pool a;
        json::Pool b;
        first = &a.Null();
        EXPECT_EQ(first, &b.Null());
        EXPECT_EQ(first, &json::Null::instance());
        // Freeing the shared Null must do nothing, since other pools hand out the same object. The
        // checks after the block read it when both pools are gone.
        a.free(a.Null());
    }
    EXPECT_TRUE(first->isNull());
    EXPECT_EQ(first->typeName(), "Null");
}

// A pool ignores a value that belongs to another pool. The strings are 64 characters long, so they
// normally sit in heap memory of their own, and a wrong or repeated release is more likely to show
// up.
TEST(Pool, FreeDestroysOnlyItsOwnValues) {
    json::Pool a;
    json::Pool b;
    const json::String& foreign = b.String(std::string(64, 'f'));
    a.free(foreign);
    EXPECT_EQ(std::string(foreign), std::string(64, 'f'));

    json::Struct& s = a.Struct();
    json::String& mine = a.String(std::string(64, 'm'));
    s.append_("k", mine, boost::true_type());
    a.free(mine);
    a.free(mine); // a second free of the same slot does no harm either
    // A container still pointing at a freed value sees a null, not freed memory.
    EXPECT_TRUE(s["k"].isNull());
    // The struct goes while its member still refers to a freed slot, and the pool's destructor
    // runs afterwards, so neither step may release the string again.
    a.free(s);
}

TEST(Pool, DestructorFreesEveryValue) {
    // Runs under LeakSanitizer: strings, arrays and structs own heap memory.
    json::Pool pool;
    json::Struct& root = pool.Struct();
    json::Array& list = pool.Array();
    // The list is attached while still empty. Later additions show through the root because the
    // struct refers to the list and does not copy it.
    root.append_("list", list, boost::true_type());
    for (int i = 0; i < 20000; ++i) {
        list.push_back_(pool.String(std::string(40, static_cast<char>('a' + i % 26))), boost::true_type());
        list.push_back_(pool.Int(i), boost::true_type());
        json::Struct& member = pool.Struct();
        member.append_(std::string(30, 'k'), pool.Double(i), boost::true_type());
        list.push_back_(member, boost::true_type());
    }
    EXPECT_EQ(list.size(), 60000u);
    // Each round adds three elements, with the Int in the middle. For the last round, i = 19999,
    // it sits at 3 * 19999 + 1 = 59998, and the struct follows at 59999.
    EXPECT_EQ(json::cast::Int(list[59998]), 19999);
    EXPECT_EQ(json::cast::Double(json::cast::Struct(list[59999])[std::string(30, 'k')]), 19999.0);
}

} // namespace
