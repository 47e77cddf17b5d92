/*
 * Builds the lists of pictures for the framework's screens, each a file name, a pixel size and a
 * function that paints it. Building a list paints nothing: the painters are stored for later, so
 * what they need is captured by value. A painter lays shapes on a canvas from back to front, and
 * many take their geometry from the canvas size so that one painter serves several sizes. Glyph
 * functions only return shapes; the button painters give them their colour and outline.
 */
#include "Pictures.h"

#include <cmath>
#include <map>

namespace assetgen {
namespace {

// The game's palette: flat friendly colours with a dark navy outline.
const Color kInk = rgb(0x2b3a55);
// These colours and the ink above hold the same values as their namesakes in GameStyle.h, but they
// are separate constants. A change here does not reach the pictures drawn with that header, so
// both sets have to be edited to stay alike.
const Color kWhite = rgb(0xffffff);
const Color kTeal = rgb(0x00a7b5);
const Color kOrange = rgb(0xff9f1c);
const Color kGreen = rgb(0x7bc950);
const Color kRed = rgb(0xf25f5c);
const Color kYellow = rgb(0xffd23f);
const Color kBlue = rgb(0x3fa7f5);
const Color kPurple = rgb(0x9b5de5);
const Color kPink = rgb(0xf78fb3);
const Color kGrey = rgb(0xb8c2cc);

// Returning a float keeps the halving in the painters exact: a width of 23 gives a centre of 11.5,
// where integer division would give 11.
float fw(const Canvas& c) { return static_cast<float>(c.width()); }
float fh(const Canvas& c) { return static_cast<float>(c.height()); }

// A shape answers with a signed distance, negative inside, so taking r off the answer moves the
// edge out by r and turns sharp corners into arcs. The result is larger than the shape passed in:
// the play triangle at side 190 gains 7.6 pixels all round.
Shape rounded(Shape s, float r) {
    return [=](float x, float y) { return s(x, y) - r; };
}

// ---- icons: white glyphs centred at (cx, cy) inside a square of side s

Shape playGlyph(float cx, float cy, float s) {
    // The triangle reaches further to the right of cx (0.32) than to the left (0.22), which
    // balances the weight of its broad left side.
    return rounded(polygon({{cx - 0.22f * s, cy - 0.3f * s}, {cx + 0.32f * s, cy}, {cx - 0.22f * s, cy + 0.3f * s}}),
                   0.04f * s);
}

// Both parts are laid out from x, which lies 0.12 s left of cx, so the cone's wide end stops at cx
// before rounding. That leaves the right half free for wavesGlyph or crossGlyph, which callers
// place at the same height.
Shape speakerGlyph(float cx, float cy, float s) {
    const float x = cx - 0.12f * s;
    return unite(box(x - 0.12f * s, cy, 0.09f * s, 0.11f * s, 0.03f * s),
                 rounded(polygon({{x - 0.08f * s, cy - 0.1f * s}, {x + 0.12f * s, cy - 0.28f * s},
                                  {x + 0.12f * s, cy + 0.28f * s}, {x - 0.08f * s, cy + 0.1f * s}}),
                         0.02f * s));
}

// Arc angles are in degrees, clockwise from straight up, so 45 to 135 faces right. The outer arc
// opens 5 degrees further at each end than the inner one.
Shape wavesGlyph(float cx, float cy, float s) {
    return unite(arc(cx + 0.02f * s, cy, 0.14f * s, 0.035f * s, 45, 135), arc(cx + 0.02f * s, cy, 0.27f * s, 0.035f * s, 40, 140));
}

Shape crossGlyph(float cx, float cy, float s, float w = 0.06f) {
    return unite(segment(cx - s * 0.5f, cy - s * 0.5f, cx + s * 0.5f, cy + s * 0.5f, w * s * 2),
                 segment(cx + s * 0.5f, cy - s * 0.5f, cx - s * 0.5f, cy + s * 0.5f, w * s * 2));
}

// The hook runs from the left over the top to 160 degrees, where it ends at about (0.05, 0.02)
// times s from the centre: 0.15 * sin 160 = 0.05 across and -0.12 + 0.14 = 0.02 down. The short
// stroke starts at that point, so a change to the arc's radius, centre or end angle means moving
// the stroke too.
Shape questionGlyph(float cx, float cy, float s) {
    return unite({arc(cx, cy - 0.12f * s, 0.15f * s, 0.06f * s, -100, 160), segment(cx + 0.05f * s, cy + 0.02f * s, cx, cy + 0.1f * s, 0.06f * s),
                  circle(cx, cy + 0.28f * s, 0.07f * s)});
}

Shape cameraGlyph(float cx, float cy, float s) {
    const Shape body = unite(box(cx, cy + 0.04f * s, 0.34f * s, 0.22f * s, 0.07f * s),
                             box(cx - 0.08f * s, cy - 0.2f * s, 0.12f * s, 0.07f * s, 0.03f * s));
    // Only a ring is cut out, so a solid disc stays in the middle as the lens and the button's
    // colour shows through around it.
    return subtract(body, outline(circle(cx, cy + 0.05f * s, 0.12f * s), 0.035f * s));
}

Shape restartGlyph(float cx, float cy, float s) {
    const float r = 0.25f * s;
    // This is the arc's end angle in radians, and the arrowhead is built around the point it
    // gives. The 300 here and the 300 in the arc have to change together, or the head comes away
    // from the line.
    const float a = 300.0f * 3.14159265f / 180.0f;
    // Sine goes to x and minus cosine to y because angles start at the top and y grows downwards.
    // At 300 degrees the point is about 0.22 s left of the centre and 0.125 s above it.
    const float ex = cx + r * std::sin(a), ey = cy - r * std::cos(a);
    return unite(arc(cx, cy, r, 0.065f * s, 20, 300),
                 rounded(polygon({{ex - 0.15f * s, ey - 0.1f * s}, {ex + 0.1f * s, ey - 0.2f * s}, {ex + 0.06f * s, ey + 0.08f * s}}),
                         0.02f * s));
}

// Each bar is 0.14 s wide and its inner edge lies 0.05 s from cx, which leaves a gap of 0.1 s
// between them.
Shape pauseGlyph(float cx, float cy, float s) {
    return unite(box(cx - 0.12f * s, cy, 0.07f * s, 0.25f * s, 0.04f * s), box(cx + 0.12f * s, cy, 0.07f * s, 0.25f * s, 0.04f * s));
}

Shape homeGlyph(float cx, float cy, float s) {
    const Shape roof = rounded(polygon({{cx - 0.36f * s, cy - 0.02f * s}, {cx, cy - 0.34f * s}, {cx + 0.36f * s, cy - 0.02f * s}}), 0.03f * s);
    const Shape house = unite(roof, box(cx, cy + 0.12f * s, 0.24f * s, 0.18f * s, 0.03f * s));
    // The door reaches down to 0.31 s while the wall ends at 0.30 s, so the cut goes through the
    // bottom edge and the doorway is open instead of leaving a thin sill.
    return subtract(house, box(cx, cy + 0.2f * s, 0.07f * s, 0.11f * s, 0.02f * s));
}

Shape gearGlyph(float cx, float cy, float s) {
    std::vector<Shape> teeth{circle(cx, cy, 0.25f * s)};
    // A tooth spans 0.22 s to 0.38 s from the centre, so its foot sinks into the body of radius
    // 0.25 s and the union has no gaps. Eight turns of 45 degrees close the circle.
    for (int i = 0; i < 8; ++i) teeth.push_back(rotated(box(cx, cy - 0.3f * s, 0.07f * s, 0.08f * s, 0.02f * s), cx, cy, 45.0f * i));
    return subtract(unite(std::move(teeth)), circle(cx, cy, 0.1f * s));
}

// The shaft runs on to 0.1 s, past the head's back edge at 0.02 s, so the two overlap and share a
// single outline.
Shape nextGlyph(float cx, float cy, float s) {
    return unite(segment(cx - 0.28f * s, cy, cx + 0.1f * s, cy, 0.07f * s),
                 rounded(polygon({{cx + 0.02f * s, cy - 0.22f * s}, {cx + 0.3f * s, cy}, {cx + 0.02f * s, cy + 0.22f * s}}), 0.03f * s));
}

Shape starGlyph(float cx, float cy, float s) { return rounded(star(cx, cy, 0.32f * s, 0.14f * s, 5), 0.02f * s); }

// The shoulders are the top of an ellipse cut flat at 0.35 s by the box. The ellipse starts at
// 0.04 s and the head ends at cy, so a narrow gap separates them.
Shape personGlyph(float cx, float cy, float s) {
    return unite(circle(cx, cy - 0.14f * s, 0.14f * s),
                 intersect(ellipse(cx, cy + 0.3f * s, 0.28f * s, 0.26f * s), box(cx, cy + 0.15f * s, 0.4f * s, 0.2f * s)));
}

// A round button: outlined disc with a soft top light and a shadow under it,
// carrying a white outlined glyph.
void roundButton(Canvas& c, Color base, const Shape& glyph, bool hover = false) {
    const float w = fw(c), h = fh(c);
    // The disc sits 2 pixels above the middle to make room for its shadow, so callers place glyphs
    // around (w / 2, h / 2 - 2). On an 84 by 84 canvas the radius is 37 and the centre (42, 40):
    // the disc spans 3 to 77 and the shadow ends at 81. The glyph is not moved or scaled here, so
    // it has to be built for the canvas size.
    const float r = std::min(w, h) * 0.5f - 5, cx = w / 2, cy = h / 2 - 2;
    if (hover) base = lighter(base, 0.18f);
    c.fill(circle(cx, cy + 4, r), rgb(0x000000, 0.18f));
    c.draw(circle(cx, cy, r), vertical(cy - r, lighter(base, 0.25f), cy + r, darker(base, 0.12f)), kInk, 3);
    // The gloss is clipped to a circle 4 pixels smaller than the disc, which keeps it off the dark
    // outline. It goes on before the glyph so the glyph stays pure white.
    c.fill(intersect(circle(cx, cy, r - 4), ellipse(cx, cy - r * 0.45f, r * 0.7f, r * 0.4f)), rgb(0xffffff, 0.22f));
    c.draw(glyph, kWhite, kInk, 2.5f);
}

// The wide counterpart of roundButton. The body is centred at h / 2 - 1, which is the height
// callers give their glyphs: 31 on a 64-pixel button, 34 on 70 and 37 on 76. The corner radius
// equals the half height, so the ends are half circles; the canvas must be higher than 10 pixels
// for it to stay positive.
void pillButton(Canvas& c, Color base, const Shape& glyph, bool hover) {
    const float w = fw(c), h = fh(c);
    if (hover) base = lighter(base, 0.18f);
    const float r = h / 2 - 5;
    c.fill(box(w / 2, h / 2 + 2, w / 2 - 5, r, r), rgb(0x000000, 0.18f));
    c.draw(box(w / 2, h / 2 - 1, w / 2 - 5, r, r), vertical(3, lighter(base, 0.25f), h - 3, darker(base, 0.12f)), kInk, 3);
    c.draw(glyph, kWhite, kInk, 2.5f);
}


// The two cuts start near the upper corners and meet at (cx, cy + 0.03 s), drawing the flap's V in
// the button's own colour. They begin inside the body, so the envelope's outer edge stays whole.
Shape envelopeGlyph(float cx, float cy, float s) {
    const Shape body = box(cx, cy, 0.32f * s, 0.22f * s, 0.04f * s);
    return subtract(body, unite(segment(cx - 0.28f * s, cy - 0.17f * s, cx, cy + 0.03f * s, 0.03f * s),
                                segment(cx + 0.28f * s, cy - 0.17f * s, cx, cy + 0.03f * s, 0.03f * s)));
}

// The links run from centre to centre of the dots, so their ends are hidden inside the circles and
// the union is one piece.
Shape shareGlyph(float cx, float cy, float s) {
    const float r = 0.09f * s;
    return unite({circle(cx - 0.2f * s, cy, r), circle(cx + 0.18f * s, cy - 0.2f * s, r), circle(cx + 0.18f * s, cy + 0.2f * s, r),
                  segment(cx - 0.2f * s, cy, cx + 0.18f * s, cy - 0.2f * s, 0.03f * s),
                  segment(cx - 0.2f * s, cy, cx + 0.18f * s, cy + 0.2f * s, 0.03f * s)});
}

// Eyes and mouth are holes in the disc, not paint, so they show the button's colour behind the
// glyph. The arc from 110 to 250 degrees is the lower part of a circle, which makes the smile.
Shape smileGlyph(float cx, float cy, float s) {
    return subtract(circle(cx, cy, 0.32f * s),
                    unite({circle(cx - 0.11f * s, cy - 0.08f * s, 0.04f * s), circle(cx + 0.11f * s, cy - 0.08f * s, 0.04f * s),
                           arc(cx, cy + 0.02f * s, 0.16f * s, 0.03f * s, 110, 250)}));
}

// The hook's arc starts at -90 degrees, its leftmost point, at 0.07 - 0.12 = -0.05 times s from
// cx. That is the stem's x, so the hook grows out of the stem; the arc's centre and radius cannot
// change alone.
Shape letterF(float cx, float cy, float s) {
    return unite({segment(cx - 0.05f * s, cy - 0.22f * s, cx - 0.05f * s, cy + 0.3f * s, 0.06f * s),
                  arc(cx + 0.07f * s, cy - 0.2f * s, 0.12f * s, 0.06f * s, -90, 40),
                  segment(cx - 0.17f * s, cy - 0.02f * s, cx + 0.12f * s, cy - 0.02f * s, 0.05f * s)});
}

// The wing's first corner is at the middle of the body ellipse, so the pieces overlap into one
// silhouette. The bird faces right, with its head on that side.
Shape birdGlyph(float cx, float cy, float s) {
    return unite({ellipse(cx, cy + 0.02f * s, 0.2f * s, 0.15f * s), circle(cx + 0.14f * s, cy - 0.1f * s, 0.1f * s),
                  polygon({{cx - 0.05f * s, cy}, {cx - 0.34f * s, cy - 0.18f * s}, {cx - 0.16f * s, cy + 0.1f * s}})});
}

// The two ribbon strips lean towards each other and cross lower down; as one union they get a
// single outline with no line at the crossing.
void medal(Canvas& c) {
    const float w = fw(c), h = fh(c);
    c.draw(unite(polygon({{w * 0.3f, 0}, {w * 0.48f, 0}, {w * 0.56f, h * 0.45f}, {w * 0.38f, h * 0.45f}}),
                 polygon({{w * 0.52f, 0}, {w * 0.7f, 0}, {w * 0.62f, h * 0.45f}, {w * 0.44f, h * 0.45f}})),
           kRed, kInk, 3);
    // The disc covers the ribbon ends, so it is drawn after them. Its centre follows the height
    // and its radius the width: at 160 by 220 it starts at about 83 while the ribbons run to 99. A
    // much taller canvas would pull the two apart.
    c.draw(circle(w / 2, h * 0.64f, w * 0.36f), vertical(h * 0.3f, lighter(kYellow, 0.2f), h, darker(kYellow, 0.15f)), kInk, 3);
    c.draw(star(w / 2, h * 0.65f, w * 0.2f, w * 0.09f, 5), lighter(kYellow, 0.5f), darker(kOrange, 0.1f), 2);
}

// The plain diploma, and its frame alone in white (a transparent middle) to
// be tinted in the child's colour over it.
void diplomaFrame(Canvas& c, bool colored) {
    const float w = fw(c), h = fh(c);
    // The white version repeats the insets, radii and star positions of the coloured one below.
    // Laid over it at the same size it falls on the same lines, so geometry changed in one branch
    // has to change in the other.
    if (!colored) {
        c.fill(outline(box(w / 2, h / 2, w / 2 - 8, h / 2 - 8, 30), 10), kWhite);
        c.fill(outline(box(w / 2, h / 2, w / 2 - 30, h / 2 - 30, 18), 3), kWhite);
        for (int i = 0; i < 4; ++i) {
            // The lowest bit of i picks the side and the next one the row: 0 is top left, 1 top
            // right, 2 bottom left and 3 bottom right. On the 800 by 560 diploma i = 3 gives (756,
            // 516).
            const float x = i % 2 ? w - 44 : 44, y = i / 2 ? h - 44 : 44;
            c.fill(star(x, y, 22, 10, 5), kWhite);
        }
        return;
    }
    c.draw(box(w / 2, h / 2, w / 2 - 8, h / 2 - 8, 30), colored ? rgb(0xfff8e1) : kWhite, kInk, 4);
    c.fill(outline(box(w / 2, h / 2, w / 2 - 30, h / 2 - 30, 18), 3), colored ? kOrange : rgb(0xb8c2cc));
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? w - 44 : 44, y = i / 2 ? h - 44 : 44;
        c.draw(star(x, y, 22, 10, 5), colored ? kYellow : kWhite, kInk, 2.5f);
    }
}

// The gap is measured from the middle to each circle, so the centres are twice that apart. A gap
// of 0 puts both circles on the same spot, which gives the side-view animals their single eye. The
// painters also use it for ears, nostrils and cheeks.
Shape eyes(float cx, float cy, float gap, float r) { return unite(circle(cx - gap, cy, r), circle(cx + gap, cy, r)); }

// Both highlights are shifted the same way, up and to the right, so the light seems to come from
// one side. They are scaled with r and stay inside the pupil at any size.
void eyeShine(Canvas& c, float cx, float cy, float gap, float r) {
    c.fill(eyes(cx, cy, gap, r), kInk);
    c.fill(eyes(cx + r * 0.35f, cy - r * 0.35f, gap, r * 0.35f), kWhite);
}

// ---- the eight animals of the adult gate, faces drawn to a square canvas

void bear(Canvas& c) {
    const float s = fw(c), m = s / 2;
    const Color fur = rgb(0xb5764a);
    // Head and ears are one union, so no outline runs between them. Like the other animals, the
    // bear is measured by the canvas width alone, and a canvas that is not square would put it off
    // centre.
    c.draw(unite({circle(m, m + 0.05f * s, 0.34f * s), circle(m - 0.27f * s, m - 0.22f * s, 0.12f * s), circle(m + 0.27f * s, m - 0.22f * s, 0.12f * s)}), fur, kInk, 3);
    c.fill(eyes(m, m - 0.22f * s, 0.27f * s, 0.06f * s), rgb(0xe9b48a));
    c.draw(ellipse(m, m + 0.17f * s, 0.15f * s, 0.11f * s), rgb(0xf1d1b0), kInk, 2);
    c.fill(ellipse(m, m + 0.12f * s, 0.055f * s, 0.04f * s), kInk);
    eyeShine(c, m, m - 0.04f * s, 0.12f * s, 0.035f * s);
}

void bird(Canvas& c) {
    const float s = fw(c), m = s / 2;
    // The beak goes first: its base at 0.26 s lies under the body's edge, which reaches 0.28 s, so
    // the body hides it and the beak seems to come from behind.
    c.draw(rounded(polygon({{m + 0.26f * s, m - 0.02f * s}, {m + 0.44f * s, m + 0.04f * s}, {m + 0.26f * s, m + 0.1f * s}}), 2), kOrange, kInk, 3);
    c.draw(unite(circle(m - 0.02f * s, m + 0.04f * s, 0.3f * s), rotated(ellipse(m - 0.1f * s, m - 0.33f * s, 0.05f * s, 0.1f * s), m, m - 0.3f * s, -20)), kYellow, kInk, 3);
    c.draw(rotated(ellipse(m - 0.1f * s, m + 0.12f * s, 0.15f * s, 0.09f * s), m - 0.1f * s, m + 0.12f * s, -25), rgb(0xf5b82e), kInk, 2);
    eyeShine(c, m + 0.12f * s, m - 0.06f * s, 0, 0.045f * s);
    c.fill(circle(m + 0.13f * s, m + 0.06f * s, 0.04f * s), rgb(0xf78fb3, 0.7f));
}

void cat(Canvas& c) {
    const float s = fw(c), m = s / 2;
    const Color fur = rgb(0xf4a259);
    const Shape ears = unite(rounded(polygon({{m - 0.34f * s, m - 0.08f * s}, {m - 0.3f * s, m - 0.42f * s}, {m - 0.06f * s, m - 0.24f * s}}), 3),
                             rounded(polygon({{m + 0.34f * s, m - 0.08f * s}, {m + 0.3f * s, m - 0.42f * s}, {m + 0.06f * s, m - 0.24f * s}}), 3));
    // Ears and head share one outline here, and the pink inner ears are painted on afterwards
    // without an outline of their own.
    c.draw(unite(ears, ellipse(m, m + 0.06f * s, 0.36f * s, 0.3f * s)), fur, kInk, 3);
    c.fill(unite(polygon({{m - 0.3f * s, m - 0.14f * s}, {m - 0.28f * s, m - 0.34f * s}, {m - 0.14f * s, m - 0.24f * s}}),
                 polygon({{m + 0.3f * s, m - 0.14f * s}, {m + 0.28f * s, m - 0.34f * s}, {m + 0.14f * s, m - 0.24f * s}})),
           kPink);
    eyeShine(c, m, m, 0.13f * s, 0.045f * s);
    c.fill(rounded(polygon({{m - 0.04f * s, m + 0.1f * s}, {m + 0.04f * s, m + 0.1f * s}, {m, m + 0.15f * s}}), 1.5f), kPink);
    // The sign mirrors the whiskers about the middle, two on each side.
    for (int side : {-1, 1}) {
        const float sx = static_cast<float>(side);
        c.fill(segment(m + sx * 0.1f * s, m + 0.16f * s, m + sx * 0.36f * s, m + 0.12f * s, 1.2f), kInk);
        c.fill(segment(m + sx * 0.1f * s, m + 0.19f * s, m + sx * 0.36f * s, m + 0.22f * s, 1.2f), kInk);
    }
}

void dog(Canvas& c) {
    const float s = fw(c), m = s / 2;
    const Color ear = rgb(0x8d5a3b);
    // The ears are drawn before the head so that the head overlaps their inner edges. Each is
    // turned 20 degrees in opposite directions, which keeps the pair symmetrical.
    c.draw(unite(rotated(ellipse(m - 0.3f * s, m - 0.02f * s, 0.1f * s, 0.22f * s), m - 0.3f * s, m, 20),
                 rotated(ellipse(m + 0.3f * s, m - 0.02f * s, 0.1f * s, 0.22f * s), m + 0.3f * s, m, -20)),
           ear, kInk, 3);
    c.draw(ellipse(m, m + 0.02f * s, 0.27f * s, 0.3f * s), rgb(0xf2d3a7), kInk, 3);
    c.fill(circle(m + 0.12f * s, m - 0.08f * s, 0.09f * s), rgb(0xd9a86c));
    c.draw(ellipse(m, m + 0.26f * s, 0.06f * s, 0.07f * s), kRed, kInk, 2);
    c.fill(ellipse(m, m + 0.12f * s, 0.07f * s, 0.05f * s), kInk);
    eyeShine(c, m, m - 0.07f * s, 0.12f * s, 0.04f * s);
}

void dolphin(Canvas& c) {
    const float s = fw(c), m = s / 2;
    const Color sea = rgb(0x4aa8e0);
    // The body and snout are tilted by -15 degrees, while the fin and tail corners are given
    // already in their final places. Changing the tilt moves the first two but not the fin and
    // tail.
    c.draw(unite({rotated(ellipse(m, m, 0.38f * s, 0.2f * s), m, m, -15),
                  rounded(polygon({{m - 0.05f * s, m - 0.18f * s}, {m + 0.08f * s, m - 0.4f * s}, {m + 0.14f * s, m - 0.16f * s}}), 2),
                  rounded(polygon({{m - 0.3f * s, m + 0.08f * s}, {m - 0.46f * s, m + 0.02f * s}, {m - 0.4f * s, m + 0.26f * s}}), 2),
                  rotated(ellipse(m + 0.38f * s, m - 0.06f * s, 0.1f * s, 0.05f * s), m + 0.38f * s, m - 0.06f * s, -15)}),
           sea, kInk, 3);
    // The belly turns about the same point and by the same angle as the body, so it keeps its
    // place along the underside.
    c.fill(rotated(ellipse(m + 0.05f * s, m + 0.1f * s, 0.26f * s, 0.07f * s), m, m, -15), rgb(0xd7f0fb));
    eyeShine(c, m + 0.2f * s, m - 0.1f * s, 0, 0.035f * s);
}

void elephant(Canvas& c) {
    const float s = fw(c), m = s / 2;
    const Color skin = rgb(0x9aa9ba);
    // Ears, their pink insides and then the head are painted in that order, so the head covers the
    // inner part of both ears.
    c.draw(unite(ellipse(m - 0.3f * s, m - 0.02f * s, 0.18f * s, 0.22f * s), ellipse(m + 0.3f * s, m - 0.02f * s, 0.18f * s, 0.22f * s)), skin, kInk, 3);
    c.fill(unite(ellipse(m - 0.3f * s, m - 0.02f * s, 0.11f * s, 0.15f * s), ellipse(m + 0.3f * s, m - 0.02f * s, 0.11f * s, 0.15f * s)), rgb(0xf3b6c8));
    // The trunk is two strokes meeting at (m, m + 0.3 s), the second bending to the right. Joining
    // them to the head in one union avoids outlines across the face.
    c.draw(unite(circle(m, m - 0.04f * s, 0.24f * s), unite(segment(m, m + 0.05f * s, m, m + 0.3f * s, 0.07f * s), segment(m, m + 0.3f * s, m + 0.1f * s, m + 0.38f * s, 0.06f * s))),
           skin, kInk, 3);
    eyeShine(c, m, m - 0.08f * s, 0.11f * s, 0.035f * s);
}

void frog(Canvas& c) {
    const float s = fw(c), m = s / 2;
    // The bumps, the whites and the pupils all use the same half distance of 0.19 s with shrinking
    // radii, so each ring sits inside the one before. Changing the spacing means changing it in
    // all three calls.
    c.draw(unite(ellipse(m, m + 0.08f * s, 0.38f * s, 0.26f * s), eyes(m, m - 0.18f * s, 0.19f * s, 0.12f * s)), kGreen, kInk, 3);
    c.fill(eyes(m, m - 0.18f * s, 0.19f * s, 0.075f * s), kWhite);
    eyeShine(c, m, m - 0.17f * s, 0.19f * s, 0.045f * s);
    c.fill(arc(m, m + 0.02f * s, 0.2f * s, 2.0f, 120, 240), kInk);
    c.fill(eyes(m, m + 0.12f * s, 0.26f * s, 0.05f * s), rgb(0xf78fb3, 0.7f));
}

void horse(Canvas& c) {
    const float s = fw(c), m = s / 2;
    const Color coat = rgb(0xc98b57);
    // The ears are painted first and their lower ends vanish behind the head, which is drawn with
    // the muzzle as one shape.
    c.draw(unite(rounded(polygon({{m - 0.2f * s, m - 0.22f * s}, {m - 0.16f * s, m - 0.44f * s}, {m - 0.06f * s, m - 0.26f * s}}), 2),
                 rounded(polygon({{m + 0.2f * s, m - 0.22f * s}, {m + 0.16f * s, m - 0.44f * s}, {m + 0.06f * s, m - 0.26f * s}}), 2)),
           coat, kInk, 3);
    c.draw(unite(ellipse(m, m - 0.06f * s, 0.22f * s, 0.26f * s), ellipse(m, m + 0.2f * s, 0.17f * s, 0.15f * s)), coat, kInk, 3);
    c.draw(ellipse(m, m + 0.22f * s, 0.15f * s, 0.12f * s), rgb(0xe8c39e), kInk, 2);
    c.fill(eyes(m, m + 0.22f * s, 0.06f * s, 0.02f * s), kInk);
    // The forelock comes after the head so that it lies over the forehead, and the eyes go on
    // last.
    c.draw(unite(circle(m - 0.04f * s, m - 0.3f * s, 0.07f * s), circle(m + 0.05f * s, m - 0.27f * s, 0.06f * s)), rgb(0x5b3a29), kInk, 2);
    eyeShine(c, m, m - 0.07f * s, 0.12f * s, 0.035f * s);
}

// ---- flags, drawn in a rounded frame

using FlagDraw = std::function<void(Canvas&, float w, float h)>;

// Paints a flag as a rounded card. The body draws on a canvas of its own over the full rectangle
// and knows nothing of the rounding; this function then uses that canvas as a paint for the card's
// shape. Painting the body straight onto c would leave its stripes outside the rounded corners.
void flag(Canvas& c, const FlagDraw& body) {
    const float w = fw(c), h = fh(c), pad = 3, r = h * 0.12f;
    Canvas inner(c.width(), c.height());
    body(inner, w, h);
    // The body is drawn over the whole canvas and then painted through the
    // rounded card's shape.
    const Shape frame = box(w / 2, h / 2, w / 2 - pad, h / 2 - pad, r);
    c.fill(box(w / 2, h / 2 + 1.5f, w / 2 - pad, h / 2 - pad, r), rgb(0x000000, 0.2f), 0.5f);
    c.fill(frame, kInk, 2);
    // The pixels are taken after the body has finished and before they are used as paint. They
    // come as rows of four bytes each pixel.
    const auto src = inner.rgba8();
    c.fill(frame, [&](float x, float y) {
        // Coordinates are cut down to a pixel and held at the last column and row, so a sample on
        // the right or bottom border does not read past the buffer.
        const int ix = std::min(static_cast<int>(x), c.width() - 1), iy = std::min(static_cast<int>(y), c.height() - 1);
        // The widening to size_t comes before the multiplication. On an 84-pixel-wide flag, pixel
        // (10, 2) starts at byte (2 * 84 + 10) * 4 = 712.
        const unsigned char* p = &src[(static_cast<size_t>(iy) * c.width() + ix) * 4];
        // Alpha is fixed at 1 and the body's own alpha is ignored, so a body has to cover the
        // whole canvas; translucent paint is already mixed into the colours below it.
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    });
    // A faint gloss over the upper 40 per cent: the box is centred at 0.2 h and reaches 0.2 h each
    // way.
    c.fill(intersect(frame, box(w / 2, h * 0.2f, w, h * 0.2f)), rgb(0xffffff, 0.12f));
}

// Splits the height into equal bands, first colour at the top. A band that needs more room is made
// by repeating a colour. An empty list draws nothing.
void stripesH(Canvas& c, float w, float h, std::vector<Color> colors) {
    const float n = static_cast<float>(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        const float y0 = h * static_cast<float>(i) / n, y1 = h * static_cast<float>(i + 1) / n;
        // Each band is grown by half a pixel up and down so that neighbours overlap and no soft
        // seam shows where a border falls between pixels; with three bands on 58 pixels the first
        // one ends at 19.33. Using w as the half width carries the band well past both sides.
        c.fill(box(w / 2, (y0 + y1) / 2, w, (y1 - y0) / 2 + 0.5f), colors[i]);
    }
}

// The same as stripesH turned sideways, first colour on the left and with the same half-pixel
// overlap. On an 84-pixel flag three stripes are 28 wide each.
void stripesV(Canvas& c, float w, float h, std::vector<Color> colors) {
    const float n = static_cast<float>(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        const float x0 = w * static_cast<float>(i) / n, x1 = w * static_cast<float>(i + 1) / n;
        c.fill(box((x0 + x1) / 2, h / 2, (x1 - x0) / 2 + 0.5f, h), colors[i]);
    }
}

// The table is built on the first call and kept, so the returned reference stays valid. Keys are
// compared with the language code exactly, which is why "es" and "es_MX" are separate entries; a
// new language without an entry falls back to plainFlag in frameworkPictures.
const std::map<std::string, FlagDraw>& flagDrawings() {
    static const std::map<std::string, FlagDraw> flags{
        {"en",
         [](Canvas& c, float w, float h) {
             const Color blue = rgb(0x012169), red = rgb(0xc8102e);
             c.fill(box(w / 2, h / 2, w, h), blue);
             // All widths are in thirtieths of the height. The white cross reaches 5 units each
             // way and so fills a third of the height, and the red one on top reaches 3, leaving a
             // white border of 2.
             const float u = h / 30;
             c.fill(unite(segment(0, 0, w, h, 3 * u), segment(w, 0, 0, h, 3 * u)), kWhite);
             c.fill(unite(segment(0, 0, w, h, 1 * u), segment(w, 0, 0, h, 1 * u)), red);
             c.fill(unite(box(w / 2, h / 2, w, 5 * u), box(w / 2, h / 2, 5 * u, h)), kWhite);
             c.fill(unite(box(w / 2, h / 2, w, 3 * u), box(w / 2, h / 2, 3 * u, h)), red);
         }},
        {"cs",
         [](Canvas& c, float w, float h) {
             stripesH(c, w, h, {kWhite, rgb(0xd7141a)});
             // The triangle's point is at the centre of the flag, on the line where the two bands
             // meet.
             c.fill(polygon({{0, 0}, {w * 0.5f, h / 2}, {0, h}}), rgb(0x11457e));
         }},
        {"de", [](Canvas& c, float w, float h) { stripesH(c, w, h, {rgb(0x222222), rgb(0xdd0000), rgb(0xffce00)}); }},
        {"es",
         [](Canvas& c, float w, float h) {
             // Four equal bands with the middle colour given twice make the proportions 1 : 2 : 1.
             stripesH(c, w, h, {rgb(0xaa151b), rgb(0xf1bf00), rgb(0xf1bf00), rgb(0xaa151b)});
             c.fill(box(w * 0.3f, h / 2, w * 0.05f, h * 0.12f, 2), rgb(0xaa151b, 0.8f));
         }},
        {"es_MX",
         [](Canvas& c, float w, float h) {
             stripesV(c, w, h, {rgb(0x006847), kWhite, rgb(0xce1126)});
             c.fill(circle(w / 2, h / 2, h * 0.15f), rgb(0x8c5a2b));
             c.fill(outline(circle(w / 2, h / 2 + h * 0.03f, h * 0.17f), h * 0.02f), rgb(0x4a8a3a));
         }},
        {"fr", [](Canvas& c, float w, float h) { stripesV(c, w, h, {rgb(0x0055a4), kWhite, rgb(0xef4135)}); }},
        {"ru", [](Canvas& c, float w, float h) { stripesH(c, w, h, {kWhite, rgb(0x0039a6), rgb(0xd52b1e)}); }},
        {"zh",
         [](Canvas& c, float w, float h) {
             c.fill(box(w / 2, h / 2, w, h), rgb(0xde2910));
             const Color gold = rgb(0xffde00);
             c.fill(star(w * 0.17f, h * 0.3f, h * 0.15f, h * 0.06f, 5), gold);
             const float sm = h * 0.05f;
             // The last argument turns a star in degrees, so the small stars do not all point the
             // same way. Their positions are fractions of the width and height, but their size
             // follows the height alone, which keeps them regular.
             c.fill(star(w * 0.33f, h * 0.12f, sm, sm * 0.4f, 5, 20), gold);
             c.fill(star(w * 0.4f, h * 0.22f, sm, sm * 0.4f, 5, 40), gold);
             c.fill(star(w * 0.4f, h * 0.37f, sm, sm * 0.4f, 5), gold);
             c.fill(star(w * 0.33f, h * 0.47f, sm, sm * 0.4f, 5, 20), gold);
         }},
        {"ja",
         [](Canvas& c, float w, float h) {
             c.fill(box(w / 2, h / 2, w, h), kWhite);
             c.fill(circle(w / 2, h / 2, h * 0.3f), rgb(0xbc002d));
         }},
        {"vi",
         [](Canvas& c, float w, float h) {
             c.fill(box(w / 2, h / 2, w, h), rgb(0xda251d));
             // An upright five-pointed star reaches its full radius above the centre but only
             // about 0.81 of it below, so it is moved down a little to look centred.
             c.fill(star(w / 2, h / 2 + h * 0.02f, h * 0.3f, h * 0.12f, 5), rgb(0xffff00));
         }},
    };
    return flags;
}

// Stands in for a language code that has no entry in flagDrawings, so that its file still gets
// made.
void plainFlag(Canvas& c, float w, float h) { stripesH(c, w, h, {kTeal, kWhite, kTeal}); }

// ---- nine-slice bodies: white, tinted by the code that uses them

void pillBody(Canvas& c, Color face, Color shade) {
    // On an 80-pixel square the shade spans 1 to 79 and the face 1 to 74, so a rim 5 pixels high
    // shows along the bottom. A tint multiplied over both keeps the shade darker than the face.
    const float w = fw(c), h = fh(c), r = std::min(w, h) / 2 - 1;
    c.fill(box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, r), shade);
    c.fill(box(w / 2, h / 2 - 2.5f, w / 2 - 1, h / 2 - 3.5f, r - 1), face);
}

// n counts from 1. The first 13 numbers select a shape each and the next 13 select the same ones
// turned by 25 degrees: n = 15 gives (15 - 1) % 13 = 1, the tilted heart.
void lineArt(Canvas& c, int n) {
    const float s = fw(c), m = s / 2, line = 1.6f;
    const Color ink = rgb(0x00a7b5, 0.22f);
    Shape shape;
    switch ((n - 1) % 13) {
    case 0: shape = star(m, m, 0.4f * s, 0.18f * s, 5); break;
    case 1: shape = heart(m, m, 0.75f * s); break;
    case 2: shape = circle(m, m, 0.35f * s); break;
    case 3: shape = unite(circle(m, m, 0.12f * s), unite({circle(m, m - 0.25f * s, 0.12f * s), circle(m, m + 0.25f * s, 0.12f * s), circle(m - 0.25f * s, m, 0.12f * s), circle(m + 0.25f * s, m, 0.12f * s)})); break;
    case 4: shape = ellipse(m, m, 0.28f * s, 0.38f * s); break;  // an egg
    case 5: shape = polygon({{m, 0.1f * s}, {0.9f * s, 0.85f * s}, {0.1f * s, 0.85f * s}}); break;
    case 6: shape = box(m, m, 0.3f * s, 0.3f * s, 0.08f * s); break;
    // The arcs are given no thickness of their own, as are the zigzag's strokes below; the outline
    // at the end makes visible lines of them.
    case 7: shape = unite(arc(m, m + 0.1f * s, 0.3f * s, 0, -80, 80), arc(m, m + 0.1f * s, 0.18f * s, 0, -80, 80)); break;  // rainbow
    case 8: shape = star(m, m, 0.42f * s, 0.3f * s, 8); break;
    // The union removes the edges where the circles overlap, so the outline follows only the outer
    // contour of the cloud.
    case 9: shape = unite(circle(m - 0.15f * s, m + 0.05f * s, 0.16f * s), unite(circle(m + 0.12f * s, m, 0.2f * s), circle(m, m - 0.12f * s, 0.16f * s))); break;  // cloud
    case 10: shape = polygon({{m, 0.08f * s}, {0.88f * s, m}, {m, 0.92f * s}, {0.12f * s, m}}); break;
    case 11: shape = unite(segment(0.15f * s, 0.7f * s, 0.4f * s, 0.3f * s, 0), unite(segment(0.4f * s, 0.3f * s, 0.6f * s, 0.7f * s, 0), segment(0.6f * s, 0.7f * s, 0.85f * s, 0.3f * s, 0))); break;  // zigzag
    default: shape = unite(circle(m, m, 0.08f * s), circle(m, m, 0.3f * s)); break;
    }
    // Turning comes before the outline, so the line keeps the same thickness in tilted pictures.
    if (n > 13) shape = rotated(shape, m, m, 25.0f);
    c.fill(outline(shape, line), ink);
}

// The name and the painter are taken by value and moved into the picture, so a temporary string or
// lambda can be passed directly.
Picture pic(std::string name, int w, int h, std::function<void(Canvas&)> draw) { return {std::move(name), w, h, std::move(draw)}; }

// The centre and radius come from the caller, but the ring, dots and hands use fixed pixel insets
// and widths. The dots sit 16 pixels inside the edge, so r has to be clearly larger than that.
void clockFace(Canvas& c, float cx, float cy, float r) {
    c.draw(circle(cx, cy, r), kWhite, kInk, 4);
    c.fill(outline(circle(cx, cy, r - 6), 3), kOrange);
    // One dot below the top of the dial is turned about the centre in steps of 30 degrees. Every
    // third one, at twelve, three, six and nine o'clock, is larger.
    for (int i = 0; i < 12; ++i) c.fill(rotated(circle(cx, cy - r + 16, i % 3 == 0 ? 4.0f : 2.5f), cx, cy, 30.0f * i), kInk);
    c.fill(segment(cx, cy, cx, cy - r * 0.6f, 4), kInk);
    c.fill(segment(cx, cy, cx + r * 0.42f, cy + r * 0.12f, 4), kInk);
    c.fill(circle(cx, cy, 7), kRed);
}

void timeoutIllustration(Canvas& c) {
    // Positions follow the width and height separately, while sizes follow the shorter side, so
    // circles stay round and the scene fits both the 420 by 300 and the 320 by 230 canvas.
    const float w = fw(c), h = fh(c), s = std::min(w, h);
    c.fill(ellipse(w / 2, h * 0.86f, w * 0.42f, h * 0.08f), rgb(0x00a7b5, 0.18f));
    c.draw(unite(circle(w * 0.28f, h * 0.26f, s * 0.1f), circle(w * 0.34f, h * 0.2f, s * 0.08f)), rgb(0xeaf6fb), kInk, 3);
    // The moon is a disc with a slightly smaller disc, shifted up and to the right, taken out of
    // it, which leaves a crescent open on that side.
    c.draw(subtract(circle(w * 0.8f, h * 0.24f, s * 0.14f), circle(w * 0.85f, h * 0.19f, s * 0.12f)), kYellow, kInk, 3);
    for (int i = 0; i < 3; ++i) c.draw(star(w * (0.12f + 0.08f * i), h * (0.5f - 0.1f * i), s * 0.03f, s * 0.013f, 5), kYellow, kInk, 2);
    // The alarm clock: bells, legs and face.
    const float cx = w / 2, cy = h * 0.52f, r = s * 0.3f;
    // Each bell is turned about its own centre, so the angle tilts it without moving it. Bells and
    // legs are painted before the red body, which covers the parts reaching into it.
    c.draw(unite(rotated(ellipse(cx - r * 0.7f, cy - r * 0.85f, r * 0.3f, r * 0.2f), cx - r * 0.7f, cy - r * 0.85f, -35),
                 rotated(ellipse(cx + r * 0.7f, cy - r * 0.85f, r * 0.3f, r * 0.2f), cx + r * 0.7f, cy - r * 0.85f, 35)),
           kRed, kInk, 3);
    // The legs start about 0.93 r from the centre, just inside the body, so the disc drawn next
    // hides their upper ends and no gap can show.
    c.draw(unite(segment(cx - r * 0.55f, cy + r * 0.75f, cx - r * 0.8f, cy + r * 1.05f, 5), segment(cx + r * 0.55f, cy + r * 0.75f, cx + r * 0.8f, cy + r * 1.05f, 5)), kInk, kInk, 0);
    c.draw(circle(cx, cy, r), kRed, kInk, 4);
    clockFace(c, cx, cy, r * 0.82f);
}

void releaseIllustration(Canvas& c) {
    const float w = fw(c), h = fh(c), s = std::min(w, h);
    c.fill(ellipse(w / 2, h * 0.88f, w * 0.4f, h * 0.07f), rgb(0x00a7b5, 0.18f));
    for (int i = 0; i < 6; ++i) {
        // One colour for each of the six pieces; raising the loop's limit needs more colours here,
        // as i indexes the array directly.
        const Color confetti[] = {kYellow, kPink, kBlue, kGreen, kPurple, kOrange};
        // The height repeats every three pieces, 0.18, 0.27 and 0.36 of the canvas, while x keeps
        // moving right, so the confetti falls in two slanting rows.
        const float x = w * (0.12f + 0.15f * i), y = h * (0.18f + 0.09f * (i % 3));
        c.draw(rotated(box(x, y, s * 0.022f, s * 0.045f, 2), x, y, 30.0f * i), confetti[i], kInk, 1.5f);
    }
    // A present with its lid lifting and stars coming out.
    const float cx = w / 2, by = h * 0.62f, bw = s * 0.3f, bh = s * 0.22f;
    c.draw(box(cx, by, bw, bh, 6), kTeal, kInk, 4);
    c.fill(box(cx, by, s * 0.05f, bh), kYellow);
    // Lid and bow turn by the same angle about the middle of the box's top edge, so they tilt as
    // one piece. Before the turn the lid's lower edge is 0.04 s above the box, 12 pixels when s is
    // 300, which makes it look lifted.
    c.draw(rotated(box(cx - s * 0.02f, by - bh - s * 0.1f, bw + s * 0.03f, s * 0.06f, 6), cx, by - bh, -10), lighter(kTeal, 0.2f), kInk, 4);
    c.draw(rotated(unite(ellipse(cx - s * 0.09f, by - bh - s * 0.22f, s * 0.08f, s * 0.05f), ellipse(cx + s * 0.07f, by - bh - s * 0.24f, s * 0.08f, s * 0.05f)), cx, by - bh, -10),
           kPink, kInk, 3);
    c.draw(star(cx + s * 0.36f, by - s * 0.3f, s * 0.08f, s * 0.035f, 5), kYellow, kInk, 3);
    c.draw(star(cx - s * 0.4f, by - s * 0.18f, s * 0.06f, s * 0.026f, 5, 15), kYellow, kInk, 3);
}

void noInternet(Canvas& c) {
    const float s = fw(c), m = s / 2;
    c.draw(circle(m, m, s * 0.45f), rgb(0xeaf6fb), kInk, 3);
    // The three arcs share the dot's centre and grow by 0.11 s a step: on the 240-pixel picture
    // their radii are 28.8, 55.2 and 81.6. The badge is drawn later and covers part of their right
    // side.
    for (int i = 0; i < 3; ++i) c.fill(arc(m, m + s * 0.2f, s * (0.12f + 0.11f * i), s * 0.03f, -45, 45), kTeal);
    c.fill(circle(m, m + s * 0.2f, s * 0.045f), kTeal);
    c.draw(circle(m + s * 0.24f, m + s * 0.22f, s * 0.13f), kRed, kInk, 3);
    c.fill(crossGlyph(m + s * 0.24f, m + s * 0.22f, s * 0.11f, 0.12f), kWhite);
}

void noSound(Canvas& c) {
    const float s = fw(c), m = s / 2;
    c.draw(circle(m, m, s * 0.45f), kOrange, kInk, 4);
    c.draw(speakerGlyph(m, m, s * 0.9f), kWhite, kInk, 3);
    // Drawn separately from the speaker, so the cross keeps its full outline where the two meet.
    c.draw(crossGlyph(m + s * 0.2f, m, s * 0.16f, 0.14f), kWhite, kInk, 3);
}

} // namespace

// Lists the pictures that are written as files of their own. Names are relative paths, most under
// "images/", and the order of the list is simply the order of the calls below. Flags are added for
// the given languages only, two sizes each; an empty list gives none, and a repeated code gives
// repeated pictures.
std::vector<Picture> frameworkPictures(const std::vector<std::string>& languages) {
    std::vector<Picture> out;
    // This helper refers to the local list, so it is only good inside this function. The painters
    // handed to it are kept in the result and must not refer to locals.
    const auto add = [&](std::string name, int w, int h, std::function<void(Canvas&)> draw) {
        out.push_back(pic(std::move(name), w, h, std::move(draw)));
    };
    const std::string im = "images/";

    // Dialogs.
    add(im + "dialogs/top_bar.png", 23, 21, [](Canvas& c) { c.fill(box(11.5f, 21, 11.5f, 21, 9), kWhite); });
    // The number is captured by value because the painter runs after the loop has ended.
    for (int n = 1; n <= 26; ++n) add(im + "dialogs/lineart/" + std::to_string(n) + ".png", 48, 48, [n](Canvas& c) { lineArt(c, n); });
    add(im + "dialogs/no_sound_symbol.png", 200, 200, noSound);
    add(im + "dialogs/timeout/illustration_tablet.png", 420, 300, timeoutIllustration);
    add(im + "dialogs/timeout/illustration_mobile.png", 320, 230, timeoutIllustration);
    add(im + "dialogs/release-notes/illustration.png", 420, 300, releaseIllustration);
    add(im + "dialogs/release-notes/illustration-phone.png", 320, 230, releaseIllustration);
    add(im + "dialogs/update_texture.png", 64, 64, [](Canvas& c) {
        c.fill(box(32, 32, 32, 32), kTeal);
        // Diagonal stripes that tile seamlessly across the 64-pixel period.
        for (int k = -2; k <= 2; ++k) {
            // Each stripe follows the line x + y = o + 64, so stripes are 64 pixels apart in both
            // directions, the size of the tile. Those at 0 and 128 only touch two opposite
            // corners, and they complete the stripes of the neighbouring tiles. The ends run 8
            // pixels past the canvas so that no rounded tip shows.
            const float o = 64.0f * static_cast<float>(k);
            c.fill(segment(o - 8, 72, o + 72, -8, 10), lighter(kTeal, 0.3f));
        }
    });
    add(im + "dialogs/download_bar_background.png", 580, 40, [](Canvas& c) {
        c.draw(box(290, 20, 286, 16, 16), rgb(0xe6f4f6), kInk, 3);
        c.fill(outline(box(290, 20, 282, 12, 12), 1.0f), rgb(0x00a7b5, 0.35f));
    });
    add(im + "internet_failed_conection_icon_mobile.png", 160, 160, noInternet);
    add(im + "internet_failed_conection_icon_tablet.png", 240, 240, noInternet);

    // Settings.
    add(im + "settings/button_phone.png", 80, 80, [](Canvas& c) { pillBody(c, kWhite, rgb(0xc9ced6)); });
    add(im + "settings/button_tablet.png", 66, 66, [](Canvas& c) { pillBody(c, kWhite, rgb(0xc9ced6)); });
    // The secondary button is an outline: tinted, its label shows inside it.
    add(im + "settings/button2_phone.png", 80, 80, [](Canvas& c) { c.fill(outline(box(40, 40, 37, 37, 37), 2.5f), kWhite); });
    add(im + "settings/button2_tablet.png", 66, 66, [](Canvas& c) { c.fill(outline(box(33, 33, 30, 30, 30), 2.f), kWhite); });
    add(im + "settings/gateway_login_button_mobile.png", 60, 60, [](Canvas& c) { c.draw(personGlyph(30, 30, 56), kWhite, kInk, 2.5f); });
    add(im + "settings/gateway_login_button_tablet.png", 48, 48, [](Canvas& c) { c.draw(personGlyph(24, 24, 44), kWhite, kInk, 2.5f); });
    add(im + "settings/circle_track_volume_sound.png", 24, 24, [](Canvas& c) { c.draw(circle(12, 12, 9.5f), kWhite, kInk, 1.5f); c.fill(circle(12, 12, 4), kTeal); });
    add(im + "settings/circle_track_volume_sound_phone.png", 48, 48, [](Canvas& c) { c.draw(circle(24, 24, 20), kWhite, kInk, 2.5f); c.fill(circle(24, 24, 8), kTeal); });
    add(im + "settings/bubble_text.png", 182, 182, [](Canvas& c) { c.draw(box(91, 91, 88, 88, 14), kWhite, kTeal, 2.5f); });
    add(im + "settings/bubble_arrow.png", 40, 24, [](Canvas& c) {
        c.fill(polygon({{2, 0}, {38, 0}, {20, 22}}), kTeal, 1.5f);
        // The white triangle starts 2 pixels above the canvas, so no teal line crosses the top and
        // the arrow opens into a bubble placed against it. At the top edge white is 27 pixels wide
        // within 36 of teal, which leaves a border on the two slanting sides.
        c.fill(polygon({{5, -2}, {35, -2}, {20, 18}}), kWhite);
    });
    add(im + "settings/switch_timer_on.png", 100, 54, [](Canvas& c) {
        c.draw(box(50, 27, 45, 22, 22), kGreen, kInk, 3);
        // The knob is 23 pixels right of the middle here and 23 left of it in the "off" picture.
        // Everything else has the same geometry, so swapping the two moves only the knob and
        // changes the colour.
        c.draw(circle(73, 27, 17), kWhite, kInk, 2.5f);
    });
    add(im + "settings/switch_timer_off.png", 100, 54, [](Canvas& c) {
        c.draw(box(50, 27, 45, 22, 22), kGrey, kInk, 3);
        c.draw(circle(27, 27, 17), kWhite, kInk, 2.5f);
    });
    // As high as the tablet settings leave between their header and the
    // music slider: the grid is centred 122 below the body's top.
    add(im + "settings/background_flags_tablet.png", 620, 240, [](Canvas& c) {
        c.draw(box(310, 120, 304, 114, 24), rgb(0xf2fafb), kTeal, 3);
        c.fill(outline(box(310, 120, 294, 104, 18), 1.0f), rgb(0x00a7b5, 0.3f));
    });
    add(im + "settings/scroll_ball_language_mobile.png", 72, 70, [](Canvas& c) { c.draw(box(36, 35, 33, 32, 32), kTeal, kInk, 2); });
    add(im + "settings/scroll_ball_language_tablet.png", 25, 31, [](Canvas& c) { c.draw(box(12.5f, 15.5f, 10.5f, 13.5f, 10), kTeal, kInk, 1.5f); });
    add(im + "settings/text_box_gray.png", 23, 21, [](Canvas& c) { c.draw(box(11.5f, 10.5f, 10, 9, 7), rgb(0xf1f3f5), rgb(0xa9b1bc), 1.2f); });

    // Parents' accounts: the sign-in dialog's link between the game and the
    // gateway app, and the child-profile chooser's pictures.
    const auto linkIcon = [](Canvas& c) {
        // Sizing by the shorter side keeps the disc and links round on this 2 : 1 canvas, while
        // the line uses the full width.
        const float w = fw(c), h = fh(c), s = std::min(w, h);
        // The line is painted first and runs through the middle, so the disc covers it there and
        // it seems to join on both sides.
        c.fill(segment(w * 0.08f, h / 2, w * 0.92f, h / 2, s * 0.03f), rgb(0xa9b1bc));
        c.draw(circle(w / 2, h / 2, s * 0.22f), kTeal, kInk, 2.5f);
        c.fill(outline(ellipse(w / 2 - s * 0.06f, h / 2, s * 0.09f, s * 0.055f), s * 0.018f), kWhite);
        c.fill(outline(ellipse(w / 2 + s * 0.06f, h / 2, s * 0.09f, s * 0.055f), s * 0.018f), kWhite);
    };
    add("accounts/connect_icon_mobile.png", 240, 120, linkIcon);
    add("accounts/connect_icon_tablet.png", 180, 90, linkIcon);
    const auto world = [](Canvas& c) {
        const float s = fw(c), m = s / 2, r = s * 0.44f;
        c.draw(circle(m, m, r), vertical(m - r, lighter(kBlue, 0.2f), m + r, darker(kBlue, 0.1f)), kInk, 3);
        // The land is clipped 2 pixels inside the globe's edge, so it cannot paint over the
        // outline that is already there.
        c.fill(intersect(circle(m, m, r - 2), ellipse(m - r * 0.3f, m - r * 0.2f, r * 0.35f, r * 0.25f)), kGreen);
        c.fill(intersect(circle(m, m, r - 2), ellipse(m + r * 0.35f, m + r * 0.35f, r * 0.3f, r * 0.22f)), kGreen);
        c.fill(outline(ellipse(m, m, r * 0.45f, r - 2), 1.2f), rgb(0xffffff, 0.5f));
    };
    add("accounts/zelto-world-phone.png", 150, 150, world);
    add("accounts/zelto-world.png", 114, 114, world);
    add("accounts/ghost_account.png", 100, 100, [](Canvas& c) {
        c.draw(circle(50, 50, 44), kWhite, kInk, 3);
        c.fill(personGlyph(50, 54, 70), kGrey);
    });
    add("accounts/creat_new_account.png", 100, 100, [](Canvas& c) { roundButton(c, kTeal, unite(box(50, 48, 22, 6, 3), box(50, 48, 6, 22, 3))); });
    add("accounts/creat_new_account_hover.png", 100, 100,
        [](Canvas& c) { roundButton(c, kTeal, unite(box(50, 48, 22, 6, 3), box(50, 48, 6, 22, 3)), true); });
    add("accounts/avatar.png", 140, 140, [](Canvas& c) {
        c.fill(box(70, 70, 70, 70), rgb(0xe6f4f6));
        c.fill(personGlyph(70, 80, 110), kTeal);
    });
    // The position in this array is the file's number, so 0.png is orange and 7.png teal.
    // Reordering the colours changes what an existing number looks like, and the loop below has to
    // match the array's length.
    const Color avatarColours[] = {kOrange, kGreen, kRed, kYellow, kBlue, kPurple, kPink, kTeal};
    for (int n = 0; n < 8; ++n) {
        const Color colour = avatarColours[n];
        add("accounts/avatars/" + std::to_string(n) + ".png", 140, 140, [colour](Canvas& c) {
            c.fill(box(70, 70, 70, 70), lighter(colour, 0.55f));
            c.draw(circle(70, 62, 34), colour, kInk, 3);
            eyeShine(c, 70, 58, 12, 4);
            c.fill(arc(70, 64, 14, 2.2f, 110, 250), kInk);
        });
    }
    add("accounts/red_solid.png", 100, 100, [](Canvas& c) { c.fill(circle(50, 50, 48), rgb(0xff0000)); });
    add("accounts/red_solid_big.png", 150, 150, [](Canvas& c) { c.fill(circle(75, 75, 72), rgb(0xff0000)); });

    // Flags of every offered language, tablet and phone sizes.
    for (const auto& code : languages) {
        const auto it = flagDrawings().find(code);
        // The drawing is copied out of the table, or made from plainFlag, and each painter then
        // holds its own copy.
        const FlagDraw body = it != flagDrawings().end() ? it->second : FlagDraw(plainFlag);
        // The phone flag is exactly twice this size. The bodies draw in fractions of the canvas
        // and so look the same in both, while the card's 3-pixel margin stays fixed.
        add(im + "flags/" + code + ".png", 84, 58, [body](Canvas& c) { flag(c, body); });
        add(im + "flags/phone/" + code + ".png", 168, 116, [body](Canvas& c) { flag(c, body); });
    }

    // The adult gate.
    add(im + "parental_lock/circleForeground.png", 300, 300, [](Canvas& c) {
        c.draw(outline(circle(150, 150, 128), 16), rgb(0xe6f4f6), kInk, 3);
        c.draw(circle(150, 150, 104), kWhite, kInk, 3);
    });
    // This ring has the same centre and radius as the pale track in circleForeground.png but is
    // narrower, 13 against 16, so with the two pictures aligned some track remains visible at both
    // edges.
    add(im + "parental_lock/circleBackground.png", 300, 300, [](Canvas& c) { c.fill(outline(circle(150, 150, 128), 13), kOrange); });
    // The string becomes the file name, so its spelling is part of the output path and need not
    // match the function's name. The functions expect a square canvas, which the 170 by 170 below
    // gives them.
    const std::pair<const char*, void (*)(Canvas&)> animals[] = {{"bear", bear}, {"bird", bird},         {"cat", cat},   {"dog", dog},
                                                                 {"dolphine", dolphin}, {"elephant", elephant}, {"frog", frog}, {"horse", horse}};
    for (const auto& [name, draw] : animals) add(im + "parental_lock/animals/" + name + ".png", 170, 170, draw);

    // Button-bar pictures that are plain files.
    add(im + "characters.png", 96, 64, [](Canvas& c) {
        c.draw(circle(30, 34, 22), kYellow, kInk, 2.5f);
        c.draw(circle(66, 34, 22), kPink, kInk, 2.5f);
        eyeShine(c, 30, 30, 7, 3);
        eyeShine(c, 66, 30, 7, 3);
        c.fill(arc(30, 36, 9, 1.6f, 110, 250), kInk);
        c.fill(arc(66, 36, 9, 1.6f, 110, 250), kInk);
    });
    add(im + "mute/mute-disable.png", 100, 100, [](Canvas& c) {
        // The glyph is centred at (48, 48) while the disc's centre is (50, 48): the speaker moves
        // slightly left to make room for the cross.
        roundButton(c, kGrey, speakerGlyph(48, 48, 80));
        c.draw(crossGlyph(66, 48, 16, 0.14f), kWhite, kInk, 2);
    });
    add(im + "skip_button.png", 140, 64, [](Canvas& c) { pillButton(c, kOrange, nextGlyph(70, 31, 56), false); });
    add(im + "skip_button_hover.png", 140, 64, [](Canvas& c) { pillButton(c, kOrange, nextGlyph(70, 31, 56), true); });
    add(im + "focus.png", 64, 64, [](Canvas& c) { c.fill(outline(circle(32, 32, 26), 4), rgb(0xffd23f, 0.9f)); });
    add(im + "logo_small.png", 160, 64, [](Canvas& c) {
        c.draw(box(80, 32, 74, 26, 26), kTeal, kInk, 3);
        c.draw(ellipse(40, 32, 13, 17), kYellow, kInk, 2);
        c.draw(ellipse(80, 32, 13, 17), kPink, kInk, 2);
        c.draw(ellipse(120, 32, 13, 17), kGreen, kInk, 2);
    });
    add(im + "store/btn_playstore_normal.png", 220, 70, [](Canvas& c) { pillButton(c, rgb(0x34a853), playGlyph(110, 34, 60), false); });
    add(im + "store/btn_playstore_hover.png", 220, 70, [](Canvas& c) { pillButton(c, rgb(0x34a853), playGlyph(110, 34, 60), true); });
    add(im + "store/btn_amazonstore_normal.png", 220, 70, [](Canvas& c) { pillButton(c, rgb(0xff9900), arc(110, 30, 18, 4, 120, 240), false); });
    add(im + "store/btn_amazonstore_hover.png", 220, 70, [](Canvas& c) { pillButton(c, rgb(0xff9900), arc(110, 30, 18, 4, 120, 240), true); });

    // Main-menu and pause-menu buttons.
    add("mainmenu/play.png", 230, 230, [](Canvas& c) { roundButton(c, kGreen, playGlyph(118, 113, 190)); });
    add("mainmenu/play_hover.png", 230, 230, [](Canvas& c) { roundButton(c, kGreen, playGlyph(118, 113, 190), true); });
    // Returns a painter instead of painting, so both states share one drawing. The flag is
    // captured by value because the argument is gone by the time the painter runs.
    const auto moreGames = [](bool hover) {
        return [hover](Canvas& c) {
            // A round frame whose centre (86, 90) holds the promoted app's icon.
            c.fill(circle(86, 94, 80), rgb(0x000000, 0.18f));
            c.draw(circle(86, 90, 80), hover ? lighter(kPurple, 0.18f) : kPurple, kInk, 3);
            c.fill(outline(circle(86, 90, 66), 3), rgb(0xffffff, 0.5f));
            // The star sits at the upper right of the frame and is drawn last, so it overlaps the
            // rim and stays clear of the middle.
            c.draw(star(148, 30, 20, 9, 5), kYellow, kInk, 2.5f);
        };
    };
    add("mainmenu/more_games.png", 172, 180, moreGames(false));
    add("mainmenu/more_games_hover.png", 172, 180, moreGames(true));
    add("mainmenu/settings.png", 110, 110, [](Canvas& c) { roundButton(c, kTeal, gearGlyph(55, 53, 88)); });
    // The glyph arrives as a finished shape, so it must be built for the 84-pixel canvas, where
    // the disc's centre is (42, 40). It is captured by value and lives on in the picture.
    const auto ctx = [&](const char* name, Color color, Shape glyph) {
        add(std::string("contextmenu/") + name, 84, 84, [color, glyph](Canvas& c) { roundButton(c, color, glyph); });
    };
    ctx("home_button.png", kOrange, homeGlyph(42, 40, 68));
    // Speaker and cross are joined into one glyph here, so they share an outline. The speaker is 2
    // pixels left of the disc's centre and the cross 12 right of it.
    ctx("mute_button.png", kRed, unite(speakerGlyph(40, 40, 68), crossGlyph(54, 40, 14, 0.14f)));
    // The pause menu draws its own three-bars icon on this one.
    add("contextmenu/main_button.png", 80, 80, [](Canvas& c) { roundButton(c, kTeal, circle(-100, -100, 1)); });
    ctx("sound_button.png", kBlue, unite(speakerGlyph(40, 40, 68), wavesGlyph(40, 40, 68)));
    ctx("sound_disabled_button.png", kGrey, unite(speakerGlyph(40, 40, 68), crossGlyph(54, 40, 14, 0.14f)));
    ctx("help_button.png", kPurple, questionGlyph(42, 42, 68));
    ctx("repeat_button.png", kGreen, restartGlyph(42, 40, 68));
    ctx("settings_button.png", kTeal, gearGlyph(42, 40, 68));
    ctx("pause_button.png", kBlue, pauseGlyph(42, 40, 68));
    ctx("photo_button.png", kPink, cameraGlyph(42, 40, 68));

    // Pictures of the diploma, intro, gateway and sharing screens.
    add(im + "diploma/diploma.png", 800, 560, [](Canvas& c) { diplomaFrame(c, true); });
    // The same size as diploma.png, which the overlay needs to line up with it.
    add(im + "diploma/diploma-to-color.png", 800, 560, [](Canvas& c) { diplomaFrame(c, false); });
    add(im + "diploma/diploma-medaile.png", 160, 220, medal);
    add(im + "diploma/button-game.png", 200, 200, [](Canvas& c) { roundButton(c, kGreen, playGlyph(104, 98, 160)); });
    add(im + "intro/img-1.png", 420, 300, releaseIllustration);
    add(im + "intro/img-2.png", 420, 300, timeoutIllustration);
    add(im + "intro/art.png", 420, 300, [](Canvas& c) {
        for (int i = 0; i < 5; ++i) {
            const Color colors[] = {kYellow, kPink, kBlue, kGreen, kPurple};
            // Five eggs stand 70 pixels apart, from 70 to 350, and lean from -10 to +10 degrees,
            // so the middle one is upright. The white bands are not turned with them.
            const float x = 70.0f + 70.0f * i;
            c.draw(rotated(ellipse(x, 160, 30, 40), x, 160, -10.0f + 5.0f * i), colors[i], kInk, 3);
            c.fill(segment(x - 24, 150, x + 24, 150, 4), rgb(0xffffff, 0.8f));
        }
    });
    add(im + "gw_ui/nav.png", 320, 80, [](Canvas& c) { c.draw(box(160, 40, 154, 34, 34), kTeal, kInk, 3); });
    add(im + "gw_ui/button.png", 260, 76, [](Canvas& c) { pillButton(c, kOrange, nextGlyph(130, 37, 60), false); });
    add(im + "gw_ui/button-hover.png", 260, 76, [](Canvas& c) { pillButton(c, kOrange, nextGlyph(130, 37, 60), true); });
    add(im + "gw_ui/list.png", 28, 28, [](Canvas& c) { c.draw(circle(14, 14, 9), kWhite, kInk, 2); });
    add(im + "gw_ui/list-active.png", 28, 28, [](Canvas& c) { c.draw(circle(14, 14, 9), kOrange, kInk, 2); });
    // Holds a glyph function instead of a finished shape, so one entry can be drawn at several
    // sizes. Only functions taking exactly three floats fit: crossGlyph does not, since its
    // default argument is no part of its type.
    struct Look {
        const char* name;
        Color color;
        Shape (*glyph)(float, float, float);
    };
    // The names become file names, and the order matters: the menu loop further down picks entries
    // by index, so new ones belong at the end.
    const Look share[] = {
        {"share", kTeal, shareGlyph},           {"face", kYellow, smileGlyph},         {"facebook", rgb(0x3b5998), letterF},
        {"faceboook", rgb(0x3b5998), letterF},  {"instagram", rgb(0xc13584), cameraGlyph}, {"pinterest", rgb(0xe60023), starGlyph},
        {"twitter", rgb(0x1da1f2), birdGlyph},  {"mail", kOrange, envelopeGlyph},
    };
    for (const Look& l : share) {
        // The glyph is built inside the painter for this canvas, at the disc's centre and 0.8 of
        // the side: 80 on 100 pixels, and 112 on the 140-pixel phone version. The entry is copied
        // because the array does not outlive this function.
        add(im + "share/" + l.name + ".png", 100, 100, [l](Canvas& c) { roundButton(c, l.color, l.glyph(50, 48, 80)); });
        add(im + "share/phone/" + l.name + ".png", 140, 140, [l](Canvas& c) { roundButton(c, l.color, l.glyph(70, 68, 112)); });
    }
    // The share menu's row sets its buttons 54 points apart, side by side.
    for (const Look& l : {share[2], share[6], share[7]}) {
        // The loop runs over a temporary list of copies, so the painter takes its own copy of the
        // entry as well.
        add(im + "share/menu/" + l.name + ".png", 54, 54, [l](Canvas& c) { roundButton(c, l.color, l.glyph(27, 26, 43)); });
        add(im + "share/menu/" + l.name + "_hover.png", 54, 54, [l](Canvas& c) { roundButton(c, l.color, l.glyph(27, 26, 43), true); });
    }
    return out;
}

// Frames for the shared sheet: round buttons of 100 by 100 pixels and two wide ones, with the
// normal state directly followed by its hover state. The names identify the frames, so both parts
// of a pair need to be kept together.
std::vector<Picture> generalSheetFrames() {
    std::vector<Picture> out;
    // Adds both states from one description, so they differ only in the lighter base colour. The
    // glyph function receives 48, the height of the disc's centre on a 100-pixel canvas.
    const auto pair = [&](const std::string& normal, const std::string& hover, Color color, std::function<Shape(float)> glyph) {
        out.push_back(pic(normal, 100, 100, [=](Canvas& c) { roundButton(c, color, glyph(48)); }));
        out.push_back(pic(hover, 100, 100, [=](Canvas& c) { roundButton(c, color, glyph(48), true); }));
    };
    // The same 48 serves as x and y although the disc's centre is at x = 50. Glyphs that should
    // sit further right add their own offset, as nextGlyph does with m + 2 to reach 50 exactly.
    pair("buttons/mute.png", "buttons/mute-hover.png", kBlue, [](float m) { return unite(speakerGlyph(m, m, 80), wavesGlyph(m, m, 80)); });
    pair("buttons/mute-x.png", "buttons/mute-x-hover.png", kGrey, [](float m) { return unite(speakerGlyph(m, m, 80), crossGlyph(m + 17, m, 16, 0.14f)); });
    pair("buttons/help.png", "buttons/help-hover.png", kPurple, [](float m) { return questionGlyph(m + 1, m, 80); });
    pair("buttons/foto2.png", "buttons/foto2-hover.png", kPink, [](float m) { return cameraGlyph(m, m, 80); });
    pair("buttons/playNext.png", "buttons/playNext-hover.png", kGreen, [](float m) { return nextGlyph(m + 2, m, 80); });
    pair("buttons/restart.png", "buttons/restart-hover.png", kOrange, [](float m) { return restartGlyph(m + 1, m, 80); });
    pair("buttons/btn_blue.png", "buttons/btn_blue_hover.png", kBlue, [](float m) { return starGlyph(m, m + 2, 80); });
    pair("buttons/pause.png", "buttons/pause_hover.png", kTeal, [](float m) { return pauseGlyph(m, m, 80); });
    out.push_back(pic("more_games/btn_open_normal.png", 170, 64, [](Canvas& c) { pillButton(c, kGreen, playGlyph(85, 31, 50), false); }));
    out.push_back(pic("more_games/btn_open_hover.png", 170, 64, [](Canvas& c) { pillButton(c, kGreen, playGlyph(85, 31, 50), true); }));
    return out;
}

// Three icons on the same white disc of radius 40. Their coordinates are fixed for 96 by 96
// pixels, so another size needs new numbers.
std::vector<Picture> skillIconFrames() {
    std::vector<Picture> out;
    out.push_back(pic("colors.png", 96, 96, [](Canvas& c) {
        c.draw(circle(48, 48, 40), kWhite, kInk, 3);
        c.fill(circle(34, 38, 11), kRed);
        c.fill(circle(60, 34, 11), kYellow);
        c.fill(circle(62, 60, 11), kBlue);
        c.fill(circle(36, 62, 11), kGreen);
    }));
    out.push_back(pic("shapes.png", 96, 96, [](Canvas& c) {
        c.draw(circle(48, 48, 40), kWhite, kInk, 3);
        c.draw(star(34, 40, 14, 6, 5), kYellow, kInk, 2);
        c.draw(box(62, 38, 9, 9, 2), kBlue, kInk, 2);
        c.draw(polygon({{48, 52}, {62, 72}, {34, 72}}), kRed, kInk, 2);
    }));
    out.push_back(pic("creativity.png", 96, 96, [](Canvas& c) {
        c.draw(circle(48, 48, 40), kWhite, kInk, 3);
        c.draw(heart(48, 50, 44), kPink, kInk, 2.5f);
    }));
    return out;
}

// Makes one icon for each name, in the order given. The look depends on the position and not on
// the name, so inserting a name changes the icons after it.
std::vector<Picture> promoIcons(const std::vector<std::string>& names) {
    const Color colors[] = {kOrange, kBlue, kPink, kGreen, kPurple, kYellow};
    std::vector<Picture> out;
    for (size_t i = 0; i < names.size(); ++i) {
        // Six colours and three motifs repeat together every six names: index 7 looks like index
        // 1, a star on blue. Since 3 divides 6, a colour is tied to one motif, and the yellow star
        // falls on blue or purple, never on the yellow background.
        const Color color = colors[i % 6];
        const int kind = static_cast<int>(i % 3);
        out.push_back(pic("icons/" + names[i] + ".png", 120, 120, [color, kind](Canvas& c) {
            // The gradient runs from 6 to 114, the box's own top and bottom edges (60 - 54 and 60
            // + 54), so the full range of the colour shows.
            c.draw(box(60, 60, 54, 54, 24), vertical(6, lighter(color, 0.3f), 114, color), kInk, 3);
            switch (kind) {
            case 0: c.draw(ellipse(60, 62, 26, 34), kWhite, kInk, 3); c.fill(segment(38, 60, 82, 60, 4), kRed); break;
            case 1: c.draw(star(60, 62, 36, 16, 5), kYellow, kInk, 3); break;
            default: c.draw(heart(60, 62, 64), kRed, kInk, 3); break;
            }
        }));
    }
    return out;
}

} // namespace assetgen
