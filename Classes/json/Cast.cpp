/*
 * Reads a JSON value as a wanted type, converting text to numbers or truth values where that is
 * allowed. Each cast checks type() before it static-casts to the concrete class, since that cast
 * itself checks nothing. Text goes through the parsers here, which report failure by returning
 * false; the casts turn that into an exception through invalidCast.
 */
#include "json/Cast.h"

#include "json/Bool.h"
#include "json/Double.h"
#include "json/Errors.h"
#include "json/Int.h"
#include "json/String.h"
#include "json/Struct.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace json {

namespace {

// Being noreturn, it can end a switch branch in a function that must return a value.
[[noreturn]] void invalidCast(const Value& from, const char* to) {
    throw bad_cast(std::string("Invalid cast from ") + typeName(from.type()) + " to " + to);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The word must be given in lower case: setting bit 0x20 folds only the text's letters. The last
// test refuses a mere prefix, such as "in" for "inf".
bool equalsNoCase(const char* first, const char* last, const char* word) {
    for (; first != last; ++first, ++word) {
        if (*word == '\0' || (*first | 0x20) != *word) return false;
    }
    return *word == '\0';
}

// nan, nan(...), inf, infinity in any letter case, after an optional sign.
bool parseWord(const char* first, const char* last, double& out) {
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) negative = *first++ == '-';
    if (last - first >= 3 && equalsNoCase(first, first + 3, "nan")) {
        const char* tail = first + 3;
        // After "nan" comes either nothing or a bracketed tail, so "nan(1)" passes while "nan("
        // and "nanx" fail.
        if (tail != last && (last - tail < 2 || *tail != '(' || last[-1] != ')')) return false;
        out = std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0);
        return true;
    }
    if (equalsNoCase(first, last, "inf") || equalsNoCase(first, last, "infinity")) {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    return false;
}

} // namespace

namespace detail {

bool parseInt32(const char* first, const char* last, std::int64_t& out) {
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) negative = *first++ == '-';
    // Refuses empty text and a lone sign.
    if (first == last) return false;
    std::uint64_t magnitude = 0;
    for (; first != last; ++first) {
        if (!isDigit(*first)) return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(*first - '0');
        // Checked at each digit, so the 64-bit sum cannot overflow however long the text is. The
        // limit is 2^31 rather than 2^31 - 1 to let -2147483648 through; the test after the loop
        // refuses the same magnitude without a minus.
        if (magnitude > std::uint64_t{1} << 31) return false;
    }
    if (!negative && magnitude > std::numeric_limits<std::int32_t>::max()) return false;
    out = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool parseDecimal(const char* first, const char* last, double& out, bool* overflow) {
    const char* p = first;
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* mantissa = p;
    while (p != last && isDigit(*p)) ++p;
    const char* point = p;
    bool digits = p != mantissa;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p)) ++p;
        digits = digits || p != fraction;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (!digits) return false;
    long long exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != last && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        if (p == last || !isDigit(*p)) return false;
        // The exponent stops growing once it reaches 100000, which prevents overflow, but the
        // remaining digits are still consumed so that the end-of-text check holds.
        for (; p != last && isDigit(*p); ++p)
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
    }
    if (p != last) return false;

    double magnitude = 0;
    // Parsing starts after the sign because from_chars does not accept a leading plus. The scan
    // above has already refused words such as "inf", which from_chars would take.
    auto [end, ec] = std::from_chars(mantissa, last, magnitude);
    if (ec == std::errc::result_out_of_range) {
        // The decimal order of the first significant digit tells overflow
        // from underflow; only the extremes land here, so it is unambiguous.
        long long order = 0;
        const char* q = mantissa;
        while (q != point && *q == '0') ++q;
        if (q != point) {
            // For "250e400" the first significant digit stands for hundreds, so the order is 2,
            // and 2 + 400 > 0 means overflow.
            order = (point - q) - 1;
        } else {
            q = point + 1;
            while (q != last && *q == '0') ++q;
            // For "0.001e-400" the order is -3, and -3 - 400 is negative, so the result is zero.
            order = -((q - point));
        }
        const bool tooLarge = order + exponent > 0;
        if (overflow) *overflow = tooLarge;
        magnitude = tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != last) {
        return false;
    } else if (overflow) {
        *overflow = false;
    }
    // Negating at the end keeps the sign of zero: "-0" gives -0.0.
    out = negative ? -magnitude : magnitude;
    return true;
}

} // namespace detail

namespace cast {

// The result is the value itself, not a copy, so it must not be used after the value is gone. The
// json:: prefix is needed because the plain name means this function here.
const json::Struct& Struct(const Value& value) {
    if (value.type() != StructType) invalidCast(value, "Struct");
    return static_cast<const json::Struct&>(value);
}

const std::string& String(const Value& value) {
    if (value.type() != StringType) invalidCast(value, "String");
    return static_cast<const json::String&>(value);
}

std::int64_t Int(const Value& value) {
    // A Double is refused even when it is whole. The 32-bit limit applies to text alone: an Int of
    // 3000000000 is returned, the string "3000000000" throws.
    switch (value.type()) {
    case IntType: return static_cast<const json::Int&>(value);
    case StringType: {
        const std::string& text = static_cast<const json::String&>(value);
        std::int64_t out = 0;
        if (!detail::parseInt32(text.data(), text.data() + text.size(), out)) invalidCast(value, "Int");
        return out;
    }
    default: invalidCast(value, "Int");
    }
}

double Double(const Value& value) {
    switch (value.type()) {
    case DoubleType: return static_cast<const json::Double&>(value);
    case IntType: return static_cast<double>(static_cast<std::int64_t>(static_cast<const json::Int&>(value)));
    case StringType: {
        const std::string& text = static_cast<const json::String&>(value);
        const char* first = text.data();
        const char* last = first + text.size();
        double out = 0;
        // Words are tried first because parseDecimal accepts only digits. An infinity spelled out
        // is a valid result, unlike one reached by overflow: "inf" returns, "1e400" throws.
        if (parseWord(first, last, out)) return out;
        // A stream extraction fails on overflow but takes an underflow as
        // zero; the cast follows it.
        bool overflow = false;
        if (!detail::parseDecimal(first, last, out, &overflow) || overflow) invalidCast(value, "Double");
        return out;
    }
    default: invalidCast(value, "Double");
    }
}

bool Bool(const Value& value) {
    switch (value.type()) {
    case BoolType: return static_cast<const json::Bool&>(value);
    case StringType: {
        const std::string& text = static_cast<const json::String&>(value);
        // The match is exact, so "True" and "1" both throw.
        if (text == "true") return true;
        if (text == "false") return false;
        invalidCast(value, "Bool");
    }
    // The target named for other kinds is "String", as callers have always seen.
    default: invalidCast(value, "String");
    }
}

} // namespace cast

} // namespace json
