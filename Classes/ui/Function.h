#pragma once

#include "engine/Size.h"
#include "engine/Texture2D.h"

namespace engine {
class Sprite;
}

namespace zl {

// The smallest power of two not below n (0 for 0).
[[nodiscard]] unsigned nextPowerOfTwo(unsigned n);

} // namespace zl

// Texture helpers of the outlined label.
class Function {
public:
    // A single-colour texture owned by the caller (channels 0..1); null when
    // the pixel memory cannot be had.
    [[nodiscard]] static engine::Texture2D* createCCTexture2DWithSize(const engine::Size& size,
                                                                      engine::Texture2D::PixelFormat format, float r,
                                                                      float g, float b, float a);
    // Degrees in (0, 360].
    [[nodiscard]] static float calAngleFromCosAndSin(float cosine, float sine);
    static void setTexAndUseTheRect(engine::Sprite* sprite, engine::Texture2D* texture);
};
