#pragma once

#include "json/Value.h"

#include <string>

namespace json {

// Text is kept as bytes: UTF-8 by convention, any byte (NUL included) allowed.
class String final : public Value, public std::string {
public:
    String() = default;
    explicit String(std::string text) : std::string(std::move(text)) {}
    String(const char* data, std::size_t length) : std::string(data, length) {}

    [[nodiscard]] int type() const override { return StringType; }
};

} // namespace json
