/*
 * Converts between native C++ values and pool values. serialize picks a make function at compile
 * time from the exact argument type, and the %= operators go the other way. Pool and Value are
 * only declared here, so including this header does not pull in the whole library.
 */
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace json {

class Pool;
class Value;

namespace detail {
const Value& makeBool(Pool* pool, bool value);
const Value& makeInt(Pool* pool, std::int64_t value);
const Value& makeDouble(Pool* pool, double value);
const Value& makeString(Pool* pool, const char* text);
const Value& makeString(Pool* pool, const std::string& text);

// Compares exact types, so plain char matches neither signed char nor unsigned char and is
// rejected by serialize.
template <class T, class... U>
inline constexpr bool isOneOf = (std::is_same_v<T, U> || ...);
// Depends on the template parameter so that the static_assert in serialize fires only when that
// branch is instantiated, not for every use.
template <class>
inline constexpr bool unsupported = false;
} // namespace detail

// A native value as a new value of the pool.  There is no form for float or
// unsigned long long.
template <class T>
const Value& serialize(const T& value, Pool* pool) {
    if constexpr (std::is_same_v<T, bool>) {
        return detail::makeBool(pool, value);
    } else if constexpr (std::is_same_v<T, double>) {
        return detail::makeDouble(pool, value);
    } else if constexpr (detail::isOneOf<T, signed char, short, int, long, long long, unsigned char,
                                         unsigned short, unsigned int, unsigned long>) {
        return detail::makeInt(pool, static_cast<std::int64_t>(value));
    } else if constexpr (detail::isOneOf<T, const char*, char*> ||
                         (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>)) {
        // A literal such as "abc" arrives as char[4], hence the array test above; the text ends at
        // its first NUL.
        return detail::makeString(pool, static_cast<const char*>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::makeString(pool, value);
    } else {
        static_assert(detail::unsupported<T>, "json::serialize has no form for this type");
    }
}

// Value to native: the target takes the converted value; integers are cut
// to the target's width.
bool& operator%=(bool& target, const Value& value);
double& operator%=(double& target, const Value& value);
int& operator%=(int& target, const Value& value);
unsigned int& operator%=(unsigned int& target, const Value& value);
long& operator%=(long& target, const Value& value);
unsigned long& operator%=(unsigned long& target, const Value& value);
long long& operator%=(long long& target, const Value& value);
unsigned long long& operator%=(unsigned long long& target, const Value& value);
std::string& operator%=(std::string& target, const Value& value);

} // namespace json
