#pragma once

#include <cstdint>
#include <stdexcept>

namespace QMA {

// The player's error.  Codes: 0x4000 missing parts or an unusable render
// target, 0x4001 an unbalanced mask or unbound texture, 0x4100 a malformed
// animation file, 0x5002 an animation file that cannot be opened.
class Exception : public std::runtime_error {
public:
    static constexpr std::uint16_t CODE_SETUP = 0x4000;
    static constexpr std::uint16_t CODE_STATE = 0x4001;
    static constexpr std::uint16_t CODE_FORMAT = 0x4100;
    static constexpr std::uint16_t CODE_OPEN = 0x5002;

    explicit Exception(std::uint16_t code) : std::runtime_error("QMA runtime exception"), code_(code) {}
    [[nodiscard]] std::uint16_t getCode() const { return code_; }

private:
    std::uint16_t code_;
};

} // namespace QMA
