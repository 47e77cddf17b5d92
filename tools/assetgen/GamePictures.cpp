#include "GamePictures.h"

#include "GameStyle.h"

#include <cmath>

namespace assetgen {
namespace {

using namespace style;

constexpr float kPi = 3.14159265f;

// A dab of paint on a fingertip: a wobbly round blob with a shine.
void fingerBlob(Canvas& c, Color paint) {
    const float w = fw(c), h = fh(c), cx = w / 2, cy = h / 2;
    std::vector<Shape> lobes{ellipse(cx, cy, w * 0.36f, h * 0.34f)};
    for (int i = 0; i < 6; ++i) {
        const float a = (static_cast<float>(i) * 60.0f + 15.0f) * kPi / 180.0f;
        lobes.push_back(circle(cx + w * 0.3f * std::sin(a), cy - h * 0.27f * std::cos(a), w * (i % 2 ? 0.11f : 0.13f)));
    }
    c.fill(moved(unite(lobes), 0, 3), kShadow);
    c.draw(unite(std::move(lobes)), vertical(cy - h * 0.4f, lighter(paint, 0.15f), cy + h * 0.4f, darker(paint, 0.1f)), kInk, 3);
    c.fill(rotated(ellipse(cx - w * 0.14f, cy - h * 0.14f, w * 0.12f, h * 0.07f), cx - w * 0.14f, cy - h * 0.14f, -30),
           rgb(0xffffff, 0.7f));
}

// A paint pot seen from the front: a round jar full to the brim, a drip
// running down its side.
void paintPot(Canvas& c, Color paint) {
    const float w = fw(c), h = fh(c), cx = w / 2;
    const float top = h * 0.3f, bottom = h - 8;
    const Shape body = unite(box(cx, (top + bottom) / 2 + 4, w * 0.4f, (bottom - top) / 2 - 4, w * 0.14f),
                             ellipse(cx, top + 2, w * 0.44f, h * 0.13f));
    c.fill(ellipse(cx, bottom - 2, w * 0.42f, h * 0.07f), kShadow);
    c.draw(body, vertical(top, rgb(0xfdfaf3), bottom, rgb(0xe7ddcb)), kInk, 3);
    // A band in the paint's colour around the jar.
    c.fill(intersect(body, box(cx, top + h * 0.36f, w, h * 0.08f)), paint);
    c.fill(intersect(body, outline(box(cx, top + h * 0.36f, w, h * 0.08f), 1.2f)), kInk);
    // The paint surface and a drip over the rim.
    const Shape surface = ellipse(cx, top + 1, w * 0.38f, h * 0.1f);
    const Shape drip = unite(segment(cx + w * 0.2f, top + 4, cx + w * 0.2f, top + h * 0.2f, w * 0.045f),
                             circle(cx + w * 0.2f, top + h * 0.2f, w * 0.055f));
    c.draw(unite(surface, drip), paint, kInk, 2.5f);
    c.fill(ellipse(cx - w * 0.12f, top - 1, w * 0.12f, h * 0.03f), rgb(0xffffff, 0.55f));
}

// The wiping cloth: a soft checked towel with a wavy hem.
void cloth(Canvas& c) {
    const float w = fw(c), h = fh(c), cx = w / 2;
    std::vector<Shape> parts{box(cx, h * 0.46f, w * 0.42f, h * 0.4f, w * 0.12f)};
    for (int i = 0; i < 4; ++i)
        parts.push_back(circle(w * 0.17f + static_cast<float>(i) * w * 0.22f, h * 0.84f, w * 0.11f));
    const Shape towel = unite(std::move(parts));
    const Color base = rgb(0x9fd8f0);
    c.fill(moved(towel, 2, 4), kShadow);
    c.draw(towel, base, kInk, 3);
    for (int i = 0; i < 3; ++i) {
        const float x = w * (0.27f + 0.23f * static_cast<float>(i));
        c.fill(intersect(towel, box(x, h / 2, w * 0.045f, h)), rgb(0xffffff, 0.55f));
        const float y = h * (0.22f + 0.22f * static_cast<float>(i));
        c.fill(intersect(towel, box(cx, y, w, h * 0.03f)), rgb(0xffffff, 0.55f));
    }
}

} // namespace

std::vector<Picture> toolPictures() {
    std::vector<Picture> out;
    const struct {
        const char* pot;
        const char* blob;
        Color colour;
    } paints[] = {{"palette_yellow.png", "skvrna-zluta.png", kPaintYellow},
                  {"palette_red.png", "skvrna-cervena.png", kPaintRed},
                  {"palette_blue.png", "skvrna-modra.png", kPaintBlue}};
    for (const auto& p : paints) {
        const Color colour = p.colour;
        out.push_back({p.pot, 150, 120, [colour](Canvas& c) { paintPot(c, colour); }});
        // The finger blob's size is the pot's touch area (reaching 70 lower).
        out.push_back({p.blob, 120, 110, [colour](Canvas& c) { fingerBlob(c, colour); }});
    }
    out.push_back({"hadr.png", 130, 170, cloth});
    return out;
}

} // namespace assetgen
