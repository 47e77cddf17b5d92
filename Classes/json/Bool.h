/*
 * Holds one JSON truth value and hands it back through an implicit conversion to bool.
 */
#pragma once

#include "json/Value.h"

namespace json {

class Bool final : public Value {
public:
    explicit Bool(bool value = false) : value_(value) {}

    [[nodiscard]] int type() const override { return BoolType; }
    operator bool() const { return value_; }

private:
    bool value_;
};

} // namespace json
