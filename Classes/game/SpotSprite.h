#pragma once

#include <string>

#include "engine/Sprite.h"

// A part sprite of the egg shape whose parts are probed by pixel.
class SpotSprite : public engine::Sprite {
public:
    // Null when the picture is missing.
    [[nodiscard]] static SpotSprite* create(const std::string& file);

    // The legacy draw hook does nothing here either; drawing is the sprite's.
    void draw() override {}
    using engine::Sprite::draw;

    // Reads the framebuffer pixel at the point; the answer is white whatever it read.
    [[nodiscard]] engine::Color3B getPixelAt(const engine::Vec2& point) const;
};
