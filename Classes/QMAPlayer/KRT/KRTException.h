#pragma once

#include <cstdint>
#include <stdexcept>

namespace KRT {

// The container's error: malformed or truncated input, or a block it cannot build.
class Exception : public std::runtime_error {
public:
    static constexpr std::uint16_t CODE_FORMAT = 0x4000;

    explicit Exception(std::uint16_t code) : std::runtime_error("KRT exception"), code_(code) {}
    [[nodiscard]] std::uint16_t getCode() const { return code_; }

private:
    std::uint16_t code_;
};

} // namespace KRT
