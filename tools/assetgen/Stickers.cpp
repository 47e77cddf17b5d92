/*
 * Builds the list of sticker pictures, each a name, a size and a function that draws it later.
 * stickerPictures turns the sticker number into a kind, a design and a colouring, and binds these
 * to one of four drawing functions with a common signature. Those functions take their positions
 * from the canvas size and the design from a switch, and keep no state between calls. Within a
 * case the order of calls matters, as later shapes cover earlier ones.
 */
#include "Stickers.h"

#include "GameStyle.h"

#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

using namespace style;

constexpr float kLine = 3;

// One colouring, handed to a drawing function as a whole. The warm colour is separate so that
// hearts and lips stay red or pink when main is blue or purple.
struct Colours {
    Color main, second, third;
    Color warm;  // hearts and lips
};

// Three colourings, so that each design comes three times without looking
// the same.
const Colours kColourings[] = {{kRed, kYellow, kBlue, kRed}, {kBlue, kOrange, kPink, kPink}, {kPurple, kGreen, kYellow, rgb(0xe0457b)}};

// Parts that should look like one piece are united before drawing, so the ink runs round the whole
// and not across the joint. Details such as bands and stripes are filled on top afterwards.
void hat(Canvas& c, int design, const Colours& k) {
    const float w = fw(c), h = fh(c), cx = w / 2;
    switch (design) {
    case 0:  // top hat
        c.draw(unite(box(cx, h - 16, w * 0.45f, 9, 8), box(cx, h * 0.45f, w * 0.28f, h * 0.36f, 6)), k.main, kInk, kLine);
        c.fill(box(cx, h * 0.68f, w * 0.28f, 7), k.second);
        break;
    case 1:  // crown
        c.draw(polygon({{cx - 60, h - 10}, {cx - 62, 30}, {cx - 32, 60}, {cx, 14}, {cx + 32, 60}, {cx + 62, 30}, {cx + 60, h - 10}}), kYellow,
               kInk, kLine);
        // The crown itself is yellow in every colouring; only the jewels change, the middle one
        // taking main and the outer two third.
        for (float x : {-30.0f, 0.0f, 30.0f}) c.draw(circle(cx + x, h - 32, 8), x == 0 ? k.main : k.third, kInk, 2);
        break;
    case 2:  // party cone with a pompom
        c.draw(polygon({{cx - 42, h - 8}, {cx, 22}, {cx + 42, h - 8}}), k.main, kInk, kLine);
        // Intersecting with the cone trims the wide stripes to its slanted sides, so the corners
        // here must match those of the cone above. The cone is h - 30 = 80 high on the 110 canvas,
        // which puts the stripes at y = 54 and 78.
        for (float t : {0.4f, 0.7f}) c.fill(intersect(polygon({{cx - 42, h - 8}, {cx, 22}, {cx + 42, h - 8}}), box(cx, 22 + (h - 30) * t, w, 6)), k.second);
        c.draw(circle(cx, 20, 13), k.third, kInk, kLine);
        break;
    case 3:  // cap with a peak
        c.draw(unite(ellipse(cx - 14, h * 0.62f, 48, 38), ellipse(cx + 30, h - 22, 36, 10)), k.main, kInk, kLine);
        c.fill(box(cx - 14, h - 26, 48, 3), darker(k.main, 0.25f));
        c.draw(circle(cx - 14, h * 0.62f - 38, 7), k.second, kInk, 2);
        break;
    case 4:  // bow
        c.draw(unite(polygon({{cx, h * 0.6f}, {cx - 60, h * 0.3f}, {cx - 60, h * 0.9f}}), polygon({{cx, h * 0.6f}, {cx + 60, h * 0.3f}, {cx + 60, h * 0.9f}})),
               k.main, kInk, kLine);
        c.draw(circle(cx, h * 0.6f, 14), k.second, kInk, kLine);
        break;
    default:  // flower
        for (int i = 0; i < 6; ++i) {
            // Petals stand 60 degrees apart, the first straight above the centre. The middle is
            // drawn last to cover their inner ends.
            const float a = static_cast<float>(i) * 3.14159265f / 3;
            c.draw(circle(cx + 26 * std::sin(a), h * 0.55f - 26 * std::cos(a), 18), k.main, kInk, kLine);
        }
        c.draw(circle(cx, h * 0.55f, 17), kYellow, kInk, kLine);
        break;
    }
}

void eyes(Canvas& c, int design, const Colours& k) {
    const float w = fw(c), h = fh(c), cy = h / 2;
    // Each pass draws one eye, the left one first. Offsets multiplied by side are mirrored; plain
    // ones, like the pupils' +5, go the same way in both eyes, so that they look in one direction.
    for (float side : {-1.0f, 1.0f}) {
        const float x = w / 2 + side * 38;
        switch (design) {
        case 0:  // big round eyes
            c.draw(ellipse(x, cy, 27, 30), kWhite, kInk, kLine);
            c.fill(circle(x + 5, cy + 4, 13), k.main);
            c.fill(circle(x + 5, cy + 4, 7), kInk);
            c.fill(circle(x + 9, cy - 1, 3.5f), kWhite);
            break;
        case 1:  // sunglasses
            c.draw(box(x, cy, 30, 20, 10), kInk, kInk, kLine);
            c.fill(ellipse(x - 10, cy - 8, 8, 4), rgb(0xffffff, 0.5f));
            // The bridge belongs to both lenses, so it is drawn on the first pass only; the right
            // lens then covers its end.
            if (side < 0) c.draw(box(w / 2, cy - 10, 10, 3), kInk, kInk, 1);
            c.fill(box(x + side * 34, cy - 12, 6, 3), k.main);
            break;
        case 2:  // glasses
            c.fill(outline(circle(x, cy, 26), 4), k.main);
            c.fill(circle(x, cy, 22), rgb(0xffffff, 0.8f));
            c.fill(circle(x + 3, cy + 3, 8), kInk);
            // On the 150 wide canvas the rims' inner edges are at 63 and 87, just what 75 - 12 and
            // 75 + 12 give for the bridge.
            if (side < 0) c.fill(box(w / 2, cy - 6, 12, 3), k.main);
            break;
        case 3:  // star eyes
            c.draw(star(x, cy, 30, 13, 5), k.second, kInk, kLine);
            break;
        case 4:  // heart eyes
            c.draw(heart(x, cy, 46), k.warm, kInk, kLine);
            break;
        default:  // happy closed eyes with lashes
            c.fill(arc(x, cy + 12, 20, 3, -70, 70), kInk);
            for (float a : {-50.0f, 0.0f, 50.0f}) {
                const float r = a * 3.14159265f / 180;
                // Angle 0 points up, hence the minus before the cosine. Lashes run from 20 to 30
                // pixels from the arc's centre, so they start on the lid; a new arc radius needs
                // the same change here.
                c.fill(segment(x + 20 * std::sin(r), cy + 12 - 20 * std::cos(r), x + 30 * std::sin(r), cy + 12 - 30 * std::cos(r), 2), kInk);
            }
            c.fill(ellipse(x, cy + 24, 11, 6), rgb(0xf78fb3, 0.8f));
            break;
        }
    }
}

// Only the lips take their colour from k; the other mouths have fixed colours.
void mouth(Canvas& c, int design, const Colours& k) {
    const float w = fw(c), h = fh(c), cx = w / 2, cy = h / 2;
    switch (design) {
    case 0:  // wide smile
        // The box cuts off the upper part of the ellipse and leaves a half moon with a flat top.
        // On the 80 high canvas it starts at y = 54 - 22 = 32, while the ellipse alone would begin
        // at 4.
        c.draw(intersect(ellipse(cx, cy - 6, 44, 30), box(cx, cy + 14, 50, 22)), kRed, kInk, kLine);
        // The tongue is clipped to an ellipse 2 pixels smaller than the mouth's, which keeps it
        // off the ink at the edge.
        c.fill(intersect(ellipse(cx, cy + 26, 20, 10), ellipse(cx, cy - 6, 42, 28)), kPink);
        break;
    case 1:  // moustache
        c.draw(unite(ellipse(cx - 24, cy, 26, 12), ellipse(cx + 24, cy, 26, 12)), rgb(0x5a3a22), kInk, kLine);
        break;
    case 2:  // tongue out
        c.draw(unite(ellipse(cx, cy - 4, 40, 14), ellipse(cx + 8, cy + 14, 14, 18)), kPink, kInk, kLine);
        c.fill(segment(cx + 8, cy + 4, cx + 8, cy + 20, 1.5f), darker(kPink, 0.3f));
        break;
    case 3:  // lips
        c.draw(unite(ellipse(cx - 14, cy - 6, 22, 12), unite(ellipse(cx + 14, cy - 6, 22, 12), ellipse(cx, cy + 8, 34, 13))), k.warm,
               kInk, kLine);
        c.fill(segment(cx - 28, cy + 1, cx + 28, cy + 1, 1.5f), kInk);
        break;
    case 4:  // a big "o"
        c.draw(ellipse(cx, cy, 22, 26), rgb(0x8c2f39), kInk, kLine);
        c.fill(ellipse(cx, cy + 12, 12, 8), kRed);
        break;
    default:  // grin with teeth
        c.draw(box(cx, cy, 44, 20, 18), kWhite, kInk, kLine);
        for (float x : {-22.0f, 0.0f, 22.0f}) c.fill(segment(cx + x, cy - 18, cx + x, cy + 18, 1.5f), kInk);
        c.fill(segment(cx - 42, cy, cx + 42, cy, 1.5f), kInk);
        break;
    }
}

// Both feet come from the same numbers: a positive multiple of side moves a part outwards and a
// negative one inwards, so toes point away from each other.
void feet(Canvas& c, int design, const Colours& k) {
    const float w = fw(c), h = fh(c), cy = h / 2;
    for (float side : {-1.0f, 1.0f}) {
        const float x = w / 2 + side * 46;
        switch (design) {
        case 0:  // boots
            c.draw(unite(box(x - side * 4, cy - 8, 18, 22, 6), ellipse(x + side * 8, cy + 16, 32, 14)), k.main, kInk, kLine);
            c.fill(box(x + side * 8, cy + 26, 30, 3), darker(k.main, 0.3f));
            break;
        case 1:  // sneakers
            c.draw(unite(ellipse(x + side * 6, cy + 8, 36, 18), box(x - side * 10, cy - 6, 16, 14, 8)), kWhite, kInk, kLine);
            c.fill(box(x + side * 6, cy + 22, 34, 4), k.main);
            c.fill(segment(x - side * 4, cy - 2, x + side * 14, cy - 2, 2), k.second);
            break;
        case 2:  // bird feet
            for (float a : {-35.0f, 0.0f, 35.0f}) {
                // Adding side * 8 turns the whole foot outwards: the right toes stand at -27, 8
                // and 43 degrees, the left ones at -43, -8 and 27. Here angle 0 points down, so
                // the cosine is added.
                const float r = (a + side * 8) * 3.14159265f / 180;
                c.draw(segment(x, cy - 16, x + 30 * std::sin(r), cy - 16 + 36 * std::cos(r), 5), kOrange, kInk, 2.5f);
            }
            break;
        case 3:  // flippers
            // Mirroring reverses the order in which the corners go round, so polygon() gets both
            // directions here.
            c.draw(polygon({{x - side * 10, cy - 22}, {x + side * 40, cy + 22}, {x - side * 28, cy + 24}}), k.second, kInk, kLine);
            break;
        case 4:  // socks
            c.draw(unite(box(x - side * 6, cy - 6, 16, 24, 6), ellipse(x + side * 4, cy + 16, 26, 12)), k.main, kInk, kLine);
            // The stripes are wider than the leg and centred on x, not on the leg; the
            // intersection with the leg's box gives them their ends.
            for (float y : {-18.0f, -6.0f}) c.fill(intersect(box(x - side * 6, cy - 6, 16, 24, 6), box(x, cy + y, 40, 3)), kWhite);
            break;
        default:  // roller skates
            c.draw(unite(box(x - side * 4, cy - 12, 18, 16, 6), box(x + side * 4, cy + 4, 30, 10, 6)), k.main, kInk, kLine);
            for (float d : {-16.0f, 16.0f}) c.draw(circle(x + side * 4 + d, cy + 22, 7), k.second, kInk, 2);
            break;
        }
    }
}

} // namespace

std::vector<Picture> stickerPictures() {
    struct Kind {
        int width, height;
        void (*draw)(Canvas&, int, const Colours&);
    };
    const Kind kinds[] = {{150, 110, hat}, {150, 80, eyes}, {120, 80, mouth}, {180, 70, feet}};
    std::vector<Picture> out;
    for (int n = 1; n <= 69; ++n) {
        // Sticker 30 gives 29 % 4 = 1, eyes, and variant 29 / 4 = 7, which is design 1 in
        // colouring 1: sunglasses with blue sides. Sticker 69 is variant 17, the flower hat in the
        // last colouring. Four kinds of 18 variants make 72 the highest number that kColourings
        // can serve.
        const Kind kind = kinds[(n - 1) % 4];
        const int variant = (n - 1) / 4, design = variant % 6;
        const Colours colours = kColourings[variant / 6];
        char name[64];
        std::snprintf(name, sizeof name, "stickers/sticker%02d.png", n);
        // Everything is captured by value, because the drawing runs after this function has
        // returned and its locals are gone.
        out.push_back({name, kind.width, kind.height, [kind, design, colours](Canvas& c) { kind.draw(c, design, colours); }});
    }
    return out;
}

} // namespace assetgen
