/*
 * Draws the part of a sprite that a percentage uncovers, as a list of triangles. Setters that
 * affect the picture store their value and call rebuild, which works in unit coordinates over the
 * sprite and turns each point into a vertex through vertexAt. draw then only submits the stored
 * vertices with the sprite's texture, program state and blend function. The sprite is not a child;
 * it serves as the source of the quad and the drawing state.
 */
#include "engine/ProgressTimer.h"

#include "engine/GLProgram.h"
#include "engine/GLProgramState.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Clockwise angle from "up" of the direction (dx, dy), in [0, 2 pi).
float clockwiseAngle(float dx, float dy) {
    // The arguments are swapped from the usual y, x so that zero points up and angles grow
    // clockwise: (1, 0) gives pi/2, while (-1, 0) gives -pi/2 and is shifted to 3 pi/2.
    float a = std::atan2(dx, dy);
    if (a < 0.f) a += kTwoPi;
    return a;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    percentage_ = 0.f;
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // The new sprite is retained before the old one is released, in case the old one holds the
    // last other reference to it.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size::ZERO);
    rebuild();
}

void ProgressTimer::setType(Type type) {
    type_ = type;
    rebuild();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
    rebuild();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
    rebuild();
}

void ProgressTimer::setReverseDirection(bool reverse) {
    reverse_ = reverse;
    rebuild();
}

void ProgressTimer::setPercentage(float percentage) {
    const float p = std::clamp(percentage, 0.f, 100.f);
    if (p == percentage_) return;
    percentage_ = p;
    rebuild();
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // The sprite must take the colour before rebuild, because the vertices copy their colour from
    // its quad.
    if (sprite_) sprite_->setColor(color);
    rebuild();
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
    rebuild();
}

V2F_C4B_T2F ProgressTimer::vertexAt(float u, float v) const {
    // Bilinear blend of the quad's corners, with u running from left to right and v from bottom to
    // top: (0.25, 1) is a quarter of the way along the top edge. Needs a sprite; rebuild checks
    // for one first. The colour comes from one corner, so the whole shape is uniform.
    const V3F_C4B_T2F_Quad& q = sprite_->getQuad();
    auto lerp2 = [&](float bl, float br, float tl, float tr) {
        const float bottom = bl + (br - bl) * u;
        const float top = tl + (tr - tl) * u;
        return bottom + (top - bottom) * v;
    };
    V2F_C4B_T2F out;
    out.vertices = Vec2(lerp2(q.bl.vertices.x, q.br.vertices.x, q.tl.vertices.x, q.tr.vertices.x),
                        lerp2(q.bl.vertices.y, q.br.vertices.y, q.tl.vertices.y, q.tr.vertices.y));
    out.texCoords = {lerp2(q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u),
                     lerp2(q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v)};
    out.colors = q.bl.colors;
    return out;
}

void ProgressTimer::rebuild() {
    vertices_.clear();
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0.f) return;
    const float p = percentage_ / 100.f;
    if (type_ == Type::BAR) {
        // An axis with rate 0 keeps its full extent; one with a rate above 0 shrinks to p. The
        // offset keeps the midpoint fixed: at 25% with midpoint x 0.5, ex is 0.25 and x0 is 0.375,
        // so the bar covers 0.375 to 0.625.
        const float ex = barChangeRate_.x > 0.f ? p : 1.f;
        const float ey = barChangeRate_.y > 0.f ? p : 1.f;
        const float x0 = midpoint_.x * (1.f - ex);
        const float y0 = midpoint_.y * (1.f - ey);
        const V2F_C4B_T2F bl = vertexAt(x0, y0), br = vertexAt(x0 + ex, y0);
        const V2F_C4B_T2F tl = vertexAt(x0, y0 + ey), tr = vertexAt(x0 + ex, y0 + ey);
        vertices_ = {bl, br, tr, bl, tr, tl};
        return;
    }
    // Radial: a fan around the midpoint through the square's corners the
    // sweep has passed, ending where the sweep's ray meets the border.
    const Vec2 m = midpoint_;
    const float sweep = p * kTwoPi;
    auto angleOf = [&](const Vec2& c) {
        const float a = clockwiseAngle(c.x - m.x, c.y - m.y);
        // Mirrors the angle for a reversed sweep, so a centred midpoint sees corner (0, 1) at pi/4
        // instead of 7 pi/4. Zero stays zero rather than becoming a full turn.
        return reverse_ ? (a == 0.f ? 0.f : kTwoPi - a) : a;
    };
    std::vector<Vec2> rim{Vec2(m.x, 1.f)};
    const Vec2 clockwise[] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    const Vec2 counter[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (const Vec2& c : reverse_ ? counter : clockwise) {
        const float a = angleOf(c);
        // Corners are listed in sweep order, so the rim stays ordered. One at angle zero lies on
        // the starting ray or on the midpoint and is skipped. At 25% from the centre only (1, 1)
        // is passed, giving the rim (0.5, 1), (1, 1), (1, 0.5) and two triangles.
        if (a > 0.f && a < sweep) rim.push_back(c);
    }
    const float dir = reverse_ ? -1.f : 1.f;
    const Vec2 d(std::sin(sweep) * dir, std::cos(sweep));
    // The nearest border crossing along the ray wins. Components close to zero are skipped to
    // avoid dividing by them, and the clamp below removes rounding overshoot.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.f - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.f - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    rim.push_back(Vec2(std::clamp(m.x + d.x * t, 0.f, 1.f), std::clamp(m.y + d.y * t, 0.f, 1.f)));
    const V2F_C4B_T2F centre = vertexAt(m.x, m.y);
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        vertices_.push_back(centre);
        vertices_.push_back(vertexAt(rim[i].x, rim[i].y));
        vertices_.push_back(vertexAt(rim[i + 1].x, rim[i + 1].y));
    }
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (vertices_.empty() || !sprite_ || !sprite_->getTexture() || !sprite_->getGLProgramState()) return;
    // The renderer receives the command's address, so the command is a member rather than a local.
    command_.init(globalZOrder_, sprite_->getTexture()->getName(), sprite_->getGLProgramState(),
                  sprite_->getBlendFunc(), vertices_.data(), vertices_.size(), GL_TRIANGLES, transform);
    renderer->addCommand(&command_);
}

} // namespace engine
