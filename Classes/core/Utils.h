#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace zl {

// The framework's operators on engine types.  The engine's types carry
// member operators of their own, so these are called by their qualified
// names (zl::operator!=(a, b)) where the framework's meaning is wanted.
engine::Vec2& operator+=(engine::Vec2& a, const engine::Vec2& b);
engine::Vec2& operator-=(engine::Vec2& a, const engine::Vec2& b);
[[nodiscard]] bool operator!=(const engine::Color4B& a, const engine::Color4B& b);
// Each channel converted to an unsigned integer and kept to its low 8 bits.
[[nodiscard]] engine::Color4B operator/(const engine::Color4B& c, float n);
[[nodiscard]] engine::Color4B operator*(const engine::Color4B& c, float n);
// Sizes only: the origins are not compared.
[[nodiscard]] bool operator==(const engine::Rect& a, const engine::Rect& b);
[[nodiscard]] bool operator!=(const engine::Rect& a, const engine::Rect& b);

// Degrees of atan2(a.x - b.x, a.y - b.y).
[[nodiscard]] float getAngle(const engine::Vec2& a, const engine::Vec2& b);
[[nodiscard]] engine::Vec2 getPointByAngleAndDistance(const engine::Vec2& point, float angle, float distance);
// Divided by the content scale factor, doubled in retina mode.
[[nodiscard]] engine::Vec2 scaled(float x, float y);

// Always true on this platform.
[[nodiscard]] bool connectedToNetwork();
// Form encoding: letters, digits and "-._~" stay, a blank is "+", every
// other byte "%XX".
[[nodiscard]] std::string urlEscape(const std::string& text);

namespace fs {
// A missing file counts as deleted.
bool deleteFile(const std::string& path);
// A new copy of the folder tree; the destination must not exist yet.
bool copyDir(const std::string& source, const std::string& destination);
} // namespace fs

} // namespace zl
