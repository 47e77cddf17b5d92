#pragma once

#include "engine/GL.h"

namespace QMA {

// An RGBA texture of the player, bound through the player's state cache.
class Texture {
public:
    // Null pixels leave the contents undefined (render targets).
    Texture(float width, float height, const void* pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // QMA::Exception 0x4001 when the texture has no GL name.
    void bind(int unit) const;

    [[nodiscard]] GLint getName() const { return name_; }
    [[nodiscard]] float getWidth() const { return width_; }
    [[nodiscard]] float getHeight() const { return height_; }

private:
    GLint name_ = -1;
    float width_;
    float height_;
};

} // namespace QMA
