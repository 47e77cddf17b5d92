/*
 * Implements the out-of-line half of the conversions: serialize hands each native value to a pool
 * here, and the %= operators turn a value back through the cast functions.
 */
#include "json/Serialize.h"

#include "json/Cast.h"
#include "json/Pool.h"

namespace json {

namespace detail {
const Value& makeBool(Pool* pool, bool value) { return pool->Bool(value); }
const Value& makeInt(Pool* pool, std::int64_t value) { return pool->Int(value); }
const Value& makeDouble(Pool* pool, double value) { return pool->Double(value); }
// Needs non-null, NUL-terminated text, because the pool measures its length.
const Value& makeString(Pool* pool, const char* text) { return pool->String(text); }
// Copies the whole string, embedded NUL bytes included.
const Value& makeString(Pool* pool, const std::string& text) { return pool->String(text); }
} // namespace detail

// In all these operators the cast runs before the assignment, so one that throws leaves the target
// unchanged.
bool& operator%=(bool& target, const Value& value) { return target = cast::Bool(value); }
double& operator%=(double& target, const Value& value) { return target = cast::Double(value); }
// If the cast yields 4294967297, a 32-bit int receives 1.
int& operator%=(int& target, const Value& value) { return target = static_cast<int>(cast::Int(value)); }
unsigned int& operator%=(unsigned int& target, const Value& value) {
    return target = static_cast<unsigned int>(cast::Int(value));
}
long& operator%=(long& target, const Value& value) { return target = static_cast<long>(cast::Int(value)); }
unsigned long& operator%=(unsigned long& target, const Value& value) {
    return target = static_cast<unsigned long>(cast::Int(value));
}
long long& operator%=(long long& target, const Value& value) {
    return target = static_cast<long long>(cast::Int(value));
}
unsigned long long& operator%=(unsigned long long& target, const Value& value) {
    return target = static_cast<unsigned long long>(cast::Int(value));
}
std::string& operator%=(std::string& target, const Value& value) { return target = cast::String(value); }

} // namespace json
