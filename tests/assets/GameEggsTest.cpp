// The egg shapes as the game places and hit-tests them: every hit polygon
// fits its part image about the image centre, the parts laid out by the
// placement table cover the outline without holes, and the part the hit
// test answers is the part the child sees there.
#include "Package.h"

#include "engine/PNGCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Rebuilds the eggs from their part images, a table of hit polygons and a table of part positions,
// then compares what is drawn with what a hit test answers. Egg points have y up and the origin at
// the egg's centre, image rows run down from the top, and polygon points are relative to the
// centre of their part. placedParts() joins images with positions and visibleInside() takes sample
// points from the mask; the last two tests walk those points for the types 1 to 11.
struct Pt {
    float x, y;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Alpha at a pixel, 0 outside the picture.
    [[nodiscard]] int alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        // load() admits only four-channel pictures, so alpha is the fourth byte of a pixel: in an
        // image 276 wide, pixel (1, 1) reads byte (276 + 1) * 4 + 3 = 1111.
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
};

// Returns false when the file is not found, does not decode or has no alpha channel; image is then
// left as it was.
bool load(const std::string& name, Image& image) {
    const auto path = assets::packaged(name);
    if (path.empty()) return false;
    const std::string bytes = assets::readFile(path);
    engine::png::Decoded d;
    if (!engine::png::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), d) || d.channels != 4) return false;
    image = {d.width, d.height, std::move(d.pixels)};
    return true;
}

using Polygon = std::vector<Pt>;

// The hit polygons of the shapes 5 to 11, part by part.
const std::vector<std::vector<Polygon>>& hitPolygons() {
    static const std::vector<std::vector<Polygon>> table = [] {
        // Twelve slots let the egg type index the table directly. Slots 0 to 4 stay empty, as
        // those types are hit-tested by rectangle.
        std::vector<std::vector<Polygon>> t(12);
        t[5] = {{{-134, 120}, {-134, -68}, {-102, -111}, {-53, -41}, {3, -120}, {58, -45}, {112, -114}, {134, -77}, {134, 120}},
                {{-103.5f, 40.5f}, {-131.5f, 81.5f}, {-131.5f, -111.5f}, {134.5f, -111.5f}, {135.5f, 75.5f}, {110.5f, 35.5f}, {58.5f, 105.5f},
                 {3.5f, 31.5f}, {-51.5f, 110.5f}}};
        t[6] = {{{-107, 76}, {-107, -19}, {-75, -67}, {-39, -13}, {4, -76}, {41, -14}, {82, -73}, {107, -26}, {109, 76}},
                {{-36.5f, 110}, {-74.5f, 54}, {-108.5f, 107}, {-131.5f, 27}, {-133.5f, -52}, {-93.5f, -109}, {-47.5f, -50}, {3.5f, -112},
                 {50.5f, -53}, {100.5f, -109}, {129.5f, -65}, {136.5f, -19}, {128.5f, 37}, {106.5f, 94}, {81.5f, 47}, {42.5f, 108},
                 {4.5f, 47}, {-36.5f, 109}},
                {{-47, 70}, {-90, 11}, {-132, 65}, {-132, -70}, {132, -70}, {132, 57}, {99, 9}, {51, 66}, {5, 7}}};
        t[7] = {{{-3, 170}, {-51, 111}, {-77, 39}, {-86, -39}, {-70, -107}, {-38, -157}, {6, -187}, {62, -193}, {17, -163}, {81, -122},
                 {23, -86}, {80, -47}, {18, -7}, {82, 34}, {22, 74}, {83, 116}, {26, 152}, {74, 184}, {49, 190}},
                {{-26.5f, 188}, {-74.5f, 156}, {-20.5f, 121}, {-80.5f, 77}, {-21.5f, 39}, {-81.5f, -5}, {-23.5f, -44}, {-77.5f, -82},
                 {-20.5f, -119}, {-82.5f, -160}, {-37.5f, -190}, {6.5f, -177}, {52.5f, -139}, {74.5f, -97}, {84.5f, -42}, {79.5f, 29},
                 {50.5f, 107}, {15.5f, 157}, {-25.5f, 188}}};
        t[8] = {{{-27, 103}, {-50, -5}, {-46, -84}, {2, -157}, {46, -118}, {7, -79}, {45, -40}, {5, -1}, {45, 41}, {5, 82}, {49, 121}, {9, 157}},
                {{-52.5f, 170}, {-73.5f, 143}, {-37.5f, 111}, {-83.5f, 68}, {-37.5f, 31}, {-82.5f, -13}, {-40.5f, -51}, {-80.5f, -90},
                 {-38.5f, -127}, {-81.5f, -167}, {-34.5f, -194}, {28.5f, -197}, {83.5f, -167}, {39.5f, -127}, {80.5f, -90}, {38.5f, -53},
                 {81.5f, -10}, {35.5f, 28}, {78.5f, 70}, {32.5f, 112}, {71.5f, 145}, {39.5f, 172}, {-2.5f, 191}},
                {{-15.5f, 155.5f}, {-51.5f, 120.5f}, {-6.5f, 80.5f}, {-49.5f, 39.5f}, {-2.5f, -1.5f}, {-47.5f, -42.5f}, {-4.5f, -80.5f},
                 {-45.5f, -115.5f}, {-1.5f, -157.5f}, {38.5f, -106.5f}, {51.5f, -11.5f}, {31.5f, 81.5f}, {-14.5f, 155.5f}}};
        t[9] = {{{-126, -153}, {126, 29}, {126.5f, 153}, {-126.5f, 153}}, {{-126, -50}, {-126, -131}, {126, -131}, {126, 131}}};
        t[10] = {{{12.5f, 108.5f}, {-42.5f, 74.5f}, {-90.5f, -9.5f}, {-106.5f, -112.5f}, {105.5f, 49.5f}, {70.5f, 95.5f}},
                 {{78.5f, 149.5f}, {-137.5f, -16.5f}, {-119.5f, -97.5f}, {-77.5f, -151.5f}, {135.5f, 12.5f}, {111.5f, 95.5f}, {80.5f, 145.5f}},
                 {{-106.5f, -71.5f}, {-50.5f, -101.5f}, {19.5f, -92.5f}, {72.5f, -57.5f}, {101.5f, 6.5f}, {109.5f, 98.5f}}};
        t[11] = {{{-47, 96.5f}, {-93, 55.5f}, {-125, -0.5f}, {124, -103.5f}, {106, -24.5f}, {55, 68.5f}, {-2, 102.5f}},
                 {{-110.5f, 110}, {-135.5f, 36}, {-134.5f, -46}, {-107.5f, -112}, {134.5f, 7}, {-109.5f, 110}},
                 {{-121.5f, -25.5f}, {-75.5f, -76.5f}, {6.5f, -89.5f}, {77.5f, -54.5f}, {115.5f, 11.5f}, {120.5f, 91.5f}}};
        return t;
    }();
    return table;
}

// Parts per egg type; the tests start at type 1, so entry 0 is a filler. From type 5 on, a count
// must not exceed the number of polygons listed for the type, because the part number indexes that
// list too.
constexpr int kParts[12] = {1, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 3};

// Where the big egg puts part k (0-based) of a shape, from the image's size.
Pt placement(int type, int k, float w, float h) {
    // Type and part read as digits: type 10, part 2 is case 102. This stays unambiguous while k is
    // below 10. A pair without a case lands at the egg's centre.
    switch (type * 10 + k) {
    case 10: return {0, h / 2 - 17};
    case 11: return {0, -h / 2 + 7};
    case 20: return {-2, h + 33};
    case 21: return {0, 4};
    case 22: return {0, -h - 13};
    case 30: return {-w / 2 + 1, 5};
    case 31: return {w / 2 - 1, 5};
    case 40: return {-w - 33, -5};
    case 41: return {-1, 5};
    case 42: return {w + 32, -5};
    // The upper part is 240 high, so it sits at y = 120 - 44 = 76 and spans -44 to 196. The lower
    // one, 223 high and centred at -75, reaches up to 36.5, so the two overlap where their jagged
    // edges meet.
    case 50: return {0.5f, h / 2 - 44};
    case 51: return {0, -75};
    case 60: return {0, h / 2 + 45};
    case 61: return {-0.5f, -1.25f};
    case 62: return {-1, -h / 2 - 47.5f};
    case 70: return {-w / 2 + 35, 5};
    case 71: return {w / 2 - 35, 1};
    case 80: return {15 - w, 0};
    case 81: return {0, 5};
    case 82: return {w - 18.75f, -1};
    case 90: return {-10, 43};
    case 91: return {10, -58};
    case 100: return {-28, h / 2 - 17};
    case 101: return {0, -5};
    case 102: return {28, -h / 2 + 10};
    case 110: return {12, h / 2 - 9};
    case 111: return {2, -15};
    case 112: return {14, -h / 2 - 8};
    default: return {0, 0};
    }
}

std::string partName(int type, int k) {
    char name[64];
    // File names count parts from one and pad both numbers, while the folder is not padded: type
    // 5, part 0 gives egg5/05-vejce-01.png.
    std::snprintf(name, sizeof name, "egg%d/%02d-vejce-%02d.png", type, type, k + 1);
    return name;
}

// Even-odd crossing test; points on an edge are not needed here.
bool inside(const Polygon& poly, Pt p) {
    bool in = false;
    // j trails i and starts at the last vertex, so the closing edge is tested without repeating
    // the first point in the table.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Pt a = poly[i], b = poly[j];
        // An edge counts when its ends lie on different sides of p's horizontal line, which also
        // keeps the divisor from being zero. For p = (0, 0) and the edge (0, -1) to (2, 1) the
        // crossing is at x = 1, to the right of p, so the state flips.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Distance from p to the nearest edge, the same whether p lies inside or outside. Neighbouring
// vertices must differ, or the squared edge length used as divisor is zero.
float edgeDistance(const Polygon& poly, Pt p) {
    float best = 1e30f;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const float ex = poly[j].x - poly[i].x, ey = poly[j].y - poly[i].y;
        const float wx = p.x - poly[i].x, wy = p.y - poly[i].y;
        // The clamp keeps the nearest point on the edge itself. For the edge (0, 0) to (10, 0) and
        // p = (13, 4), t would be 1.3 and becomes 1, so the distance is hypot(3, 4) = 5.
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
    }
    return best;
}

struct PlacedPart {
    Image image;
    Pt at;
    // Alpha of the part at an egg point (y up).
    [[nodiscard]] int alphaAt(Pt p) const {
        const float left = at.x - static_cast<float>(image.width) / 2, top = at.y + static_cast<float>(image.height) / 2;
        // For a 276 by 390 image at (0, 0), left is -138 and top 195, so the point (0.5, 0.5)
        // reads column 138, row 194. A plain cast would turn -0.5 into column 0 and make a point
        // just outside look covered.
        return image.alpha(static_cast<int>(std::floor(p.x - left)), static_cast<int>(std::floor(top - p.y)));
    }
    // The rectangle test's box, borders included.
    [[nodiscard]] bool boxContains(Pt p) const {
        return std::abs(p.x - at.x) <= static_cast<float>(image.width) / 2 && std::abs(p.y - at.y) <= static_cast<float>(image.height) / 2;
    }
};

std::vector<PlacedPart> placedParts(int type) {
    std::vector<PlacedPart> parts;
    for (int k = 0; k < kParts[type]; ++k) {
        PlacedPart p;
        // An ASSERT cannot be used in a function that returns a value. After a failed load the
        // empty part is still added, so part numbers keep matching the tables, and its alpha is 0
        // everywhere.
        EXPECT_TRUE(load(partName(type, k), p.image)) << partName(type, k);
        // Has to follow the load, since most positions derive from the image size.
        p.at = placement(type, k, static_cast<float>(p.image.width), static_cast<float>(p.image.height));
        parts.push_back(std::move(p));
    }
    return parts;
}

// The visible inside of the egg: where the big mask, centred at (0, 5), is clear.
std::vector<Pt> visibleInside() {
    Image mask;
    EXPECT_TRUE(load("egg_mask.png", mask));
    std::vector<Pt> points;
    // Takes the centres of fully clear pixels and turns the rows y up. In a 304 by 424 mask, pixel
    // (152, 212) becomes (0.5, 4.5).
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.alpha(x, y) == 0)
                points.push_back({static_cast<float>(x) + 0.5f - static_cast<float>(mask.width) / 2,
                                  5 + static_cast<float>(mask.height) / 2 - (static_cast<float>(y) + 0.5f)});
    return points;
}

} // namespace

TEST(GameEggs, HitPolygonsFitTheirPartImagesAboutTheCentre) {
    for (int type = 5; type <= 11; ++type) {
        for (int k = 0; k < kParts[type]; ++k) {
            const Polygon& poly = hitPolygons()[type][static_cast<size_t>(k)];
            float mx = 0, my = 0;
            // The farthest reach from the centre on each axis is half the image size. Type 5's
            // second part reaches 135.5 and 111.5, so its image must be 271 by 223.
            for (const Pt& v : poly) mx = std::max(mx, std::abs(v.x)), my = std::max(my, std::abs(v.y));
            assets::PngSize size;
            ASSERT_TRUE(assets::pngSize(assets::packaged(partName(type, k)), size)) << partName(type, k);
            EXPECT_EQ(size.width, static_cast<int>(std::lround(2 * mx))) << partName(type, k);
            EXPECT_EQ(size.height, static_cast<int>(std::lround(2 * my))) << partName(type, k);
            EXPECT_TRUE(inside(poly, {0, 0})) << partName(type, k);
        }
    }
}

TEST(GameEggs, PlainEggAndMasksHaveTheOutlineSizes) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"egg.png", 276, 390}, Case{"egg_mask.png", 304, 424}}) {
        assets::PngSize size;
        ASSERT_TRUE(assets::pngSize(assets::packaged(c.name), size)) << c.name;
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
    // The masks are clear at the centre and opaque in the corners.
    for (const char* name : {"egg_mask.png", "egg-b-mask.png"}) {
        Image mask;
        ASSERT_TRUE(load(name, mask)) << name;
        EXPECT_EQ(mask.alpha(mask.width / 2, mask.height / 2), 0) << name;
        EXPECT_EQ(mask.alpha(1, 1), 255) << name;
        EXPECT_EQ(mask.alpha(mask.width - 2, mask.height - 2), 255) << name;
    }
    Image egg;
    ASSERT_TRUE(load("egg.png", egg));
    EXPECT_EQ(egg.alpha(egg.width / 2, egg.height / 2), 255);
    EXPECT_EQ(egg.alpha(1, 1), 0);
}

TEST(GameEggs, PartsCoverTheOutlineWithoutHoles) {
    const auto points = visibleInside();
    // visibleInside() merely records a failed load, and without points the loops below would find
    // no holes and pass.
    ASSERT_GT(points.size(), 70000u);
    for (int type = 1; type <= 11; ++type) {
        const auto parts = placedParts(type);
        int holes = 0;
        Pt first{};
        for (const Pt& p : points) {
            float clear = 1;
            // Multiplies what each part lets through, so overlapping soft edges add up: one alpha
            // of 180 leaves 0.29, a hole, but two leave 0.29 * 0.29 = 0.09, which counts as
            // covered.
            for (const auto& part : parts) clear *= 1 - static_cast<float>(part.alphaAt(p)) / 255.0f;
            // holes++ runs only for a hole, so it counts them all while first keeps the earliest
            // for the message.
            if (clear > 0.1f && holes++ == 0) first = p;
        }
        EXPECT_EQ(holes, 0) << "egg type " << type << ", first at " << first.x << ", " << first.y;
    }
}

TEST(GameEggs, TheHitPartIsThePartShownThere) {
    const auto points = visibleInside();
    for (int type = 1; type <= 11; ++type) {
        const auto parts = placedParts(type);
        int wrong = 0, tested = 0;
        for (const Pt& p : points) {
            int hit = -1;
            if (type <= 4) {
                // Rectangle test: the first box that holds the point; skip seams.
                for (int k = 0; k < kParts[type] && hit < 0; ++k)
                    if (parts[static_cast<size_t>(k)].boxContains(p)) hit = k;
                bool nearSeam = false;
                for (const auto& part : parts) {
                    // Distance to the lines through the box's sides, which run on past its
                    // corners. With a part 100 wide at x = 0, a point at x = 48 is 2 away and
                    // skipped whatever its y.
                    const float dx = std::abs(std::abs(p.x - part.at.x) - static_cast<float>(part.image.width) / 2);
                    const float dy = std::abs(std::abs(p.y - part.at.y) - static_cast<float>(part.image.height) / 2);
                    nearSeam = nearSeam || dx < 3 || dy < 3;
                }
                if (nearSeam) continue;
            } else {
                bool nearSeam = false;
                for (int k = 0; k < kParts[type]; ++k) {
                    const Polygon& poly = hitPolygons()[type][static_cast<size_t>(k)];
                    const Pt local{p.x - parts[static_cast<size_t>(k)].at.x, p.y - parts[static_cast<size_t>(k)].at.y};
                    nearSeam = nearSeam || edgeDistance(poly, local) < 3;
                    // Where polygons overlap, the lowest part number wins. The loop still visits
                    // the later parts, because closeness to their edges also rules a point out.
                    if (hit < 0 && inside(poly, local)) hit = k;
                }
                // A point outside all polygons is skipped here, whereas for the rectangle types it
                // fails the assertion below.
                if (nearSeam || hit < 0) continue;
            }
            ASSERT_GE(hit, 0) << "type " << type << " at " << p.x << "," << p.y;
            ++tested;
            if (parts[static_cast<size_t>(hit)].alphaAt(p) < 128) ++wrong;
        }
        // Guards against a pass in which the seam rules skipped most of the points.
        EXPECT_GT(tested, 60000) << "egg type " << type;
        EXPECT_EQ(wrong, 0) << "egg type " << type;
    }
}
