/*
 * Mixes and names the game's colours and tests points against polygons. A mix is looked up by
 * current colour and then by paint, and a colour's name is also the stem of the sound file played
 * for it. The polygon test looks first for a point on an edge, then drops points beyond the
 * bounding box, and last counts how often a random ray crosses the outline; intersect does the
 * geometry of the first and last steps.
 */
#include "game/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "audio/SoundsController.h"
#include "engine/Boxed.h"

using engine::Color3B;
using engine::Vec2;

namespace {

ColorNameTable startNames() {
    using namespace GameColors;
    return {{red, "red"},       {blue, "blue"},     {yellow, "yellow"},       {orange, "orange"},
            {purple, "purple"}, {green, "green"},   {darkOrange, "dark-orange"}, {gold, "gold"},
            {pink, "pink"},     {indigo, "indigo"}, {turquoise, "turquoise"}, {lightGreen, "light-green"},
            {brown, "brown"}};
}

ColorMixTable startTransitions() {
    using namespace GameColors;
    // Each row: current colour, then the results of red, blue and yellow;
    // brown marks a pair the table does not hold.
    struct Row {
        Color3B current, withRed, withBlue, withYellow;
    };
    // Mixing can lead back: orange with red gives darkOrange, and darkOrange with yellow gives
    // orange again. Brown has no row, so it stays brown whatever is added.
    const Row rows[] = {
        {white, red, blue, yellow},           {red, red, purple, orange},
        {blue, purple, blue, green},          {yellow, orange, green, yellow},
        {orange, darkOrange, brown, gold},    {purple, pink, indigo, brown},
        {green, brown, turquoise, lightGreen}, {darkOrange, red, brown, orange},
        {gold, orange, brown, yellow},        {pink, red, purple, brown},
        {indigo, purple, blue, brown},        {turquoise, brown, blue, green},
        {lightGreen, brown, green, yellow},
    };
    ColorMixTable table;
    for (const Row& row : rows) {
        auto& inner = table[row.current];
        // A brown result can be left out because getMixedColor answers brown for a missing pair
        // anyway.
        if (row.withRed != brown) inner[red] = row.withRed;
        if (row.withBlue != brown) inner[blue] = row.withBlue;
        if (row.withYellow != brown) inner[yellow] = row.withYellow;
    }
    return table;
}

float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Types 1 to 11 sort as 1, 3, 2, 5, 7, 6, 4, 8, 9, 10, 11. Null, an object that is not a boxed
// integer and a type outside that range rank 0, so they come first and tie with one another.
int rankOf(const engine::Ref* boxed) {
    static constexpr int ranks[] = {0, 1, 3, 2, 7, 4, 6, 5, 8, 9, 10, 11};
    const auto* value = dynamic_cast<const engine::BoxedInteger*>(boxed);
    if (!value) return 0;
    const int type = value->getValue();
    return type >= 1 && type <= 11 ? ranks[type] : 0;
}

} // namespace

// Each of these can be mixed from white in at most three paints; pink, for instance, is red, blue,
// red. Reordering the list changes which colour an index yields.
const std::vector<Color3B> GamePalette = {
    GameColors::blue,       GameColors::red,       GameColors::yellow, GameColors::orange,
    GameColors::green,      GameColors::purple,    GameColors::lightGreen, GameColors::turquoise,
    GameColors::pink,       GameColors::gold,      GameColors::indigo, GameColors::darkOrange,
};
ColorNameTable ColorNames = startNames();
ColorMixTable s_ColorTransitions = startTransitions();

void Util::buildColorTables() {
    ColorNames = startNames();
    s_ColorTransitions = startTransitions();
}

Color3B Util::getMixedColor(const Color3B& current, const Color3B& paint) {
    try {
        // Either at() may throw, for the current colour or for the paint, and neither adds an
        // entry as operator[] would.
        return s_ColorTransitions.at(current).at(paint);
    } catch (const std::out_of_range&) {
        return GameColors::brown;
    }
}

std::string Util::getNameForColor(const Color3B& color) {
    return ColorNames[color];
}

std::string Util::getFilenameForColor(const std::string& name) {
    return "sounds/colors/" + name + ".mp3";
}

std::string Util::getFilenameForColor(const Color3B& color) {
    return getFilenameForColor(getNameForColor(color));
}

void Util::playSoundForColor(const std::string& name) {
    (void)zl::SoundsController::shared()->playEffect(getFilenameForColor(name).c_str(), {}, 128, false);
}

void Util::playSoundForColor(const Color3B& color) {
    const std::string name = getNameForColor(color);
    // White, for one, starts without a name; untested, it would ask for sounds/colors/.mp3.
    if (!name.empty()) playSoundForColor(name);
}

int intersect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, double eps, Vec2* out) {
    const Vec2 d1 = p2 - p1;
    const Vec2 d2 = p4 - p3;
    const float den = cross(d2, d1);
    if (den == 0.f) return 0;
    // t is the position along the edge, 0 at p3 and 1 at p4. For the probe (5,5) to (5,-5) and the
    // edge (0,0) to (10,0), den is -100 and t is -50 / -100 = 0.5, so the foot is (5,0).
    const double t = (static_cast<double>(cross(p1, d1)) - static_cast<double>(cross(p3, d1))) / den;
    if (out) {
        *out = Vec2{static_cast<float>(p3.x + t * d2.x), static_cast<float>(p3.y + t * d2.y)};
    }
    if (t < -eps || t > 1.0 + eps) return -1;
    // Decided before the probe's own extent is checked, so an edge end on the probe's line gives 0
    // even when it lies behind p1 or beyond p2.
    if (t < eps || t > 1.0 - eps) return 0;
    const double s = (static_cast<double>(cross(p1, d2)) - static_cast<double>(cross(p3, d2))) / den;
    if (s < 0.0 || s > 1.0) return -1;
    return 1;
}

int Util::isPointInsidePolygon(const Vec2& point, const Vec2& origin, const Vec2* vertices, int count) {
    constexpr double eps = 1e-10;
    if (!vertices || count <= 0) return -1;
    const Vec2 q = point - origin;
    const auto vertex = [&](int i) -> const Vec2& { return vertices[i % count]; };

    for (int i = 0; i < count; ++i) {
        const Vec2 e = vertex(i + 1) - vertex(i);
        Vec2 foot{0.f, 0.f};
        // The probe is the edge turned by a right angle and started at the point, so the foot is
        // the point's perpendicular projection onto the edge's line.
        const int hit = intersect(q, q + Vec2{e.y, -e.x}, vertex(i), vertex(i + 1), eps, &foot);
        double distance = std::numeric_limits<double>::infinity();
        // An answer of 0 is measured too, because a point on a vertex has its foot at an edge end.
        if (hit != -1) {
            const float dx = foot.x - q.x;
            const float dy = foot.y - q.y;
            distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        }
        if (distance < eps) return 0;
    }

    float minX = vertices[0].x, maxX = vertices[0].x, minY = vertices[0].y, maxY = vertices[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    if (q.x < minX || q.x > maxX || q.y < minY || q.y > maxY) return -1;

    // The ray must end outside the box. For a box of 100 by 50 the reach is 300, and the random
    // factors from 1 up to 2 put the far end 300 to 600 away on both axes.
    const double reach = 2.0 * (static_cast<double>(maxX) - minX) + 2.0 * (static_cast<double>(maxY) - minY);
    constexpr double unit = 1.0 / 2147483648.0;  // 2^-31
    // A ray through a vertex (or along an edge) cannot be counted; draw another.
    for (;;) {
        const double a = static_cast<double>(lrand48());
        const double b = static_cast<double>(lrand48());
        const Vec2 far{static_cast<float>(q.x + (1.0 + a * unit) * reach),
                       static_cast<float>(q.y + (1.0 + b * unit) * reach)};
        int crossings = 0;
        bool degenerate = false;
        for (int j = 0; j < count && !degenerate; ++j) {
            const int c = intersect(q, far, vertex(j), vertex(j + 1), eps);
            if (c == 0) degenerate = true;
            if (c == 1) ++crossings;
        }
        // A ray from inside crosses a closed outline an odd number of times, one from outside an
        // even number.
        if (!degenerate) return crossings % 2 == 1 ? 1 : -1;
    }
}

bool Util::mordereggs(const engine::Ref* a, const engine::Ref* b) {
    return rankOf(a) < rankOf(b);
}
