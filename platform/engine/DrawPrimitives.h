#pragma once

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine::DrawPrimitives {

// Immediate drawing, for custom render commands: draws at once with the
// director's current model-view and projection matrices (load the node's
// transform into the model-view stack first), blended as straight alpha.
void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
void drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color);

} // namespace engine::DrawPrimitives
