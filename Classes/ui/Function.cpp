/*
 * Makes single-colour textures in memory, turns a cosine and sine into an angle, and puts a whole
 * texture on a sprite. Sizes are scaled to pixels by the director's content scale. Where GL lacks
 * NPOT support, only the pixel size is rounded up; the content size given to the texture is not.
 */
#include "ui/Function.h"

#include "engine/Configuration.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace zl {

unsigned nextPowerOfTwo(unsigned n) {
    if (n == 0) return 0;
    // Stepping down first keeps exact powers as they are: 64 becomes 63 and returns to 64. For
    // 100, the loop copies the top bit of 99 into all lower bits, giving 127, and the result is
    // 128. Above 2^31 the last addition wraps to 0.
    --n;
    for (unsigned shift = 1; shift < 32; shift <<= 1) n |= n >> shift;
    return n + 1;
}

} // namespace zl

engine::Texture2D* Function::createCCTexture2DWithSize(const engine::Size& size, engine::Texture2D::PixelFormat format,
                                                       float r, float g, float b, float a) {
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    auto w = static_cast<unsigned>(std::max(0.f, size.width * scale));
    auto h = static_cast<unsigned>(std::max(0.f, size.height * scale));
    if (!engine::Configuration::getInstance()->supportsNPOT()) {
        w = zl::nextPowerOfTwo(w);
        h = zl::nextPowerOfTwo(h);
    }
    // 64-bit byte count: a large size must fail, not wrap.
    const std::uint64_t bytes = std::uint64_t{w} * h * 4;
    // Sides of at most 2^31 - 1 fit the int casts below and also keep w * h * 4 under 2^64, so a
    // wrapped product cannot pass.
    if (bytes > SIZE_MAX / 2 || w > INT32_MAX || h > INT32_MAX) return nullptr;
    std::vector<unsigned char> pixels;
    try {
        pixels.resize(static_cast<std::size_t>(bytes));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Channels are cut, not rounded: 0.5 gives 127. Four bytes are written per pixel, whatever the
    // format says.
    const unsigned char px[4] = {static_cast<unsigned char>(r * 255), static_cast<unsigned char>(g * 255),
                                 static_cast<unsigned char>(b * 255), static_cast<unsigned char>(a * 255)};
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::copy(px, px + 4, pixels.begin() + static_cast<long>(i));
    auto* texture = new engine::Texture2D();
    if (!texture->initWithData(pixels.data(), pixels.size(), format, static_cast<int>(w), static_cast<int>(h),
                               engine::Size(std::trunc(size.width) * scale, std::trunc(size.height) * scale))) {
        texture->release();
        return nullptr;
    }
    return texture;
}

float Function::calAngleFromCosAndSin(float cosine, float sine) {
    // A cosine a rounding step outside [-1, 1] would make acos NaN.
    const double c = std::clamp(static_cast<double>(cosine), -1.0, 1.0);
    const double a = std::acos(c) / 3.141592653589793 * 180.0;
    // acos covers just the upper half circle, so the sine picks the half: cosine 0 gives 90 with
    // sine 1 and 270 with sine -1. Cosine 1 with sine 0 gives 360, not 0.
    return static_cast<float>(sine > 0 ? a : 360.0 - a);
}

void Function::setTexAndUseTheRect(engine::Sprite* sprite, engine::Texture2D* texture) {
    sprite->setTexture(texture);
    const engine::Size s = texture->getContentSize();
    sprite->setTextureRect({0, 0, s.width, s.height});
}
