#pragma once

#include <cstdint>
#include <string>

namespace json {

class Value;
class Struct;

// Typed reads of a value.  Strings convert to numbers by the rules of a
// lexical cast (whole text, no blanks); nothing converts to a string.  Every
// failure is a json::bad_cast "Invalid cast from <kind> to <target>".
namespace cast {

[[nodiscard]] const json::Struct& Struct(const Value& value);
[[nodiscard]] const std::string& String(const Value& value);
// An Int, or a String holding a 32-bit decimal integer.
[[nodiscard]] std::int64_t Int(const Value& value);
// A Double, an Int, or a String holding a number, nan or inf.
[[nodiscard]] double Double(const Value& value);
// A Bool, or a String that is exactly "true" or "false".
[[nodiscard]] bool Bool(const Value& value);

} // namespace cast

namespace detail {

// The number rules the casts and the reader share.
[[nodiscard]] bool parseInt32(const char* first, const char* last, std::int64_t& out);
// Digits with an optional fraction and exponent, from first to last exactly.
// Overflow is reported through *overflow (the value is then an infinity);
// underflow gives zero or a subnormal, as the nearest double.
[[nodiscard]] bool parseDecimal(const char* first, const char* last, double& out, bool* overflow);

} // namespace detail

} // namespace json
