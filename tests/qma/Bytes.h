#pragma once

// Little-endian byte strings for hand-shaped container files in tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qmatest {

struct Bytes {
    std::string s;

    Bytes& u8(std::uint8_t v) {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& u16(std::uint16_t v) { return u8(v & 0xff).u8(v >> 8); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xffff).u16(v >> 16); }
    Bytes& f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Bytes& raw(std::string_view bytes) {
        s.append(bytes);
        return *this;
    }
    Bytes& header(std::uint32_t size, std::uint8_t type, std::uint8_t id) { return u32(size).u8(type).u8(id); }
    // A whole block: header and payload.
    Bytes& block(std::uint8_t type, std::uint8_t id, std::string_view payload) {
        return header(static_cast<std::uint32_t>(payload.size()), type, id).raw(payload);
    }
    // A container file: leading words 10 and 0 and a root of this type.
    static Bytes file(std::uint8_t rootType, std::string_view rootPayload) {
        Bytes b;
        b.u32(10).u32(0).block(rootType, 0, rootPayload);
        return b;
    }
};

} // namespace qmatest
