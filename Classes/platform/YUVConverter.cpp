#include "platform/YUVConverter.h"

#include <array>
#include <cstdint>

namespace {

struct Tables {
    std::array<int32_t, 256> yr, yg, yb, ur, ug, ub, vg, vb;  // vr equals ub (112)
    Tables() {
        for (int i = 0; i < 256; ++i) {
            yr[i] = 66 * i;
            yg[i] = 129 * i;
            yb[i] = 25 * i;
            ur[i] = -38 * i;
            ug[i] = -74 * i;
            ub[i] = 112 * i;
            vg[i] = -94 * i;
            vb[i] = -18 * i;
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

std::size_t chromaPairs(unsigned width, unsigned height) {
    return std::size_t{(width + 1u) / 2u} * ((height + 1u) / 2u);
}

// Calls put(pairIndex, u, v) for each chroma sample in raster order.
template <typename Put>
void convert(unsigned char* dst, const unsigned char* src, unsigned width, unsigned height, Put put) {
    const Tables& t = tables();
    std::size_t pair = 0;
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned col = 0; col < width; ++col) {
            const std::size_t k = std::size_t{row} * width + col;
            const unsigned char r = src[k * 4], g = src[k * 4 + 1], b = src[k * 4 + 2];
            dst[k] = static_cast<unsigned char>(((t.yr[r] + t.yg[g] + t.yb[b]) >> 8) + 16);
            if ((row & 1u) == 0 && (col & 1u) == 0) {
                const int u = ((t.ur[r] + t.ug[g] + t.ub[b]) >> 8) + 128;
                const int v = ((t.ub[r] + t.vg[g] + t.vb[b]) >> 8) + 128;
                put(pair++, static_cast<unsigned char>(u), static_cast<unsigned char>(v));
            }
        }
    }
}

} // namespace

std::size_t yuv420p_size(unsigned width, unsigned height) {
    return std::size_t{width} * height + 2 * chromaPairs(width, height);
}

std::size_t yuv420sp_size(unsigned width, unsigned height) {
    return yuv420p_size(width, height);
}

void rgba8888_to_yuv420p(unsigned char* dst, const unsigned char* src, unsigned width, unsigned height) {
    unsigned char* u = dst + std::size_t{width} * height;
    unsigned char* v = u + chromaPairs(width, height);
    convert(dst, src, width, height, [&](std::size_t i, unsigned char cu, unsigned char cv) {
        u[i] = cu;
        v[i] = cv;
    });
}

void rgba8888_to_yuv420sp(unsigned char* dst, const unsigned char* src, unsigned width, unsigned height) {
    unsigned char* uv = dst + std::size_t{width} * height;
    convert(dst, src, width, height, [&](std::size_t i, unsigned char cu, unsigned char cv) {
        uv[2 * i] = cu;
        uv[2 * i + 1] = cv;
    });
}
