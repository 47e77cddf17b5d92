#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::png {

struct Decoded {
    int width = 0;
    int height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA), rows top first, tightly packed
    std::vector<uint8_t> pixels;
};

// Any PNG (palette, grey, 16-bit, with or without alpha) comes back as 8-bit
// RGB or RGBA.  False for data that is not a readable PNG.
[[nodiscard]] bool decode(const uint8_t* data, size_t size, Decoded& out, std::string* error = nullptr);

// Writes a PNG file through a temporary name and a rename, so a failed write
// never leaves a truncated picture behind.  channels is 3 or 4.
[[nodiscard]] bool writeFile(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
                             std::string* error = nullptr);

} // namespace engine::png
