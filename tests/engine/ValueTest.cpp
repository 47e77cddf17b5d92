/*
 * Fixes the behaviour of a variant value: how it reads as another type, how it copies and moves
 * nested containers, and when two values are equal. Scalars run through a table with the expected
 * int, double, bool and string for each, while containers are changed through references to show
 * what is shared and what is not.
 */
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <climits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, ScalarConversions) {
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Conversion to int cuts towards zero (2.5 gives 2, -1.9 gives -1) and stops at INT_MAX for
    // 1e20. The bool of a text does not follow its number: "abc" reads as 0 but is true, while
    // "0", "false" and the empty text are false. The float 0.3f prints as "0.3", without the extra
    // digits it shows once widened to double.
    const Case cases[] = {
        {Value(42), 42, 42.0, true, "42"},
        {Value(0), 0, 0.0, false, "0"},
        {Value(-7), -7, -7.0, true, "-7"},
        {Value(2.5), 2, 2.5, true, "2.5"},
        {Value(0.3f), 0, static_cast<double>(0.3f), true, "0.3"},
        {Value(-1.9), -1, -1.9, true, "-1.9"},
        {Value(1e20), INT_MAX, 1e20, true, "1e+20"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        // Text reads by atoi/atof rules: leading number, the rest ignored.
        {Value("12abc"), 12, 12.0, true, "12abc"},
        {Value(" 5"), 5, 5.0, true, " 5"},
        {Value("abc"), 0, 0.0, true, "abc"},
        {Value("3.75"), 3, 3.75, true, "3.75"},
        {Value("99999999999"), INT_MAX, 99999999999.0, true, "99999999999"},
        {Value("0"), 0, 0.0, false, "0"},
        {Value("false"), 0, 0.0, false, "false"},
        {Value(""), 0, 0.0, false, ""},
        {Value(), 0, 0.0, false, ""},
        {Value(ValueMap{{"a", Value(1)}}), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    // Exact comparison: a float must come back as the same float, whatever type holds it in
    // between.
    EXPECT_EQ(Value(0.1f).asFloat(), 0.1f);
}

TEST(Value, ContainersAreDeepCopiedAndMovedOut) {
    ValueMap inner{{"n", Value(1)}};
    Value original(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value("x"), Value(2)})}});
    Value copy = original;
    // Writes two levels down in the copy. The original must still read 1, which fails if a nested
    // map is shared instead of copied.
    copy.asValueMap()["inner"].asValueMap()["n"] = 2;
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("n").asInt(), 1);
    EXPECT_NE(copy, original);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT: the moved-from state is specified
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().at(0).asString(), "x");
    EXPECT_EQ(moved.asValueMap().count("missing"), 0u);
}

TEST(Value, AskingForTheOtherContainer) {
    const Value text("abc");
    // On a const value the accessor cannot convert anything, so a text yields an empty container
    // and stays a STRING.
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_EQ(text.getType(), Value::Type::STRING);

    // Through a mutable reference the value becomes the container it is used as.
    Value slot;
    slot.asValueVector().push_back(Value(3));
    EXPECT_EQ(slot.getType(), Value::Type::VECTOR);
    EXPECT_EQ(slot.asValueVector().size(), 1u);
}

TEST(Value, EqualityKeepsTypesApart) {
    EXPECT_EQ(Value(1), Value(1));
    // Both read as 1 through asInt(), but equality also compares the type, so an integer never
    // equals a double or a text.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(), Value::Null);
    EXPECT_EQ(Value(ValueVector{Value(true)}), Value(ValueVector{Value(true)}));
}
