/*
 * Holds one JSON integer in 64 bits, readable as an integer or as a double.
 */
#pragma once

#include "json/Value.h"

#include <cstdint>

namespace json {

class Int final : public Value {
public:
    explicit Int(std::int64_t value = 0) : value_(value) {}

    [[nodiscard]] int type() const override { return IntType; }
    operator std::int64_t() const { return value_; }
    // Exact up to a magnitude of 2^53; larger values may be rounded.
    operator double() const { return static_cast<double>(value_); }

private:
    std::int64_t value_;
};

} // namespace json
