#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace support {

// Writes ".tri" shape files field by field; the defaults make a valid file.
struct TriFileBuilder {
    std::vector<float> outline;   // x, y pairs
    std::vector<float> vertices;  // x, y pairs
    float angle = 0.5f;
    float color1[4] = {1, 0, 0, 1};
    float color2[4] = {0, 0, 1, 1};
    // Texture blocks: width, height, bytes per pixel, data size, data.
    std::uint32_t tex1[3] = {0, 0, 4};
    std::int32_t tex1Size = 0;
    std::string tex1Data;
    // Overrides for broken files.
    std::int64_t styleBytes = -1;  // -1: twice the vertex bytes

    std::string bytes() const {
        std::string out;
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
        };
        auto f32 = [&](float f) {
            std::uint32_t v;
            std::memcpy(&v, &f, 4);
            u32(v);
        };
        u32(static_cast<std::uint32_t>(outline.size() * 4));
        for (float f : outline) f32(f);
        u32(static_cast<std::uint32_t>(vertices.size() * 4));
        for (float f : vertices) f32(f);
        const auto styles = styleBytes >= 0 ? static_cast<std::uint32_t>(styleBytes)
                                            : static_cast<std::uint32_t>(vertices.size() * 8);
        u32(styles);
        for (std::size_t i = 0; i < vertices.size() / 2; ++i)
            for (float f : {0.f, 0.f, 0.f, 0.f}) f32(f);
        for (float f : {angle, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f}) f32(f);
        for (float f : color1) f32(f);
        u32(tex1[0]);
        u32(tex1[1]);
        u32(tex1[2]);
        u32(static_cast<std::uint32_t>(tex1Size));
        out += tex1Data;
        for (float f : color2) f32(f);
        for (int i = 0; i < 4; ++i) u32(0);
        return out;
    }
};

} // namespace support
