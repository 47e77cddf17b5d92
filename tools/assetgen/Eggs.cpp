#include "Eggs.h"

#include "GameStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

using namespace style;

// Egg points: y up, origin at the egg node.  The outline's centre and half
// sizes, without the ink ring.
constexpr float kEggX = 0, kEggY = 5, kEggHalfW = 135, kEggHalfH = 192;
// The outline's ink ring: 6 points wide, 2.5 of them outside the outline,
// so it hides the few pixels no part image reaches.
constexpr float kRing = 3.0f, kRingShift = 0.5f;
constexpr float kSmall = 0.325f;

// A shape given in egg points, seen in the pixels (y down) of an image whose
// centre sits at (px, py).
struct Frame {
    float px, py;
    int w, h;
};

Shape inImage(Shape eggSpace, Frame f) {
    return [=](float x, float y) {
        return eggSpace(f.px - static_cast<float>(f.w) / 2 + x, f.py + static_cast<float>(f.h) / 2 - y);
    };
}

Paint inImage(Paint eggSpace, Frame f) {
    return [=](float x, float y) {
        return eggSpace(f.px - static_cast<float>(f.w) / 2 + x, f.py + static_cast<float>(f.h) / 2 - y);
    };
}

// An egg, narrower at the top: the half width at height v (-1 bottom, 1 top)
// is a * sqrt(1 - v^2) * (1 - k v), scaled so that its widest point is hw.
// The distance is the level function over its gradient, exact at the edge.
Shape eggOutline(float cx, float cy, float hw, float hh) {
    constexpr float k = 0.12f;
    const float vMax = (1.0f - std::sqrt(1.0f + 8.0f * k * k)) / (4.0f * k);
    const float a = hw / (std::sqrt(1.0f - vMax * vMax) * (1.0f - k * vMax));
    const auto level = [=](float x, float y) {
        const float v = (y - cy) / hh;
        const float u = (x - cx) / (a * (1.0f - k * std::clamp(v, -1.0f, 1.0f)));
        return std::sqrt(u * u + v * v);
    };
    return [=](float x, float y) {
        constexpr float e = 0.5f;
        const float gx = (level(x + e, y) - level(x - e, y)) / (2 * e);
        const float gy = (level(x, y + e) - level(x, y - e)) / (2 * e);
        return (level(x, y) - 1.0f) / std::max(std::sqrt(gx * gx + gy * gy), 1e-6f);
    };
}

Shape bigEgg() { return eggOutline(kEggX, kEggY, kEggHalfW, kEggHalfH); }

// White, greying softly away from a light at the upper left: tinted, the
// parts look round.
Paint eggShade(float cx, float cy, float hw, float hh) {
    return radial(cx - 0.35f * hw, cy + 0.4f * hh, 1.55f * hh, kWhite, kEggShade);
}

// The band lo < t < hi of x (vertical) or y, in egg points.
Shape band(bool alongX, float lo, float hi) {
    return [=](float x, float y) {
        const float t = alongX ? x : y;
        return std::max(lo - t, t - hi);
    };
}

struct Part {
    int width, height;
    float x, y;                 // placement in the big egg
    std::vector<Vec> polygon;   // hit polygon about the image centre (y up); empty for rectangles
    Shape region;               // in egg points
};

// Half extents of a polygon, doubled: the image that fits it exactly.
void fitPolygon(Part& p) {
    float mx = 0, my = 0;
    for (const Vec& v : p.polygon) {
        mx = std::max(mx, std::abs(v.x));
        my = std::max(my, std::abs(v.y));
    }
    p.width = static_cast<int>(std::lround(2 * mx));
    p.height = static_cast<int>(std::lround(2 * my));
}

Part polygonPart(std::vector<Vec> polygon) {
    Part p{0, 0, 0, 0, std::move(polygon), {}};
    fitPolygon(p);
    return p;
}

// The polygon shapes' hit polygons.
std::vector<std::vector<Part>> polygonShapes() {
    std::vector<std::vector<Part>> s(12);
    s[5] = {polygonPart({{-134, 120}, {-134, -68}, {-102, -111}, {-53, -41}, {3, -120}, {58, -45}, {112, -114}, {134, -77}, {134, 120}}),
            polygonPart({{-103.5f, 40.5f}, {-131.5f, 81.5f}, {-131.5f, -111.5f}, {134.5f, -111.5f}, {135.5f, 75.5f}, {110.5f, 35.5f},
                         {58.5f, 105.5f}, {3.5f, 31.5f}, {-51.5f, 110.5f}})};
    s[6] = {polygonPart({{-107, 76}, {-107, -19}, {-75, -67}, {-39, -13}, {4, -76}, {41, -14}, {82, -73}, {107, -26}, {109, 76}}),
            polygonPart({{-36.5f, 110}, {-74.5f, 54}, {-108.5f, 107}, {-131.5f, 27}, {-133.5f, -52}, {-93.5f, -109}, {-47.5f, -50},
                         {3.5f, -112}, {50.5f, -53}, {100.5f, -109}, {129.5f, -65}, {136.5f, -19}, {128.5f, 37}, {106.5f, 94},
                         {81.5f, 47}, {42.5f, 108}, {4.5f, 47}, {-36.5f, 109}}),
            polygonPart({{-47, 70}, {-90, 11}, {-132, 65}, {-132, -70}, {132, -70}, {132, 57}, {99, 9}, {51, 66}, {5, 7}})};
    s[7] = {polygonPart({{-3, 170}, {-51, 111}, {-77, 39}, {-86, -39}, {-70, -107}, {-38, -157}, {6, -187}, {62, -193}, {17, -163},
                         {81, -122}, {23, -86}, {80, -47}, {18, -7}, {82, 34}, {22, 74}, {83, 116}, {26, 152}, {74, 184}, {49, 190}}),
            polygonPart({{-26.5f, 188}, {-74.5f, 156}, {-20.5f, 121}, {-80.5f, 77}, {-21.5f, 39}, {-81.5f, -5}, {-23.5f, -44},
                         {-77.5f, -82}, {-20.5f, -119}, {-82.5f, -160}, {-37.5f, -190}, {6.5f, -177}, {52.5f, -139}, {74.5f, -97},
                         {84.5f, -42}, {79.5f, 29}, {50.5f, 107}, {15.5f, 157}, {-25.5f, 188}})};
    s[8] = {polygonPart({{-27, 103}, {-50, -5}, {-46, -84}, {2, -157}, {46, -118}, {7, -79}, {45, -40}, {5, -1}, {45, 41}, {5, 82},
                         {49, 121}, {9, 157}}),
            polygonPart({{-52.5f, 170}, {-73.5f, 143}, {-37.5f, 111}, {-83.5f, 68}, {-37.5f, 31}, {-82.5f, -13}, {-40.5f, -51},
                         {-80.5f, -90}, {-38.5f, -127}, {-81.5f, -167}, {-34.5f, -194}, {28.5f, -197}, {83.5f, -167}, {39.5f, -127},
                         {80.5f, -90}, {38.5f, -53}, {81.5f, -10}, {35.5f, 28}, {78.5f, 70}, {32.5f, 112}, {71.5f, 145},
                         {39.5f, 172}, {-2.5f, 191}}),
            polygonPart({{-15.5f, 155.5f}, {-51.5f, 120.5f}, {-6.5f, 80.5f}, {-49.5f, 39.5f}, {-2.5f, -1.5f}, {-47.5f, -42.5f},
                         {-4.5f, -80.5f}, {-45.5f, -115.5f}, {-1.5f, -157.5f}, {38.5f, -106.5f}, {51.5f, -11.5f}, {31.5f, 81.5f},
                         {-14.5f, 155.5f}})};
    s[9] = {polygonPart({{-126, -153}, {126, 29}, {126.5f, 153}, {-126.5f, 153}}),
            polygonPart({{-126, -50}, {-126, -131}, {126, -131}, {126, 131}})};
    s[10] = {polygonPart({{12.5f, 108.5f}, {-42.5f, 74.5f}, {-90.5f, -9.5f}, {-106.5f, -112.5f}, {105.5f, 49.5f}, {70.5f, 95.5f}}),
             polygonPart({{78.5f, 149.5f}, {-137.5f, -16.5f}, {-119.5f, -97.5f}, {-77.5f, -151.5f}, {135.5f, 12.5f}, {111.5f, 95.5f},
                          {80.5f, 145.5f}}),
             polygonPart({{-106.5f, -71.5f}, {-50.5f, -101.5f}, {19.5f, -92.5f}, {72.5f, -57.5f}, {101.5f, 6.5f}, {109.5f, 98.5f}})};
    s[11] = {polygonPart({{-47, 96.5f}, {-93, 55.5f}, {-125, -0.5f}, {124, -103.5f}, {106, -24.5f}, {55, 68.5f}, {-2, 102.5f}}),
             polygonPart({{-110.5f, 110}, {-135.5f, 36}, {-134.5f, -46}, {-107.5f, -112}, {134.5f, 7}, {-109.5f, 110}}),
             polygonPart({{-121.5f, -25.5f}, {-75.5f, -76.5f}, {6.5f, -89.5f}, {77.5f, -54.5f}, {115.5f, 11.5f}, {120.5f, 91.5f}})};
    return s;
}

Part rectPart(int w, int h, float x, float y, Shape region) { return {w, h, x, y, {}, std::move(region)}; }

// Every shaped egg's parts, placed as the big egg places them.
std::vector<std::vector<Part>> eggShapes() {
    auto s = polygonShapes();
    const auto fw = [](const Part& p) { return static_cast<float>(p.width); };
    const auto fh = [](const Part& p) { return static_cast<float>(p.height); };

    // Rectangle shapes: the rectangles meet where the lower part's ends.
    // Egg1: part 1 spans y -17..198, part 2 -188..7 (part 1 wins the overlap).
    s[1] = {rectPart(276, 215, 0, 215 / 2.0f - 17, band(false, -17, 400)),
            rectPart(276, 195, 0, -195 / 2.0f + 7, band(false, -400, -17))};
    // Egg2: 88..198, -80..88, -214..-80.
    s[2] = {rectPart(276, 110, -2, 110 + 33, band(false, 88, 400)), rectPart(276, 168, 0, 4, band(false, -80, 88)),
            rectPart(276, 134, 0, -134 - 13, band(false, -400, -80))};
    // Egg3: halves meeting at x = 1.
    s[3] = {rectPart(138, 388, -138 / 2.0f + 1, 5, band(true, -400, 1)), rectPart(138, 388, 138 / 2.0f - 1, 5, band(true, 1, 400))};
    // Egg4: stripes -136.5..-67.5, -69..67 and 67..137.
    s[4] = {rectPart(69, 410, -69 - 33, -5, band(true, -400, -67.5f)), rectPart(136, 392, -1, 5, band(true, -67.5f, 67)),
            rectPart(70, 410, 70 + 32, -5, band(true, 67, 400))};

    // Polygon shapes: the placement table, from each image's own size.
    auto& e5 = s[5];
    e5[0].x = 0.5f, e5[0].y = fh(e5[0]) / 2 - 44;
    e5[1].x = 0, e5[1].y = -75;
    auto& e6 = s[6];
    e6[0].x = 0, e6[0].y = fh(e6[0]) / 2 + 45;
    e6[1].x = -0.5f, e6[1].y = -1.25f;
    e6[2].x = -1, e6[2].y = -fh(e6[2]) / 2 - 47.5f;
    auto& e7 = s[7];
    e7[0].x = -fw(e7[0]) / 2 + 35, e7[0].y = 5;
    e7[1].x = fw(e7[1]) / 2 - 35, e7[1].y = 1;
    auto& e8 = s[8];
    e8[0].x = 15 - fw(e8[0]), e8[0].y = 0;
    e8[1].x = 0, e8[1].y = 5;
    e8[2].x = fw(e8[2]) - 18.75f, e8[2].y = -1;
    auto& e9 = s[9];
    e9[0].x = -10, e9[0].y = 43;
    e9[1].x = 10, e9[1].y = -58;
    auto& e10 = s[10];
    e10[0].x = -28, e10[0].y = fh(e10[0]) / 2 - 17;
    e10[1].x = 0, e10[1].y = -5;
    e10[2].x = 28, e10[2].y = -fh(e10[2]) / 2 + 10;
    auto& e11 = s[11];
    e11[0].x = 12, e11[0].y = fh(e11[0]) / 2 - 9;
    e11[1].x = 2, e11[1].y = -15;
    e11[2].x = 14, e11[2].y = -fh(e11[2]) / 2 - 8;
    for (int type = 5; type <= 11; ++type) {
        for (Part& p : s[static_cast<size_t>(type)]) {
            std::vector<Vec> placed;
            for (const Vec& v : p.polygon) placed.push_back({p.x + v.x, p.y + v.y});
            p.region = polygon(std::move(placed));
        }
    }
    return s;
}

std::string partImage(int type, size_t part) {
    char name[64];
    std::snprintf(name, sizeof name, "egg%d/%02d-vejce-%02zu.png", type, type, part + 1);
    return name;
}

// Part k's pixels: inside the outline and nearer to its own region than to
// any other part's, so gaps and overlaps between the regions split halfway.
// A part competes only inside its own image (less a margin for the soft
// edge), so every pixel goes to a part that can draw it.
constexpr float kPenalty = 6;
Shape partShape(const std::vector<Part>& parts, size_t k) {
    std::vector<Shape> regions, images;
    for (const Part& p : parts) {
        regions.push_back(p.region);
        images.push_back(box(p.x, p.y, static_cast<float>(p.width) / 2 - 3.5f, static_cast<float>(p.height) / 2 - 3.5f));
    }
    const Shape egg = bigEgg();
    return [=](float x, float y) {
        float others = 1e30f;
        for (size_t j = 0; j < regions.size(); ++j)
            if (j != k) others = std::min(others, regions[j](x, y) + kPenalty * std::max(images[j](x, y), 0.0f));
        return std::max(egg(x, y) - 1.0f, (regions[k](x, y) - others) * 0.5f);
    };
}

Picture partPicture(const std::vector<Part>& parts, int type, size_t k) {
    const Part& p = parts[k];
    const Frame f{p.x, p.y, p.width, p.height};
    const Shape shape = partShape(parts, k);
    return {partImage(type, k), p.width, p.height, [=](Canvas& c) {
                // The seam line is half this part's; the ink ring of the mask
                // covers the outline side.
                c.setSkipSlope((2 + kPenalty) / 2);
                c.draw(inImage(grown(shape, -1.5f), f), inImage(eggShade(kEggX, kEggY, kEggHalfW, kEggHalfH), f), kInk, 2.25f);
            }};
}

// The paint spot: a round splash with a few drops, white (tinted).
void splash(Canvas& c) {
    const float m = fw(c) / 2;
    std::vector<Shape> blobs{circle(m, m, 0.31f * fw(c))};
    const float radii[] = {0.11f, 0.13f, 0.1f, 0.14f, 0.12f, 0.1f, 0.13f, 0.11f};
    for (int i = 0; i < 8; ++i) {
        const float a = (static_cast<float>(i) * 45.0f + (i % 2 ? 9.0f : -6.0f)) * 3.14159265f / 180.0f;
        const float d = (0.28f + 0.02f * static_cast<float>(i % 3)) * fw(c);
        blobs.push_back(circle(m + d * std::sin(a), m - d * std::cos(a), radii[i] * fw(c)));
    }
    for (int i = 0; i < 3; ++i) {
        const float a = (static_cast<float>(i) * 120.0f + 25.0f) * 3.14159265f / 180.0f;
        blobs.push_back(circle(m + 0.44f * fw(c) * std::sin(a), m - 0.44f * fw(c) * std::cos(a), 0.04f * fw(c)));
    }
    c.fill(unite(std::move(blobs)), kWhite);
}

} // namespace

std::vector<Picture> eggPictures() {
    std::vector<Picture> out;
    const Shape egg = bigEgg();
    const Paint shade = eggShade(kEggX, kEggY, kEggHalfW, kEggHalfH);

    const Frame plain{kEggX, kEggY, 276, 390};
    out.push_back({"egg.png", plain.w, plain.h, [=](Canvas& c) {
                       c.draw(inImage(grown(egg, -kRing - kRingShift), plain), inImage(shade, plain), kInk, 2 * kRing);
                   }});
    const Frame mask{kEggX, kEggY, 304, 424};
    out.push_back({"egg_mask.png", mask.w, mask.h, [=](Canvas& c) {
                       c.fill(inImage(inverted(egg), mask), kSky);
                       c.fill(inImage(outline(grown(egg, -kRingShift), kRing), mask), kInk);
                   }});
    // The sample egg in the bubble: parts at 0.32, the plain egg at 0.33.
    const Shape small = eggOutline(kEggX, kEggY, kEggHalfW * kSmall, kEggHalfH * kSmall);
    const Frame smallMask{kEggX, kEggY, 110, 150};
    out.push_back({"egg-b-mask.png", smallMask.w, smallMask.h, [=](Canvas& c) {
                       c.fill(inImage(inverted(small), smallMask), kWhite);
                       c.fill(inImage(outline(small, 1.6f), smallMask), kInk);
                   }});
    const Frame smallBottom{kEggX, kEggY, 100, 140};
    out.push_back({"egg-b-mask-bottom.png", smallBottom.w, smallBottom.h, [=](Canvas& c) {
                       c.fill(inImage(grown(small, 1.0f), smallBottom), kWhite);
                   }});

    const auto shapes = eggShapes();
    for (int type = 1; type <= 11; ++type) {
        const auto& parts = shapes[static_cast<size_t>(type)];
        for (size_t k = 0; k < parts.size(); ++k) out.push_back(partPicture(parts, type, k));
    }
    out.push_back({"skvrna.png", 200, 200, splash});
    return out;
}

} // namespace assetgen
