#pragma once

#include "engine/PNGCodec.h"
#include "support/GLContext.h"

#include <functional>
#include <string>
#include <vector>

namespace render_fixtures {

// Writes a w x h RGBA picture whose pixel (x, y), y counted from the top, is paint(x, y).
inline bool writePicture(const std::string& path, int w, int h,
                         const std::function<support::RGBA(int x, int y)>& paint) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = paint(x, y);
            for (int k = 0; k < 4; ++k) px[(static_cast<size_t>(y) * w + x) * 4 + k] = c[k];
        }
    return engine::png::writeFile(path, px.data(), w, h, 4);
}

constexpr support::RGBA kRed{255, 0, 0, 255};
constexpr support::RGBA kGreen{0, 255, 0, 255};
constexpr support::RGBA kBlue{0, 0, 255, 255};
constexpr support::RGBA kWhite{255, 255, 255, 255};
constexpr support::RGBA kBlack{0, 0, 0, 255};

// 8 x 8: red top-left, green top-right, blue bottom-left, white bottom-right.
inline bool writeQuadrants(const std::string& path) {
    return writePicture(path, 8, 8, [](int x, int y) {
        if (y < 4) return x < 4 ? kRed : kGreen;
        return x < 4 ? kBlue : kWhite;
    });
}

} // namespace render_fixtures
