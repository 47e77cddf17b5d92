/*
 * Holds one JSON floating-point number and hands it back through an implicit conversion to double.
 */
#pragma once

#include "json/Value.h"

namespace json {

class Double final : public Value {
public:
    explicit Double(double value = 0.0) : value_(value) {}

    [[nodiscard]] int type() const override { return DoubleType; }
    operator double() const { return value_; }

private:
    double value_;
};

} // namespace json
