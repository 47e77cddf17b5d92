#include "GamePictures.h"

#include "GameStyle.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace assetgen {
namespace {

using namespace style;

constexpr float kPi = 3.14159265f;

// A dab of paint on a fingertip: a wobbly round blob with a shine.  The
// wobble phase (0 to 1, a full cycle) swells the lobes in turn.
void fingerBlob(Canvas& c, Color paint, float wobble = -1) {
    const float w = fw(c), h = fh(c), cx = w / 2, cy = h / 2;
    std::vector<Shape> lobes{ellipse(cx, cy, w * 0.36f, h * 0.34f)};
    for (int i = 0; i < 6; ++i) {
        const float a = (static_cast<float>(i) * 60.0f + 15.0f) * kPi / 180.0f;
        const float swell = wobble < 0 ? 0 : 0.025f * std::sin(2 * kPi * (wobble + static_cast<float>(i) / 3));
        lobes.push_back(circle(cx + w * 0.3f * std::sin(a), cy - h * 0.27f * std::cos(a), w * ((i % 2 ? 0.11f : 0.13f) + swell)));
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

// The wiping cloth: a soft checked towel with a wavy hem.  `gather` (0 flat,
// 1 held) pinches it at the top as a hand picks it up; `sway` (a cycle from 0
// to 1) swings the hem.
void cloth(Canvas& c, float gather = 0, float sway = -1) {
    const float w = fw(c), h = fh(c), cx = w / 2;
    const float hw = w * 0.42f * (1 - 0.12f * gather), top = h * (0.06f + 0.05f * gather);
    std::vector<Shape> parts{box(cx, (top + h * 0.86f) / 2, hw, (h * 0.86f - top) / 2, w * (0.12f + 0.08f * gather))};
    if (gather > 0) parts.push_back(ellipse(cx, top + 4, w * 0.12f, h * 0.05f * gather + 1));
    for (int i = 0; i < 4; ++i) {
        const float dy = sway < 0 ? 0 : h * 0.02f * std::sin(2 * kPi * (sway + static_cast<float>(i) / 4));
        parts.push_back(circle(cx - hw + w * 0.08f + static_cast<float>(i) * (2 * hw - w * 0.16f) / 3, h * 0.84f + dy, w * 0.11f));
    }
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
    out.push_back({"hadr.png", 130, 170, [](Canvas& c) { cloth(c); }});
    return out;
}

std::vector<Picture> stainDusterFrames(std::vector<FrameAnimation>& animations) {
    std::vector<Picture> out;
    const auto add = [&](const std::string& name, int count, float delay, int w, int h, std::function<void(Canvas&, int)> draw) {
        FrameAnimation a{name, {}, delay};
        for (int i = 0; i < count; ++i) {
            char frame[64];
            std::snprintf(frame, sizeof frame, "%s/%02d.png", name.c_str(), i + 1);
            a.frames.push_back(frame);
            out.push_back({frame, w, h, [draw, i](Canvas& c) { draw(c, i); }});
        }
        animations.push_back(std::move(a));
    };
    // The blobs wobble in a loop, at the finger blob's size.
    for (const auto& [name, colour] : {std::pair{"stain-blue", kPaintBlue}, {"stain-red", kPaintRed}, {"stain-yellow", kPaintYellow}}) {
        const Color paint = colour;
        add(name, 6, 0.08f, 120, 110, [paint](Canvas& c, int i) { fingerBlob(c, paint, static_cast<float>(i) / 6); });
    }
    // The cloth is gathered when picked up, let go when put down (its last
    // frame is the resting cloth) and sways in the hand.
    add("duster-up", 4, 0.05f, 130, 170, [](Canvas& c, int i) { cloth(c, static_cast<float>(i + 1) / 4); });
    add("duster-down", 4, 0.05f, 130, 170, [](Canvas& c, int i) { cloth(c, static_cast<float>(3 - i) / 4); });
    add("duster-move", 6, 0.08f, 130, 170, [](Canvas& c, int i) { cloth(c, 1, static_cast<float>(i) / 6); });
    return out;
}

std::vector<Picture> crackFrames(std::vector<FrameAnimation>& animations) {
    // The crack sprite is centred 34 points below the egg outline's centre and
    // 3 to its left: in its pixels the outline is centred at (141, 161).
    constexpr int kW = 276, kH = 390, kCount = 10;
    constexpr float kEggCx = 141, kEggCy = 161;
    const Shape shell = ellipse(kEggCx, kEggCy, 126, 180);
    // One zig-zag across the egg, from the left edge to the right.
    std::vector<Vec> line;
    for (int i = 0; i <= 10; ++i)
        line.push_back({kEggCx - 136 + 27.2f * static_cast<float>(i), kEggCy - 8 + (i % 2 ? -22.0f : 14.0f)});
    FrameAnimation a{"birdie-crack", {}, 0.1f};
    std::vector<Picture> out;
    for (int f = 0; f < kCount; ++f) {
        char name[64];
        std::snprintf(name, sizeof name, "birdie-crack/%02d.png", f + 1);
        a.frames.push_back(name);
        out.push_back({name, kW, kH, [=](Canvas& c) {
                           // The crack runs out from the middle over the first seven frames.
                           const float reach = std::min(1.0f, static_cast<float>(f + 1) / 7);
                           const float lo = 5 - 5 * reach, hi = 5 + 5 * reach;
                           std::vector<Shape> cracks;
                           for (int i = 0; i < 10; ++i) {
                               const float from = std::max(lo, static_cast<float>(i)), to = std::min(hi, static_cast<float>(i + 1));
                               if (to <= from) continue;
                               const Vec p = line[static_cast<size_t>(i)], q = line[static_cast<size_t>(i + 1)];
                               const float t0 = from - static_cast<float>(i), t1 = to - static_cast<float>(i);
                               cracks.push_back(segment(p.x + (q.x - p.x) * t0, p.y + (q.y - p.y) * t0, p.x + (q.x - p.x) * t1,
                                                        p.y + (q.y - p.y) * t1, 3.0f));
                           }
                           // Side cracks branch off once the main one is long.
                           if (f >= 3) cracks.push_back(segment(line[4].x, line[4].y, line[4].x + 10, line[4].y - 34, 2.5f));
                           if (f >= 5) cracks.push_back(segment(line[7].x, line[7].y, line[7].x - 6, line[7].y + 30, 2.5f));
                           c.fill(intersect(unite(std::move(cracks)), shell), kInk);
                           // Chips of shell jump off in the last frames.
                           for (int k = 0; k < 4 && f >= 6; ++k) {
                               const float t = static_cast<float>(f - 5) / 4, side = k % 2 ? 1.0f : -1.0f;
                               const float x = kEggCx + side * (50 + 15 * static_cast<float>(k) + 30 * t);
                               const float y = kEggCy - 20 - 60 * t + 40 * t * t + 10 * static_cast<float>(k);
                               c.draw(rotated(box(x, y, 9, 6, 2), x, y, side * 40 * t + 15 * static_cast<float>(k)), kWhite, kInk, 2);
                           }
                       }});
    }
    animations.push_back(std::move(a));
    return out;
}

std::vector<Picture> bonusSparkleFrames(std::vector<FrameAnimation>& animations) {
    FrameAnimation a{"bonusv4mlade", {}, 0.1f};
    std::vector<Picture> out;
    for (int f = 0; f < 4; ++f) {
        char name[64];
        std::snprintf(name, sizeof name, "bonusv4mlade/%02d.png", f + 1);
        a.frames.push_back(name);
        out.push_back({name, 64, 64, [f](Canvas& c) {
                           const float k = 0.6f + 0.4f * std::sin(kPi * static_cast<float>(f) / 3);
                           c.draw(star(32, 32, 26 * k, 11 * k, 4, 12.0f * static_cast<float>(f)), kYellow, kInk, 2.5f);
                       }});
    }
    animations.push_back(std::move(a));
    return out;
}

} // namespace assetgen
