/*
 * Builds two lists of pictures, each entry a file name, a pixel size and a function that paints a
 * canvas. Building a list paints nothing; the stored functions do that when they are called with a
 * canvas. The small helpers at the top return shapes and leave colour to their callers, while the
 * painters below put colour on the canvas from back to front, so the order of their statements
 * decides what covers what. Coordinates are canvas pixels with y down, and many are fixed numbers
 * that fit the size given in the list, so a size and its painter have to change together.
 */
#include "ScenePictures.h"

#include "GameStyle.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace assetgen {
namespace {

using namespace style;

constexpr float kPi = 3.14159265f;
constexpr int kScreenW = 1366, kScreenH = 768;
// The ink width of the main outlines; smaller details pass their own width, mostly 2 to 3.
constexpr float kLine = 4;

// ---- lettering: digits and the question mark as rounded strokes

using Stroke = std::vector<Vec>;

// Gives the digit as lines of points on a grid 1 wide and 1.4 high, y down. The digits 0 and 8
// have no entry because digit() makes them from ellipses; any other value without an entry yields
// an empty list, which draws nothing.
std::vector<Stroke> digitStrokes(int d) {
    switch (d) {
    case 1: return {{{0.25f, 0.3f}, {0.6f, 0}, {0.6f, 1.4f}}};
    case 2: return {{{0.08f, 0.3f}, {0.25f, 0.05f}, {0.5f, 0}, {0.78f, 0.06f}, {0.92f, 0.3f}, {0.85f, 0.58f}, {0.08f, 1.4f}, {0.95f, 1.4f}}};
    case 3:
        return {{{0.08f, 0.1f}, {0.5f, 0}, {0.88f, 0.15f}, {0.88f, 0.48f}, {0.45f, 0.66f}, {0.92f, 0.88f}, {0.92f, 1.22f}, {0.5f, 1.4f}, {0.06f, 1.3f}}};
    case 4: return {{{0.72f, 1.4f}, {0.72f, 0}, {0.05f, 1.0f}, {0.95f, 1.0f}}};
    case 5: return {{{0.9f, 0}, {0.18f, 0}, {0.12f, 0.6f}, {0.5f, 0.5f}, {0.88f, 0.68f}, {0.92f, 1.1f}, {0.6f, 1.4f}, {0.08f, 1.3f}}};
    case 6:
        return {{{0.85f, 0.05f}, {0.42f, 0.1f}, {0.12f, 0.6f}, {0.1f, 1.05f}, {0.4f, 1.4f}, {0.82f, 1.22f}, {0.88f, 0.86f}, {0.5f, 0.66f}, {0.12f, 0.9f}}};
    case 7: return {{{0.05f, 0}, {0.95f, 0}, {0.38f, 1.4f}}};
    case 9:
        return {{{0.88f, 0.5f}, {0.5f, 0.74f}, {0.12f, 0.5f}, {0.15f, 0.14f}, {0.5f, 0}, {0.88f, 0.18f}, {0.88f, 0.8f}, {0.6f, 1.35f}, {0.15f, 1.35f}}};
    default: return {};
    }
}

// A digit `size` points high with its top-left at (x, y).
Shape digit(int d, float x, float y, float size, float weight) {
    // Scales the 1.4 high grid to the wanted height: size 36 gives k of about 25.7, which is also
    // the width of the grid cell.
    const float k = size / 1.4f;
    // The upright radius gives up the weight to leave room for the thickness of the line within
    // the digit's height. The two rings of the 8 below do the same.
    if (d == 0) return outline(ellipse(x + 0.5f * k, y + 0.7f * k, 0.42f * k, 0.7f * k - weight), weight);
    if (d == 8)
        return unite(outline(ellipse(x + 0.5f * k, y + 0.34f * k, 0.32f * k, 0.34f * k - weight), weight),
                     outline(ellipse(x + 0.5f * k, y + 1.02f * k, 0.4f * k, 0.38f * k - weight), weight));
    std::vector<Shape> parts;
    // Joins neighbouring points with round segments. Testing i + 1 < size() rather than i < size()
    // - 1 matters because the size is unsigned and would wrap round for an empty stroke.
    for (const Stroke& s : digitStrokes(d))
        for (size_t i = 0; i + 1 < s.size(); ++i)
            parts.push_back(segment(x + s[i].x * k, y + s[i].y * k, x + s[i + 1].x * k, y + s[i + 1].y * k, weight));
    return unite(std::move(parts));
}

// A number centred on (cx, cy).
Shape number(int n, float cx, float cy, float size, float weight) {
    // Expects n to be zero or more: a minus sign would become '-' - '0' = -3, which has no
    // strokes, and so would take up a place without drawing anything.
    const std::string text = std::to_string(n);
    // The width is one advance per digit less a small gap after the last one. For 12 at size 50
    // the advance is 31 and the width 57, so the digits start 28.5 left of cx and 2.5 right of it.
    const float advance = size * 0.62f, width = advance * static_cast<float>(text.size()) - size * 0.1f;
    std::vector<Shape> parts;
    for (size_t i = 0; i < text.size(); ++i)
        parts.push_back(digit(text[i] - '0', cx - width / 2 + advance * static_cast<float>(i), cy - size / 2, size, weight));
    return unite(std::move(parts));
}

// Capitals of the game's title, on the digits' grid (1 wide, 1.4 high).
std::vector<Stroke> letterStrokes(char c) {
    // Holds just the seven letters that the title needs. A space or an unlisted character gives no
    // strokes, but word() still moves on by its advance, which is how the gap between two words
    // comes about.
    switch (c) {
    case 'E': return {{{0.9f, 0}, {0.1f, 0}, {0.1f, 1.4f}, {0.9f, 1.4f}}, {{0.1f, 0.7f}, {0.72f, 0.7f}}};
    case 'G':
        return {{{0.9f, 0.25f}, {0.62f, 0}, {0.3f, 0.05f}, {0.08f, 0.4f}, {0.08f, 1.0f}, {0.3f, 1.35f}, {0.65f, 1.4f}, {0.92f, 1.15f}, {0.92f, 0.8f}, {0.55f, 0.8f}}};
    case 'P': return {{{0.1f, 1.4f}, {0.1f, 0}, {0.6f, 0}, {0.9f, 0.2f}, {0.9f, 0.55f}, {0.6f, 0.75f}, {0.1f, 0.75f}}};
    case 'A': return {{{0.05f, 1.4f}, {0.5f, 0}, {0.95f, 1.4f}}, {{0.24f, 0.92f}, {0.76f, 0.92f}}};
    case 'I': return {{{0.5f, 0}, {0.5f, 1.4f}}};
    case 'N': return {{{0.1f, 1.4f}, {0.1f, 0}, {0.9f, 1.4f}, {0.9f, 0}}};
    case 'T': return {{{0.05f, 0}, {0.95f, 0}}, {{0.5f, 0}, {0.5f, 1.4f}}};
    default: return {};
    }
}

// A line of capitals centred on (cx, cy).
Shape word(const std::string& text, float cx, float cy, float size, float weight) {
    const float k = size / 1.4f;
    // The slot a character takes up, in grid units times k. Both loops below use it, the first to
    // measure the line and the second to place the letters; if they disagreed, the line would no
    // longer be centred.
    const auto advance = [&](char ch) { return (ch == 'I' ? 0.45f : ch == ' ' ? 0.5f : 1.2f) * k; };
    float width = 0;
    for (char ch : text) width += advance(ch);
    std::vector<Shape> parts;
    float x = cx - width / 2;
    for (char ch : text) {
        const float left = x + (ch == 'I' ? -0.28f * k : 0.1f * k);
        for (const Stroke& st : letterStrokes(ch))
            for (size_t i = 0; i + 1 < st.size(); ++i)
                parts.push_back(segment(left + st[i].x * k, cy - size / 2 + st[i].y * k, left + st[i + 1].x * k, cy - size / 2 + st[i + 1].y * k, weight));
        x += advance(ch);
    }
    return unite(std::move(parts));
}

// A hook, a stem and a dot. The stem starts at (0.5 r, 0.87 r) from the arc's centre, which is
// where the arc ends at 150 degrees clockwise from the top. Changing that angle means changing
// those two factors, or the hook and the stem come apart.
Shape questionMark(float cx, float cy, float size, float weight) {
    const float r = size * 0.26f;
    return unite({arc(cx, cy - size * 0.2f, r, weight, -90, 150), segment(cx + r * 0.5f, cy - size * 0.2f + r * 0.87f, cx, cy + size * 0.18f, weight),
                  circle(cx, cy + size * 0.42f, weight * 1.3f)});
}

// Here `size` is the reach from the centre, not the whole width: 14 gives arms that span 28
// pixels, plus the thickness of the line.
Shape cross(float cx, float cy, float size, float weight) {
    return unite(segment(cx - size, cy - size, cx + size, cy + size, weight), segment(cx - size, cy + size, cx + size, cy - size, weight));
}

// The shackle is an arc of no thickness given body by outline(). Its ends lie at cy - 0.12 size
// and the top of the body at cy - 0.13 size, so the two just overlap and join into one shape.
Shape padlock(float cx, float cy, float size) {
    return unite(box(cx, cy + size * 0.25f, size * 0.5f, size * 0.38f, size * 0.1f), outline(arc(cx, cy - size * 0.12f, size * 0.3f, 0, -90, 90), size * 0.08f));
}

// ---- shared scenery

void cloudAt(Canvas& c, float x, float y, float k) {
    // (x, y) is the centre of the left puff, not of the cloud. The whole reaches from x - 34 k to
    // x + 118 k, which is what to check when a cloud must stay clear of something.
    const Shape cloud = unite({circle(x, y, 34 * k), circle(x + 40 * k, y - 16 * k, 42 * k), circle(x + 86 * k, y, 32 * k),
                               box(x + 42 * k, y + 14 * k, 64 * k, 20 * k, 18 * k)});
    c.draw(cloud, kCloud, rgb(0x9fcde8), 3);
}

// A round button face with its shadow, ink and shine; darker when pressed.
void buttonFace(Canvas& c, const Shape& face, Color colour, bool pressed) {
    // The face keeps its place when pressed and changes just its tone, so the normal and the
    // pressed picture line up exactly when one replaces the other.
    const Color fill = pressed ? darker(colour, 0.18f) : colour;
    c.fill(moved(face, 0, 5), kShadow);
    c.draw(face, fill, kInk, kLine);
    // The face cut with a copy of itself 8 lower is all of the face except a rim along the top.
    // That part gets the lighter tone, and the rim keeps the plain fill.
    c.fill(intersect(face, moved(face, 0, 8)), lighter(fill, 0.12f));
}

// A painted egg for decorations: two colours in bands.
void decoEgg(Canvas& c, float x, float y, float h, Color a, Color b, float degrees = 0) {
    // `h` is the full height; the egg is 0.72 h wide. The decorations below turn about the same
    // point by the same angle, so they tilt with the egg, and each is cut to the egg's shape.
    const Shape egg = rotated(ellipse(x, y, h * 0.36f, h * 0.5f), x, y, degrees);
    c.draw(egg, a, kInk, 3);
    // The band is made wider than the egg on purpose: the cut then gives its ends the curve of the
    // shell.
    c.fill(intersect(egg, rotated(box(x, y, h, h * 0.09f), x, y, degrees)), b);
    c.fill(intersect(egg, rotated(unite(circle(x - h * 0.14f, y - h * 0.26f, h * 0.06f), circle(x + h * 0.14f, y - h * 0.26f, h * 0.06f)), x, y, degrees)),
           b);
    c.fill(intersect(egg, rotated(circle(x, y + h * 0.3f, h * 0.07f), x, y, degrees)), b);
}

// ---- the level scene

// The egg's window in the front layers: inside the mask's box (531..835 x
// 142..566), so that no corner of the mask's sky shows past it.
const Shape& eggWindow() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The box takes half sizes and spans 537..829 by 144..560, which leaves 6 pixels to the
    // mask's box at the sides and the bottom and 2 at the top.
    static const Shape window = box(683, 352, 146, 208, 60);
    return window;
}

// Reaches up to y = 510, so it crosses the lowest 50 pixels of the egg's window and hides the foot
// of whatever shows there.
Shape nestFront() {
    return unite(ellipse(683, 560, 190, 50), box(683, 585, 178, 28, 24));
}

// The far rim of the nest, 35 higher than the front one so that it shows above it. It lies across
// the egg's window, which is why garden() leaves it out of the front layers.
void nestBack(Canvas& c) { c.draw(ellipse(683, 525, 175, 40), kStrawDark, kInk, kLine); }

void nestFrontDrawn(Canvas& c) {
    const Shape front = nestFront();
    c.fill(moved(front, 0, 8), kShadow);
    c.draw(front, vertical(510, kStraw, 620, kStrawDark), kInk, kLine);
    // Straws woven across the rim.
    for (int i = 0; i < 9; ++i) {
        // Spreads the straws from x = 520 to 840 in steps of 40, and the sine lifts or lowers them
        // by up to 12 so that they don't form a straight row. The straws are cut to the nest, and
        // odd and even ones lean opposite ways.
        const float x = 520 + 40 * static_cast<float>(i), y = 550 + 12 * std::sin(static_cast<float>(i) * 1.7f);
        c.fill(intersect(front, rotated(ellipse(x, y, 34, 5), x, y, (i % 2 ? 14.0f : -12.0f))), lighter(kStraw, 0.3f));
        c.fill(intersect(front, rotated(ellipse(x + 14, y + 26, 30, 4), x + 14, y + 26, (i % 2 ? -10.0f : 12.0f))), darker(kStraw, 0.15f));
    }
}

// The garden: flat sky (the mask's colour), clouds and the sun away from the
// egg's column, hills, a wooden table the pots stand on.  With `front` the
// window over the egg stays clear; `crazy` adds the free-painting scenery.
void garden(Canvas& c, bool front, bool crazy) {
    // box() takes half sizes, so this one is twice as wide and high as the screen and leaves no
    // uncovered edge.
    const Shape all = box(kScreenW / 2.0f, kScreenH / 2.0f, kScreenW, kScreenH);
    const Shape open = front ? subtract(all, eggWindow()) : all;
    // The window is cut out of the sky and the hills. The sun, clouds, rainbow and washing line
    // are not cut and keep out of 537..829 by their coordinates alone: the free-painting cloud at
    // x = 870 starts near 839, and the rainbow ends at 508. Check this when moving one of them.
    c.fill(open, kSky);
    // The sun keeps clear of the sticker shelf in free painting.
    const float sunX = crazy ? 1030 : 1230;
    c.draw(circle(sunX, 96, 58), kYellow, kOrange, 4);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart, from 72 to 92 pixels out, so a gap remains between them
        // and the disc of radius 58.
        const float a = static_cast<float>(i) * kPi / 6;
        c.fill(segment(sunX + 72 * std::cos(a), 96 + 72 * std::sin(a), sunX + 92 * std::cos(a), 96 + 92 * std::sin(a), 5), kYellow);
    }
    cloudAt(c, 90, 110, 1.0f);
    cloudAt(c, 330, 60, 0.8f);
    cloudAt(c, crazy ? 870 : 920, crazy ? 170 : 80, 0.9f);
    if (crazy) {
        // A rainbow over the left, away from the egg's window.
        const Color bands[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple};
        // The radii go down from 250 to 170 in steps of 16, and each band reaches 8 to either side
        // of its radius, so neighbouring bands touch without a gap.
        for (int i = 0; i < 6; ++i) c.fill(arc(250, 470, 250 - 16 * static_cast<float>(i), 8, -90, 90), bands[i]);
    }
    if (!crazy) {
        // A washing line right of the egg: the cloth waits on it (its home
        // is centred at (933, 184)).
        for (float x : {862.0f, 1004.0f}) c.draw(box(x, 300, 6, 214, 3), kWood, kInk, 3);
        std::vector<Shape> rope;
        for (int i = 0; i < 12; ++i) {
            const float x0 = 862 + 142 * static_cast<float>(i) / 12, x1 = 862 + 142 * static_cast<float>(i + 1) / 12;
            // A parabola through the two posts: at x = 862 and 1004 the bracket is 0 and the rope
            // hangs at y = 100, and in the middle at x = 933 it is 1 and gives 114. Twelve short
            // segments follow the curve.
            const auto sag = [](float x) { return 100 + 14 * (1 - std::pow((x - 933) / 71, 2.0f)); };
            rope.push_back(segment(x0, sag(x0), x1, sag(x1), 1.6f));
        }
        c.fill(unite(std::move(rope)), kInk);
    }
    // Hills behind the table, below the egg's column.
    const Shape hills = unite({ellipse(180, 640, 420, 170), ellipse(900, 680, 620, 170), ellipse(1360, 600, 300, 160)});
    // The middle hill rises to y = 510 and would fill the lower part of the window, so the hills
    // need the same cut as the sky.
    c.draw(intersect(hills, front ? subtract(all, eggWindow()) : all), kHill, kGrassDark, 3);
    if (!front) nestBack(c);
    // The table top and its front edge.
    const Shape table = box(683, 700, 760, 72, 0);
    // The table spans x -77..1443 and y 628..772, so its sides and bottom fall outside the screen
    // and the top edge is the one that shows.
    c.draw(table, vertical(628, kWood, 772, kWoodDark), kInk, kLine);
    for (int i = 0; i < 6; ++i) c.fill(box(120 + 230 * static_cast<float>(i), 690, 80, 2), darker(kWood, 0.2f));
    if (crazy) {
        for (int i = 0; i < 5; ++i) {
            const float x = 60 + 110 * static_cast<float>(i), y = 600 + 18 * static_cast<float>(i % 2);
            c.fill(segment(x, y, x, y + 40, 3), kGrassDark);
            c.draw(star(x, y, 18, 9, 5, 10), i % 2 ? kPink : kYellow, kInk, 2.5f);
        }
    }
    // Comes last so that the nest stands in front of the hills, and in the front layers also over
    // the lower end of the window.
    nestFrontDrawn(c);
}

// ---- menu, reward, level landscape

void menuBackground(Canvas& c) {
    c.fill(box(kScreenW / 2.0f, kScreenH / 2.0f, kScreenW, kScreenH), vertical(0, rgb(0x9fdcff), kScreenH, rgb(0xe5f7ff)));
    cloudAt(c, 120, 150, 1.1f);
    cloudAt(c, 980, 120, 0.9f);
    cloudAt(c, 1180, 280, 0.7f);
    c.draw(ellipse(683, 860, 900, 200), kGrass, kGrassDark, 4);
    // The branch across the lower half (its tap rectangle is y 332..684),
    // thick at the left, where the bird sits.
    const Shape branch = unite({polygon({{-20, 520}, {1380, 590}, {1380, 612}, {-20, 600}}), segment(900, 575, 1080, 470, 12), segment(400, 560, 520, 640, 9)});
    c.fill(moved(branch, 0, 8), kShadow);
    c.draw(branch, vertical(520, kWood, 612, kWoodDark), kInk, kLine);
    // Leaves where the leaf taps are (GL rectangles turned to pixels).
    const struct {
        float x, y, w, h;
    } leaves[] = {{171, 618, 56, 81}, {288, 576, 83, 79}, {434, 612, 111, 92}, {549, 694, 102, 74}, {1040, 440, 90, 60}};
    for (const auto& l : leaves) {
        // The table holds the top-left corner and the size in pixels, while ellipse() wants the
        // centre: {171, 618, 56, 81} becomes (199, 658.5). The drawn leaf is turned by 35 degrees,
        // so it fills its rectangle only roughly.
        const float cx = l.x + l.w / 2, cy = l.y + l.h / 2;
        const Shape leaf = rotated(ellipse(cx, cy, l.w * 0.5f, l.h * 0.42f), cx, cy, 35);
        c.draw(leaf, kLeaf, kInk, 3);
        c.fill(intersect(leaf, rotated(box(cx, cy, l.w * 0.45f, 1.5f), cx, cy, 35)), kGrassDark);
    }
    for (int i = 0; i < 4; ++i) decoEgg(c, 760 + 150 * static_cast<float>(i), 700, 70, (i % 2 ? kPink : kYellow), (i % 2 ? kBlue : kRed), -10.0f + 7 * static_cast<float>(i));
}

void rewardBackground(Canvas& c) {
    const float cx = kScreenW / 2.0f, cy = kScreenH / 2.0f;
    c.fill(box(cx, cy, kScreenW, kScreenH), rgb(0xffe9a8));
    // Sun rays around the centre, where the present appears.
    for (int i = 0; i < 16; ++i) {
        // Each ray is pi / 16 wide and they start pi / 8 apart, so rays and gaps are equal. Their
        // length of 1400 is well beyond the 784 pixels from the centre to a corner, so the far
        // ends stay out of sight.
        const float a0 = static_cast<float>(i) * kPi / 8, a1 = a0 + kPi / 16;
        c.fill(polygon({{cx, cy}, {cx + 1400 * std::cos(a0), cy + 1400 * std::sin(a0)}, {cx + 1400 * std::cos(a1), cy + 1400 * std::sin(a1)}}),
               rgb(0xffd978));
    }
    const Color confetti[] = {kRed, kBlue, kGreen, kPink, kPurple, kOrange};
    for (int i = 0; i < 60; ++i) {
        // Scatters the paper without a random generator, so the picture comes out the same on each
        // run. The remainder folds the steps back onto the screen: i = 6 gives x = 1411 - 1366 =
        // 45 and y = 833 - 768 = 65.
        const float x = std::fmod(static_cast<float>(i) * 229.0f + 37, kScreenW), y = std::fmod(static_cast<float>(i) * 137.0f + 11, kScreenH);
        // Leaves a field of 440 x 400 free in the middle, where the present appears.
        if (std::abs(x - cx) < 220 && std::abs(y - cy) < 200) continue;
        c.fill(rotated(box(x, y, 9, 5, 2), x, y, static_cast<float>(i * 37)), confetti[i % 6]);
    }
    c.draw(ellipse(cx, 900, 900, 210), kGrass, kGrassDark, 4);
}

// The four level-pack backgrounds are one landscape 4096 wide; the trail
// joins the buttons (given in GL points, y up).
const Vec kButtons[] = {{534, 246},  {754, 483},  {1034, 294}, {1312, 479}, {1426, 199}, {1734, 339},  {2069, 236},
                        {2318, 419}, {2642, 317}, {2932, 509}, {3100, 211}, {3345, 418}, {3683, 252}, {3867, 486}};

// Paints one 1024 wide piece, numbered 0 to 3. Every piece paints the whole landscape, shifted
// left by its own offset, so a hill or tree cut by one piece's edge goes on in the next. The
// canvas has to be 768 high, because the trail turns y over with that fixed number.
void landscape(Canvas& c, int piece) {
    const float ox = 1024.0f * static_cast<float>(piece);
    const float h = fh(c);
    // Not shifted: the sky is the same all along, so it is laid out in the piece's own pixels.
    c.fill(box(512, h / 2, 1024, h), vertical(0, rgb(0xa8e0ff), h, rgb(0xdff5ff)));
    const auto at = [&](Shape s) { return moved(std::move(s), -ox, 0); };
    // Rolling hills continue from piece to piece.
    std::vector<Shape> hills;
    // Centres run from -100 to 4060, 520 apart with a half width of 420, so neighbours overlap and
    // the row covers both ends of the landscape.
    for (int i = 0; i < 9; ++i) hills.push_back(ellipse(static_cast<float>(i) * 520 - 100, 760, 420, 330 + 40 * static_cast<float>(i % 3)));
    c.draw(at(unite(hills)), kHill, kGrassDark, 3);
    c.fill(at(box(2048, 740, 2100, 60)), kGrass);
    // cloudAt() paints at once instead of returning a shape, so `at` can't shift it and the offset
    // is taken from x by hand.
    for (int i = 0; i < 6; ++i) cloudAt(c, static_cast<float>(i) * 700 + 200 - ox, 80 + 40 * static_cast<float>(i % 2), 0.9f);
    // The dotted trail from button to button.
    std::vector<Shape> dots;
    for (size_t i = 0; i + 1 < std::size(kButtons); ++i) {
        const Vec a{kButtons[i].x, 768 - kButtons[i].y}, b{kButtons[i + 1].x, 768 - kButtons[i + 1].y};
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        // One dot every 28 pixels of the straight distance. The first stretch goes from (534, 522)
        // to (754, 285), is about 323 long and gets 12 dots. Two buttons at the same spot would
        // give a length of 0, and the loop would not run, so nothing is divided by it.
        for (float t = 0; t < len; t += 28) {
            // `s` runs from 0 towards 1 along the stretch. The sine is 0 at both ends, so the
            // trail still meets the buttons, and it swings out by 40 in the middle. The side
            // changes from one stretch to the next, which makes the trail wind.
            const float s = t / len, bend = 40 * std::sin(kPi * s) * (i % 2 ? 1.0f : -1.0f);
            // (-dy, dx) / len is the unit vector across the stretch. In the middle of the first
            // one the bend is -40 and moves the dot by about (-29, -27), up and to the left.
            dots.push_back(circle(a.x + (b.x - a.x) * s - bend * (b.y - a.y) / len, a.y + (b.y - a.y) * s + bend * (b.x - a.x) / len, 6));
        }
    }
    c.fill(at(unite(std::move(dots))), rgb(0xfff6dc));
    // Trees and flowers between the buttons.
    for (int i = 0; i < 10; ++i) {
        const float x = 320 + 400 * static_cast<float>(i), y = 600 - 30 * static_cast<float>(i % 3);
        // The trunk goes first, as the crown has to cover its upper end.
        c.draw(at(box(x, y + 40, 10, 40, 4)), kWood, kInk, 3);
        c.draw(at(unite({circle(x, y - 20, 44), circle(x - 36, y + 6, 34), circle(x + 36, y + 6, 34)})), kLeaf, kInk, 3);
    }
}

void packButton(Canvas& c, int pack, int state, bool pressed) {
    // state 0 complete, 1 unlocked, 2 locked
    const float w = fw(c), h = fh(c), cx = w / 2, cy = h / 2;
    const Shape egg = ellipse(cx, cy + 4, w * 0.36f, h * 0.44f);
    // `state` is used directly as the index here, so it must be 0, 1 or 2.
    const Color faces[] = {kGreen, kOrange, kGrey};
    buttonFace(c, egg, faces[state], pressed);
    const Shape digits = number(pack, cx, cy + 6, h * 0.36f, 6);
    c.draw(digits, state == 2 ? rgb(0xe8edf2) : kWhite, kInk, 3);
    if (state == 0) c.draw(star(cx + w * 0.26f, cy - h * 0.3f, 26, 11, 5), kYellow, kInk, 3);
    if (state == 2) c.draw(padlock(cx + w * 0.24f, cy + h * 0.26f, 40), rgb(0xffd23f), kInk, 3);
}

void modeButton(Canvas& c, bool unlimited, bool locked, bool pressed) {
    // The label sits at (150, 50) from the lower-left, on the ribbon.
    const float w = fw(c), h = fh(c);
    // The lock outranks the mode: a locked button is grey in both modes, and the pictures on it
    // tell them apart.
    const Color face = locked ? kGrey : (unlimited ? kPurple : kTeal);
    const Shape plate = box(w / 2, h * 0.42f, w / 2 - 10, h * 0.36f, 30);
    buttonFace(c, plate, face, pressed);
    const Shape ribbon = box(w / 2, h - 50, w / 2 - 4, 34, 14);
    // Painted after the plate, whose lower edge it covers: on the 230 high canvas the plate ends
    // near 179 and the ribbon begins at 146.
    c.draw(ribbon, locked ? rgb(0xd5dbe1) : kYellow, kInk, kLine);
    if (unlimited) {
        for (int i = 0; i < 3; ++i)
            decoEgg(c, w / 2 - 70 + 70 * static_cast<float>(i), h * 0.36f, 80, i == 1 ? kPink : kBlue, kYellow, -15.0f + 15 * static_cast<float>(i));
        c.fill(outline(unite(circle(w / 2 - 22, h * 0.36f, 18), circle(w / 2 + 22, h * 0.36f, 18)), 4), kInk);
    } else {
        decoEgg(c, w / 2 - 30, h * 0.36f, 96, kYellow, kRed, -12);
        c.draw(rotated(box(w / 2 + 60, h * 0.32f, 9, 46, 4), w / 2 + 60, h * 0.32f, 30), kWood, kInk, 3);
        c.draw(circle(w / 2 + 84, h * 0.18f, 14), kRed, kInk, 3);
    }
    if (locked) c.draw(padlock(w - 50, 50, 48), rgb(0xffd23f), kInk, 3);
}

// ---- small pictures

void speechBubble(Canvas& c, bool big) {
    const float w = fw(c), h = fh(c);
    // The tail points down-left, towards the bird.
    const Shape body = ellipse(w / 2 + 6, h / 2 - 10, w / 2 - 14, h / 2 - 26);
    const Shape tail = polygon({{w * 0.2f, h * 0.6f}, {w * 0.38f, h * 0.7f}, {8, h - 8}});
    // Body and tail are joined before they are filled and inked; drawn one by one, the ink would
    // run across the place where the tail leaves the bubble.
    c.fill(moved(unite(body, tail), 0, 5), kShadow);
    c.draw(unite(body, tail), kWhite, kInk, kLine);
    // `big` does not change the size, which comes from the canvas. It leaves out the three dots,
    // so the bubble stays empty.
    if (!big) {
        for (int i = 0; i < 3; ++i) c.fill(circle(w / 2 - 30 + 30 * static_cast<float>(i), h / 2 - 10, 8), kInk);
    }
}

void arrowButton(Canvas& c, bool right, bool pressed) {
    const float w = fw(c), h = fh(c), cx = w / 2, cy = h / 2;
    buttonFace(c, circle(cx, cy - 2, w / 2 - 8), kOrange, pressed);
    // Mirrors the arrow about the middle. On a 100 wide canvas the right arrow has its back at x =
    // 34 and its tip at 72, the left one at 66 and 28.
    const float s = right ? 1.0f : -1.0f;
    c.draw(polygon({{cx - s * 16, cy - 26}, {cx + s * 22, cy - 2}, {cx - s * 16, cy + 22}}), kWhite, kInk, 3);
}

// Expects a square canvas, since the height of the face is worked out from the width as well. The
// icon comes in canvas pixels, so the caller has to centre it on (w / 2, w / 2 - 2), such as (48,
// 46) on a 96 wide button.
void roundIconButton(Canvas& c, Color face, bool pressed, const Shape& icon) {
    const float w = fw(c);
    buttonFace(c, circle(w / 2, w / 2 - 2, w / 2 - 8), face, pressed);
    c.draw(icon, kWhite, kInk, 3);
}

// The sticker shelf's frame, centred 120 above the screen's middle: its
// opening (10..210 across, 228..780 down) is where the scene puts the
// 200 x 552 sticker table; the board above it runs off the top of the screen.
void shelfFrame(Canvas& c) {
    const float w = fw(c), h = fh(c);
    // The opening has fixed pixels while the frame follows the canvas, so the two fit together on
    // the 220 x 800 canvas.
    const Shape opening = box(w / 2, 504, 100, 276, 12);
    const Shape frame = subtract(box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 18), opening);
    c.draw(frame, vertical(0, kWood, h, kWoodDark), kInk, kLine);
    for (int i = 0; i < 3; ++i) c.fill(intersect(frame, box(w / 2, 60 + 50 * static_cast<float>(i), w, 1.5f)), darker(kWood, 0.25f));
    // The board's visible lower part carries three stars.
    for (int i = 0; i < 3; ++i) c.draw(star(w / 2 - 60 + 60 * static_cast<float>(i), 186, 22, 10, 5), i == 1 ? kYellow : kOrange, kInk, 3);
}

// The present: 0 wrapped; 1 to 3 ever more torn; 4 the torn paper's front
// (in front of the sticker, open at the top); the remains behind it.
void present(Canvas& c, int stage) {
    const float w = fw(c), h = fh(c), cx = w / 2;
    const Shape boxShape = box(cx, h * 0.6f, w * 0.38f, h * 0.3f, 10);
    const Shape lid = box(cx, h * 0.32f, w * 0.42f, h * 0.07f, 8);
    if (stage == 4) {
        // Ragged paper round the bottom of the box.
        std::vector<Vec> edge{{cx - w * 0.4f, h * 0.92f}};
        // Thirteen points from left to right make the torn edge: even ones at 0.7 h, odd ones
        // higher at 0.62 h. Both ends are even, so the edge starts and finishes low.
        for (int i = 0; i <= 12; ++i)
            edge.push_back({cx - w * 0.4f + w * 0.8f * static_cast<float>(i) / 12, h * (i % 2 ? 0.62f : 0.7f)});
        edge.push_back({cx + w * 0.4f, h * 0.92f});
        c.draw(polygon(edge), kRed, kInk, kLine);
        c.fill(intersect(polygon(edge), box(cx, h * 0.8f, w * 0.06f, h * 0.2f)), kYellow);
        return;
    }
    c.fill(moved(boxShape, 0, 6), kShadow);
    c.draw(boxShape, kRed, kInk, kLine);
    // Taller than the box on purpose; the cut trims the ribbon to the box.
    c.fill(intersect(boxShape, box(cx, h * 0.6f, w * 0.06f, h)), kYellow);
    if (stage == 0) {
        c.draw(lid, kRed, kInk, kLine);
        c.fill(intersect(lid, box(cx, h * 0.32f, w * 0.06f, h)), kYellow);
        c.draw(unite(ellipse(cx - 34, h * 0.2f, 34, 20), ellipse(cx + 34, h * 0.2f, 34, 20)), kYellow, kInk, kLine);
        c.draw(circle(cx, h * 0.22f, 14), kOrange, kInk, 3);
        return;
    }
    // Tears show the white box under the paper, more with each tap.
    for (int i = 0; i < stage * 2; ++i) {
        // A tear's place depends on its number alone, not on the stage. Stage 1 shows tears 0 and
        // 1, stage 2 adds 2 and 3 and leaves the first two where they were, so the paper seems to
        // rip further from one picture to the next.
        const float x = cx - w * 0.26f + static_cast<float>((i * 53) % 100) * w * 0.0052f, y = h * (0.45f + 0.1f * static_cast<float>(i % 4));
        c.draw(intersect(boxShape, rotated(polygon({{x - 24, y - 12}, {x + 20, y - 18}, {x + 26, y + 14}, {x - 16, y + 20}}), x, y, static_cast<float>(i * 40))),
               kWhite, kInk, 2);
    }
    // The lid tilts by 8 degrees at stage 1 and 16 at stage 2, and is gone at stage 3.
    if (stage < 3) c.draw(rotated(lid, cx, h * 0.32f, static_cast<float>(stage * 8)), kRed, kInk, kLine);
}

// Shares its centre and canvas size with stage 4 of present(). The box is 0.38 w to either side
// and the torn paper 0.4 w, so the paper covers the sides of the box when both pictures lie on the
// same spot.
void presentRemains(Canvas& c) {
    const float w = fw(c), h = fh(c), cx = w / 2;
    c.fill(ellipse(cx, h * 0.9f, w * 0.42f, h * 0.06f), kShadow);
    c.draw(box(cx, h * 0.62f, w * 0.38f, h * 0.28f, 10), rgb(0xfff6e6), kInk, kLine);
    c.fill(box(cx, h * 0.42f, w * 0.34f, h * 0.06f), rgb(0xe8d7b8));
}

void hand(Canvas& c) {
    // The fingertip at (0.41 w, top).
    const float w = fw(c), h = fh(c), tip = w * 0.41f;
    // The half height is 2 less than the distance to the top, so the fingertip ends 2 pixels below
    // the top edge whatever the height of the canvas.
    const Shape finger = box(tip, h * 0.3f, 17, h * 0.3f - 2, 16);
    const Shape palm = unite({box(tip + 24, h * 0.7f, 50, h * 0.26f, 28), box(tip + 34, h * 0.5f, 14, 26, 13), box(tip + 62, h * 0.53f, 14, 24, 13),
                              rotated(box(tip - 28, h * 0.64f, 12, 34, 12), tip - 28, h * 0.64f, -35)});
    c.fill(moved(unite(finger, palm), 4, 6), kShadow);
    // Finger and palm are filled and inked as one shape, which keeps ink lines from crossing the
    // hand where its parts overlap. The nail and the cuff come afterwards because they lie on top.
    c.draw(unite(finger, palm), rgb(0xffd9b8), kInk, kLine);
    c.fill(box(tip, h * 0.08f, 10, 8, 6), rgb(0xffeede));
    c.draw(box(tip + 24, h * 0.95f, 52, 12, 6), kBlue, kInk, 3);
}

void helpPicture(Canvas& c, bool freePaint) {
    const float w = fw(c), h = fh(c);
    c.draw(box(w / 2, h / 2, w / 2 - 8, h / 2 - 8, 40), rgb(0xfffaf0), kInk, 6);
    // Step 1: a finger in a pot; step 2: the finger paints the egg; step 3:
    // the cloth wipes (free painting: a sticker goes on the egg).
    const float y = h * 0.52f;
    for (int step = 0; step < 3; ++step) {
        const float x = w * (0.2f + 0.3f * static_cast<float>(step));
        c.draw(circle(x - 90, h * 0.16f, 26), kOrange, kInk, 3);
        c.draw(digit(step + 1, x - 101, h * 0.16f - 18, 36, 4), kWhite, kInk, 2);
        if (step == 0) {
            c.draw(unite(box(x, y + 30, 70, 60, 20), ellipse(x, y - 28, 78, 22)), rgb(0xfdfaf3), kInk, 4);
            c.draw(ellipse(x, y - 28, 66, 16), kRed, kInk, 3);
        } else if (step == 1 || !freePaint) {
            // Reached by step 2 of both versions, with a white egg, and by step 3 of the cloth
            // version, with a yellow one.
            decoEgg(c, x, y, 200, step == 1 ? kWhite : kYellow, step == 1 ? kRed : kBlue);
        } else {
            decoEgg(c, x, y, 200, kYellow, kBlue);
            c.draw(box(x, y - 110, 50, 18, 6), kPurple, kInk, 4);
            c.draw(box(x, y - 142, 32, 30, 6), kPurple, kInk, 4);
        }
        if (step == 2 && !freePaint) c.draw(rotated(box(x + 70, y - 40, 46, 60, 14), x + 70, y - 40, 20), rgb(0x9fd8f0), kInk, 4);
        // An arrow follows the first two steps; the last has nothing to lead to.
        if (step < 2) c.draw(polygon({{x + 110, y - 20}, {x + 150, y}, {x + 110, y + 20}}), kGreen, kInk, 3);
    }
    // The two fingers are painted after the loop so that they lie over the pot and the egg. Their
    // x repeats the columns of steps 1 and 2, 0.2 w and 0.5 w, and has to change along with the
    // formula in the loop.
    const float hx = w * 0.2f + 10, hy = y - 40;
    c.draw(box(hx, hy - 40, 14, 44, 13), rgb(0xffd9b8), kInk, 3);
    c.fill(circle(hx, hy - 76, 11), kRed);
    c.draw(box(w * 0.5f + 40, y - 30, 14, 44, 13), rgb(0xffd9b8), kInk, 3);
    c.fill(circle(w * 0.5f + 40, y - 66, 11), kRed);
}

void logo(Canvas& c, bool zh) {
    const float w = fw(c), h = fh(c);
    const Color colours[][2] = {{kYellow, kRed}, {kPink, kBlue}, {kGreen, kYellow}, {kOrange, kPurple}, {kTeal, kPink}};
    // The eggs come before the ribbon, which covers their lower ends. The sine sets them up to 8
    // pixels higher or lower, and the tilt goes from -12 to 12 degrees across the row.
    for (int i = 0; i < 5; ++i)
        decoEgg(c, w * (0.18f + 0.16f * static_cast<float>(i)), h * 0.3f - 8 * std::sin(static_cast<float>(i) * 1.3f), h * 0.42f, colours[i][0],
                colours[i][1], -12.0f + 6 * static_cast<float>(i));
    const Shape ribbon = box(w / 2, h * 0.7f, w / 2 - 14, h * 0.24f, 34);
    c.fill(moved(ribbon, 0, 8), kShadow);
    // `zh` chooses the colour of the ribbon and nothing else; the lettering is the same in both
    // pictures.
    c.draw(ribbon, zh ? kRed : kBlue, kInk, 5);
    // At size 58 the line is about 505 pixels wide: 12.2 grid units of 41.4. It fits the 572 wide
    // ribbon on a 600 wide canvas, so longer words need a smaller size.
    c.draw(word("EGG PAINTING", w / 2, h * 0.7f, 58, 6), kWhite, kInk, 4);
}

void freePaintButton(Canvas& c, bool pressed, bool locked) {
    const float w = fw(c), h = fh(c);
    buttonFace(c, circle(w / 2, h / 2 - 4, w / 2 - 12), locked ? kGrey : kTeal, pressed);
    decoEgg(c, w / 2 - 20, h / 2, h * 0.5f, locked ? rgb(0xe8edf2) : kYellow, locked ? kGrey : kPink, -10);
    c.draw(rotated(box(w / 2 + 60, h / 2 - 30, 12, 60, 6), w / 2 + 60, h / 2 - 30, 35), kWood, kInk, 4);
    // The blob sits on the upper end of the handle: 60 pixels from the handle's centre, turned by
    // 35 degrees, is about (34, -49), which leads to (w / 2 + 94, h / 2 - 79). A new angle or
    // length means moving the blob too.
    c.draw(circle(w / 2 + 96, h / 2 - 80, 16), locked ? kGrey : kRed, kInk, 3);
    if (locked) c.draw(padlock(w * 0.7f, h * 0.72f, 70), rgb(0xffd23f), kInk, 4);
}

} // namespace

std::vector<Picture> scenePictures() {
    std::vector<Picture> out;
    out.push_back({"pozadi-game.png", kScreenW, kScreenH, [](Canvas& c) { garden(c, false, false); }});
    out.push_back({"pozadi-game-maska.png", kScreenW, kScreenH, [](Canvas& c) { garden(c, true, false); }});
    out.push_back({"pozadi-game-maska-crazyEggs.png", kScreenW, kScreenH, [](Canvas& c) { garden(c, true, true); }});
    out.push_back({"pozadi-menu.png", kScreenW, kScreenH, menuBackground});
    out.push_back({"pozadi-reward.png", kScreenW, kScreenH, rewardBackground});
    out.push_back({"logo.png", 600, 220, [](Canvas& c) { logo(c, false); }});
    out.push_back({"logo_zh.png", 600, 220, [](Canvas& c) { logo(c, true); }});
    out.push_back({"bublina-01.png", 200, 150, [](Canvas& c) { speechBubble(c, false); }});
    out.push_back({"bublina-03.png", 243, 226, [](Canvas& c) { speechBubble(c, true); }});
    // The painters run after these loops have moved on, so they capture `pressed` and the counters
    // by value; a reference would be dangling by then.
    for (bool pressed : {false, true}) {
        const std::string hover = pressed ? "-hover" : "";
        out.push_back({"tutorial-qmark" + hover + ".png", 96, 96,
                       [pressed](Canvas& c) { roundIconButton(c, kBlue, pressed, questionMark(48, 46, 56, 6)); }});
        out.push_back({"right" + hover + ".png", 100, 100, [pressed](Canvas& c) { arrowButton(c, true, pressed); }});
        out.push_back({"left" + hover + ".png", 100, 100, [pressed](Canvas& c) { arrowButton(c, false, pressed); }});
        out.push_back({"tutorial/krizek" + hover + ".png", 80, 80, [pressed](Canvas& c) { roundIconButton(c, kRed, pressed, cross(40, 38, 14, 5)); }});
    }
    out.push_back({"panel.png", 220, 800, shelfFrame});
    for (int i = 0; i <= 4; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "gift_%d.png", i);
        out.push_back({name, 260, 260, [i](Canvas& c) { present(c, i); }});
    }
    out.push_back({"gift_part.png", 260, 260, presentRemains});
    out.push_back({"tutorial/eggs-help-maingame.png", 960, 680, [](Canvas& c) { helpPicture(c, false); }});
    out.push_back({"tutorial/eggs-help1.png", 930, 530, [](Canvas& c) { helpPicture(c, true); }});
    out.push_back({"tutorial/tutorial_hand.png", 140, 190, hand});
    out.push_back({"selectLevel/freepaint.png", 300, 300, [](Canvas& c) { freePaintButton(c, false, false); }});
    out.push_back({"selectLevel/freepaint-hover.png", 300, 300, [](Canvas& c) { freePaintButton(c, true, false); }});
    out.push_back({"selectLevel/freepaint-locked.png", 300, 300, [](Canvas& c) { freePaintButton(c, false, true); }});
    // The files count from 1, the pieces from 0.
    for (int i = 1; i <= 4; ++i)
        out.push_back({"select_level_screen/sls_bg_" + std::to_string(i) + ".png", 1024, 768, [i](Canvas& c) { landscape(c, i - 1); }});
    const std::string buttons = "select_level_screen/sls_buttons/";
    // Three states in two looks for each pack, less the two locked pictures of pack 1, make 70
    // files, with names such as 01_complete_hover.png.
    for (int pack = 1; pack <= 12; ++pack) {
        char nn[8];
        std::snprintf(nn, sizeof nn, "%02d", pack);
        const struct {
            const char* suffix;
            int state;
        } states[] = {{"_complete", 0}, {"_unlocked", 1}, {"_locked", 2}};
        for (const auto& s : states) {
            if (pack == 1 && s.state == 2) continue;  // the first pack is always open
            for (bool pressed : {false, true}) {
                const int state = s.state;
                out.push_back({buttons + nn + s.suffix + (pressed ? "_hover" : "") + ".png", 170, 190,
                               [pack, state, pressed](Canvas& c) { packButton(c, pack, state, pressed); }});
            }
        }
    }
    for (bool unlimited : {false, true})
        for (bool locked : {false, true})
            for (bool pressed : {false, true}) {
                // The lock part goes before the hover part, as in crazy_egg_locked_hover.png.
                const std::string name = std::string(unlimited ? "unlimited_mode" : "crazy_egg") + (locked ? "_locked" : "") + (pressed ? "_hover" : "");
                out.push_back({buttons + name + ".png", 300, 230, [=](Canvas& c) { modeButton(c, unlimited, locked, pressed); }});
            }
    return out;
}

std::vector<Picture> placeholderPictures() {
    std::vector<Picture> out;
    // Returns a painter that holds its own copies of the colour and the flag, as the arguments are
    // gone once this call ends. The same goes for the backdrop below.
    const auto plainButton = [](Color face, bool pressed) {
        return [face, pressed](Canvas& c) { buttonFace(c, circle(fw(c) / 2, fh(c) / 2 - 2, fw(c) / 2 - 8), face, pressed); };
    };
    const auto backdrop = [](Color sky) {
        return [sky](Canvas& c) {
            c.fill(box(fw(c) / 2, fh(c) / 2, fw(c), fh(c)), vertical(0, sky, fh(c), lighter(sky, 0.6f)));
            c.draw(ellipse(fw(c) / 2, fh(c) + 40, fw(c) * 0.7f, fh(c) * 0.3f), kGrass, kGrassDark, 4);
        };
    };
    for (const char* name : {"pozadi-select-levels.png", "pozadi-mezi-rewardem-a-selectem.png", "menu.png", "pozadi-select-scene.png"})
        out.push_back({name, kScreenW, kScreenH, backdrop(kSky)});
    for (const char* name : {"home.png", "btn.png", "sipka.png", "levels/sipka.png", "levels/infinite.png", "levels/SL.png", "levels/Q.png", "levels/QL.png",
                             "levels/infinite-locked.png"})
        out.push_back({name, 100, 100, plainButton(kOrange, false)});
    for (const char* name : {"home-hover.png", "levels/infinite-hover.png", "levels/SL-hover.png", "levels/Q-hover.png", "levels/QL-hover.png",
                             "levels/infinite-locked-hover.png"})
        out.push_back({name, 100, 100, plainButton(kOrange, true)});
    out.push_back({"levels/napis.png", 500, 120, [](Canvas& c) { c.draw(box(250, 60, 240, 50, 24), kYellow, kInk, kLine); }});
    for (const char* name : {"levels/vetev.png", "levels/vetev2.png"})
        out.push_back({name, 600, 120, [](Canvas& c) { c.draw(box(300, 60, 290, 22, 20), kWood, kInk, kLine); }});
    const char* variants[] = {"sedy-normal", "sedy-hower", "bily-normal", "bily-hower", "normal", "hower"};
    for (int n = 1; n <= 12; ++n)
        for (int v = 0; v < 6; ++v) {
            // The order of `variants` carries the meaning here: entries 0 and 1 are grey, 2 and 3
            // white, 4 and 5 orange, and the odd one of each pair is the pressed look. Index 3,
            // for example, is a white pressed face. Keep the pairs together when changing the
            // list.
            const Color face = v < 2 ? kGrey : (v < 4 ? kWhite : kOrange);
            out.push_back({"levels/button-level" + std::to_string(n) + "-" + variants[v] + ".png", 140, 140, [n, face, v](Canvas& c) {
                               buttonFace(c, circle(70, 68, 60), face, v % 2 == 1);
                               c.draw(number(n, 70, 70, 50, 5), kWhite, kInk, 3);
                           }});
        }
    for (int r = 1; r <= 10; ++r)
        for (int col = 1; col <= 6; ++col) {
            char name[32];
            std::snprintf(name, sizeof name, "predlohy/%d-0%d.png", r, col);
            const Color tints[] = {kRed, kBlue, kYellow, kGreen, kPink, kPurple};
            // The lambda copies the whole colour table, which is local to the loop body. Row and
            // column choose the two colours: 1 and 1 give entries 2 and 3, a yellow egg with green
            // bands.
            out.push_back({name, 90, 110, [r, col, tints](Canvas& c) { decoEgg(c, 45, 55, 100, tints[(r + col) % 6], tints[(r * 2 + col) % 6]); }});
        }
    // The hole is exactly the outline decoEgg() draws at height 100 in the same place, 36 by 50
    // around (45, 55), so the mask fits over the eggs above.
    out.push_back({"predlohy/maska.png", 90, 110, [](Canvas& c) { c.fill(subtract(box(45, 55, 45, 55), ellipse(45, 55, 36, 50)), kSky); }});
    out.push_back({"predlohy/T.png", 90, 110, [](Canvas& c) { c.draw(star(45, 55, 40, 18, 5), kYellow, kInk, 3); }});
    return out;
}

} // namespace assetgen
