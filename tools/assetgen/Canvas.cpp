/*
 * A small painter for smooth edged pictures. A Shape is a function giving the distance from a
 * point to an edge, negative inside, and a Paint gives the colour at a point, so shapes combine by
 * taking minima and maxima of distances. Canvas::fill samples both at pixel centres and turns the
 * distance into coverage. The canvas keeps float colours already multiplied by alpha; rgba8()
 * divides that out again just before the PNG is written.
 */
#include "Canvas.h"

#include "engine/PNGCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float length(float x, float y) { return std::sqrt(x * x + y * y); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

Color rgb(unsigned hex, float alpha) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target white takes the alpha of c, so mixing changes the colour but not the opacity.
Color lighter(Color c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
Color darker(Color c, float t) { return mix(c, {0, 0, 0, c.a}, t); }

Shape circle(float cx, float cy, float r) {
    return [=](float x, float y) { return length(x - cx, y - cy) - r; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance, corrected by the gradient length so the edge
    // stays one pixel soft on flat ellipses too.
    return [=](float x, float y) {
        const float px = (x - cx) / rx, py = (y - cy) / ry;
        const float k = length(px, py);
        // At the centre the gradient has no direction and would divide by zero; the distance to
        // the nearest edge is the smaller radius.
        if (k < 1e-6f) return -std::min(rx, ry);
        const float gx = px / (rx * k), gy = py / (ry * k);
        // With radii 10 and 5, the point 12 right of the centre has k = 1.2 and gradient 0.1,
        // giving 0.2 / 0.1 = 2 pixels outside.
        return (k - 1.0f) / std::max(length(gx, gy), 1e-6f);
    };
}

Shape box(float cx, float cy, float hw, float hh, float radius) {
    // The rounding lies within the half sizes and can't exceed them; at the limit a square box
    // becomes a circle.
    radius = std::min({radius, hw, hh});
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
        const float len2 = bax * bax + bay * bay;
        // The nearest point is held between the two ends, which rounds them. If both ends
        // coincide, the result is a dot.
        const float h = len2 > 0 ? clamp01((pax * bax + pay * bay) / len2) : 0.0f;
        return length(pax - bax * h, pay - bay * h) - halfWidth;
    };
}

// Points may run in either direction. Neighbouring ones must differ, first and last included,
// since an edge of length zero divides by zero. d holds the squared distance until the end.
Shape polygon(std::vector<Vec> v) {
    return [v = std::move(v)](float x, float y) {
        float d = 1e30f, s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = x - v[i].x, wy = y - v[i].y;
            const float h = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
            const float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
            // Flips the sign at each edge crossed by a horizontal ray from the point; an odd
            // number of crossings leaves it negative, so inside.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Shape star(float cx, float cy, float outer, float inner, int points, float turn) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) {
        // Degrees count clockwise from straight up. Five points give ten corners, 36 degrees
        // apart, alternating between the radii.
        const float a = (turn + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return polygon(std::move(v));
}

Shape heart(float cx, float cy, float size) {
    const float r = size * 0.3f;
    return unite({circle(cx - r * 0.95f, cy - r * 0.4f, r), circle(cx + r * 0.95f, cy - r * 0.4f, r),
                  polygon({{cx - r * 1.85f, cy - r * 0.1f}, {cx + r * 1.85f, cy - r * 0.1f}, {cx, cy + size * 0.55f}})});
}

Shape outline(Shape s, float halfWidth) {
    // Covers halfWidth on both sides of the old edge, so the line is twice that wide.
    return [=](float x, float y) { return std::abs(s(x, y)) - halfWidth; };
}

Shape unite(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape unite(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](float x, float y) {
        // An empty list leaves this huge distance, which paints nothing.
        float d = 1e30f;
        for (const auto& s : shapes) d = std::min(d, s(x, y));
        return d;
    };
}

Shape subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside, so what remains is in a but not in b.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape rotated(Shape s, float cx, float cy, float degrees) {
    // The sampled point is turned back by the angle instead of turning the shape. Positive degrees
    // look clockwise, as y grows downwards.
    const float a = -degrees * kPi / 180.0f, c = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return s(cx + dx * c - dy * sn, cy + dx * sn + dy * c);
    };
}

Shape arc(float cx, float cy, float r, float halfWidth, float fromDeg, float toDeg) {
    const float a0 = fromDeg * kPi / 180.0f, a1 = toDeg * kPi / 180.0f;
    const Shape ring = outline(circle(cx, cy, r), halfWidth);
    const Shape capA = circle(cx + r * std::sin(a0), cy - r * std::cos(a0), halfWidth);
    const Shape capB = circle(cx + r * std::sin(a1), cy - r * std::cos(a1), halfWidth);
    return [=](float x, float y) {
        float a = std::atan2(x - cx, -(y - cy));
        // atan2 gives -180 to 180 degrees. An arc from 90 to 270 meets its left side as -90, which
        // becomes 270 and counts as inside. One turn is added at most, so fromDeg shouldn't lie
        // above 180.
        if (a < a0) a += 2 * kPi;
        const float inside = a <= a1 ? ring(x, y) : 1e30f;
        return std::min({inside, capA(x, y), capB(x, y)});
    };
}

Paint solid(Color c) {
    return [=](float, float) { return c; };
}

Paint vertical(float y0, Color top, float y1, Color bottom) {
    // y0 and y1 must differ. Beyond them the nearer colour continues.
    return [=](float, float y) { return mix(top, bottom, clamp01((y - y0) / (y1 - y0))); };
}

Paint radial(float cx, float cy, float r, Color inner, Color outer) {
    return [=](float x, float y) { return mix(inner, outer, clamp01(length(x - cx, y - cy) / r)); };
}

// Starts fully transparent. The pixel count is multiplied as int, so it must fit one.
Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width * height) * 4, 0.0f) {}

void Canvas::fill(const Shape& s, const Paint& p, float grow) {
    // Tiles whose centre lies well outside the shape are skipped: distances
    // never grow faster than the distance walked, so no pixel of such a tile
    // can be covered.  The margin absorbs the looser estimates (ellipses).
    constexpr int kTile = 8;
    // Half the diagonal of an 8 pixel tile is 5.66, the farthest a pixel can lie from the tile's
    // centre; the rest is slack.
    constexpr float kSkip = kTile * 0.7072f + 2.5f;
    for (int ty = 0; ty < h_; ty += kTile) {
        for (int tx = 0; tx < w_; tx += kTile) {
            const float cx = static_cast<float>(tx) + kTile * 0.5f, cy = static_cast<float>(ty) + kTile * 0.5f;
            if (s(cx, cy) - grow > kSkip * skipSlope_) continue;
            for (int y = ty; y < std::min(ty + kTile, h_); ++y) {
                for (int x = tx; x < std::min(tx + kTile, w_); ++x) {
                    const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                    // The edge is one pixel soft: distance 0 covers half, -0.5 or less covers
                    // fully, and 0.5 or more not at all. grow moves the edge outwards.
                    const float cover = clamp01(0.5f - (s(fx, fy) - grow));
                    if (cover <= 0.0f) continue;
                    const Color c = p(fx, fy);
                    const float a = c.a * cover;
                    float* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
                    // The new colour is weighted by its alpha and coverage, and the old value
                    // keeps the remaining share. It needs no extra alpha factor, being stored
                    // multiplied already.
                    d[0] = c.r * a + d[0] * (1 - a);
                    d[1] = c.g * a + d[1] * (1 - a);
                    d[2] = c.b * a + d[2] * (1 - a);
                    d[3] = a + d[3] * (1 - a);
                }
            }
        }
    }
}

void Canvas::draw(const Shape& s, const Paint& p, Color ink, float line) {
    // The ink goes first, widened by line, so the second fill leaves just a rim of it. A
    // translucent paint lets the ink show through.
    fill(s, solid(ink), line);
    fill(s, p);
}

void Canvas::blit(const Canvas& o, int ox, int oy) {
    for (int y = 0; y < o.h_; ++y) {
        for (int x = 0; x < o.w_; ++x) {
            const int tx = x + ox, ty = y + oy;
            // Parts that fall outside this canvas are dropped, so offsets may be negative.
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            const float* s = &o.px_[(static_cast<size_t>(y) * o.w_ + x) * 4];
            float* d = &px_[(static_cast<size_t>(ty) * w_ + tx) * 4];
            for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * (1 - s[3]);
        }
    }
}

void Canvas::permuteChannels(const int (&order)[3]) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        // Copied first, because the loop overwrites the channels it reads. order[k] names the
        // source of channel k, so {2, 1, 0} swaps red and blue. Alpha stays as it is.
        const float source[3] = {px_[i], px_[i + 1], px_[i + 2]};
        for (int k = 0; k < 3; ++k) px_[i + k] = source[order[k]];
    }
}

std::vector<unsigned char> Canvas::rgba8() const {
    std::vector<unsigned char> out(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        for (int k = 0; k < 3; ++k) {
            // Undoes the multiplication: 0.5 stored at alpha 0.5 becomes 255. Empty pixels give
            // black, which avoids dividing by zero.
            const float v = a > 0 ? px_[i + k] / a : 0.0f;
            out[i + k] = static_cast<unsigned char>(std::lround(clamp01(v) * 255.0f));
        }
        out[i + 3] = static_cast<unsigned char>(std::lround(clamp01(a) * 255.0f));
    }
    return out;
}

bool Canvas::writePng(const std::string& path) const {
    const auto bytes = rgba8();
    std::string error;
    if (!engine::png::writeFile(path, bytes.data(), w_, h_, 4, &error)) {
        std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
