#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace engine {
class Image;
class Texture2D;
} // namespace engine

namespace zl {

// Textures made here are new RGBA8888 textures handed over with one
// reference that the caller holds and must release; they are not in the
// autorelease pool.

// Every pixel's colour moves halfway to the tint (alpha stays); the buffer
// is changed in place.
[[nodiscard]] engine::Texture2D* getColoredTexture(uint8_t* rgba, int width, int height, const engine::Color3B& tint);

// A round crop of the picture with a ring of the given colour.  Null when the
// picture cannot be loaded, is smaller than 2 x 2, or the border leaves no
// inner circle (border >= width / 2).
[[nodiscard]] engine::Texture2D* getRoundTexture(const std::string& file, float border, const engine::Color3B& ring);
// The pixels of that crop (width x height RGBA); false in the same cases.
[[nodiscard]] bool makeRoundPixels(const engine::Image& picture, float border, const engine::Color3B& ring,
                                   std::vector<uint8_t>& out);

// Each pixel's alpha becomes at most the mask's alpha at the same column and
// row (0 outside the mask, or everywhere when the mask cannot be loaded).
uint8_t* getIntersectedImageData(uint8_t* rgba, int width, int height, const std::string& maskFile);
[[nodiscard]] engine::Texture2D* getIntersectedTexture(uint8_t* rgba, int width, int height, const std::string& maskFile);
// Null when the picture cannot be loaded.
[[nodiscard]] engine::Texture2D* getIntersectedTexture(const std::string& file, const std::string& maskFile);

// Red from bits 0-7, green 8-15, blue 16-23.
[[nodiscard]] engine::Color3B uint32colorToRGB(uint32_t colour);
// Only the blue component, as it always did; nothing uses it.
[[nodiscard]] uint32_t colorToDWORD(const engine::Color3B& colour);

// Lower-case hex SHA-1 of the file's bytes.
[[nodiscard]] std::string getSha1Hash(const std::string& file);

// The picture's pixels as 8-bit RGBA, whatever its layout; false without pixels.
[[nodiscard]] bool toRGBA8(const engine::Image& picture, std::vector<uint8_t>& out);

} // namespace zl
