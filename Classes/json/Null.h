#pragma once

#include "json/Value.h"

namespace json {

class Null final : public Value {
public:
    Null() = default;
    Null(const Null&) : Value() {}
    Null& operator=(const Null&) { return *this; }

    [[nodiscard]] int type() const override { return NullType; }
    [[nodiscard]] bool isNull() const override { return true; }

    // The one process-wide null that every pool hands out; no pool owns it.
    [[nodiscard]] static const Null& instance();
};

} // namespace json
