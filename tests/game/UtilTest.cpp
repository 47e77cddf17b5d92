/*
 * Checks the colour-mixing table, the colour names and their sounds, the point-in-polygon test
 * with its line intersection, and the order of egg types. The three fixture names are aliases of
 * one stage fixture and only group the tests. The name table is a global map that grows when an
 * unknown colour is looked up, so the expected counts of 13 and 14 hold only if the table starts
 * with its 13 entries. The polygon test draws from the lrand48 stream, which is why several tests
 * set the seed themselves.
 */
#include "game/Util.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Boxed.h"
#include "engine/Vector.h"
#include "support/GameStage.h"

namespace {

using engine::Color3B;
using engine::Vec2;
namespace C = GameColors;

using ColourModel = support::GameStageTest;
using PointInPolygon = support::GameStageTest;
using EggOrder = support::GameStageTest;

// A row reads current colour plus paint gives result. Brown is the answer for each pair without an
// entry: a gap in an inner table, a current colour that is no outer key, or a paint that is not
// known.
TEST_F(ColourModel, MixingFollowsTheTableAndUnknownPairsGiveBrown) {
    const struct {
        Color3B current, paint, result;
    } cases[] = {
        {C::white, C::red, C::red},
        {C::red, C::blue, C::purple},
        {C::blue, C::yellow, C::green},
        {C::purple, C::red, C::pink},
        {C::turquoise, C::yellow, C::green},
        {C::orange, C::blue, C::brown},       // a dash in the table
        {C::brown, C::yellow, C::brown},      // not an outer key
        {C::white, C::white, C::brown},       // not a paint
        {C::pink, C::yellow, C::brown},
        {Color3B{65, 255, 0}, C::red, C::brown},  // outside the named colours
    };
    // The components are cast to int for the message, since a stream would print a byte as a
    // character.
    for (const auto& c : cases) {
        const Color3B got = Util::getMixedColor(c.current, c.paint);
        EXPECT_EQ(got, c.result) << int(c.current.r) << "," << int(c.current.g) << "," << int(c.current.b) << " + "
                                 << int(c.paint.r) << "," << int(c.paint.g) << "," << int(c.paint.b);
    }
}

TEST_F(ColourModel, YellowThenRedsWalkToRedAndWhiteIsNeverAResult) {
    Color3B part = C::white;
    std::vector<Color3B> seen;
    // Each result becomes the next current colour: white + yellow = yellow, + red = orange, + red
    // = dark orange, + red = red.
    for (const Color3B paint : {C::yellow, C::red, C::red, C::red}) {
        part = Util::getMixedColor(part, paint);
        seen.push_back(part);
    }
    EXPECT_EQ(seen, (std::vector<Color3B>{C::yellow, C::orange, C::darkOrange, C::red}));

    ASSERT_EQ(s_ColorTransitions.size(), 13u);
    // With no outer key of its own, brown stays brown whatever paint is added.
    EXPECT_EQ(s_ColorTransitions.count(C::brown), 0u);
    // Goes through the whole table: no paint can turn a part back to white.
    for (const auto& [current, inner] : s_ColorTransitions)
        for (const auto& [paint, result] : inner) EXPECT_NE(result, C::white);
}

TEST_F(ColourModel, TablesHoldThePaletteAndTheNamesInTheirOrder) {
    EXPECT_EQ(GamePalette, (std::vector<Color3B>{C::blue, C::red, C::yellow, C::orange, C::green, C::purple,
                                                 C::lightGreen, C::turquoise, C::pink, C::gold, C::indigo,
                                                 C::darkOrange}));
    ASSERT_EQ(ColorNames.size(), 13u);
    EXPECT_EQ(ColorNames.count(C::white), 0u);
    EXPECT_EQ(ColorNames.at(C::darkOrange), "dark-orange");
    EXPECT_EQ(ColorNames.at(C::lightGreen), "light-green");
    // r + 1000 g + 1000000 b: red (255) sorts before yellow (255255) before blue.
    auto it = ColorNames.begin();
    EXPECT_EQ(it->second, "red");
    // Blue can be last only because white, which sorts after it (checked below), has no entry.
    EXPECT_EQ(std::prev(ColorNames.end())->second, "blue");
    EXPECT_TRUE(Color3BComparator{}(C::red, C::yellow));
    EXPECT_TRUE(Color3BComparator{}(C::blue, C::white));
    EXPECT_FALSE(Color3BComparator{}(C::white, C::blue));
}

TEST_F(ColourModel, AnUnknownColourGainsAnEmptyNameAndItsFileStillHasOne) {
    // The first lookup adds the colour with an empty name, which takes the table from 13 to 14
    // entries; the second finds that entry and adds nothing.
    EXPECT_EQ(Util::getNameForColor(Color3B{65, 255, 0}), "");
    EXPECT_EQ(ColorNames.size(), 14u);
    EXPECT_EQ(Util::getNameForColor(Color3B{65, 255, 0}), "");
    EXPECT_EQ(ColorNames.size(), 14u);
    EXPECT_EQ(Util::getFilenameForColor(C::red), "sounds/colors/red.mp3");
    // White has no name either, so its path is the folder and the extension with nothing between
    // them.
    EXPECT_EQ(Util::getFilenameForColor(C::white), "sounds/colors/.mp3");
    EXPECT_EQ(Util::getFilenameForColor(std::string{}), "sounds/colors/.mp3");
}

TEST_F(ColourModel, ColourSoundsPlayOnlyForNamedColours) {
    // These two colours have no name, so nothing is played. The overload that takes a string makes
    // no such check: an empty string below still plays the nameless path.
    Util::playSoundForColor(C::white);
    Util::playSoundForColor(Color3B{1, 2, 3});
    EXPECT_TRUE(sound.effects.empty());
    Util::playSoundForColor(C::lightGreen);
    Util::playSoundForColor(std::string{});
    EXPECT_EQ(sound.effects, (std::vector<std::string>{"sounds/colors/light-green.mp3", "sounds/colors/.mp3"}));
}

// The corners are offsets from the origin passed to the call, and the first corner is not repeated
// at the end: the function closes the outline itself.
const Vec2 kSquare[] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};

TEST_F(PointInPolygon, PointsOnAnyEdgeIncludingTheClosingOneAnswerZero) {
    // Moves the square to x 90 to 110 and y 190 to 210, so a call that ignored the origin would
    // fail these rows.
    const Vec2 origin{100, 200};
    const struct {
        Vec2 point;
        int expected;
    } cases[] = {
        {{100, 190}, 0},   // bottom edge
        {{110, 205}, 0},   // right edge
        {{93, 210}, 0},    // top edge
        {{90, 196}, 0},    // the closing edge (last vertex back to the first)
        {{100, 200}, 1},   // centre
        {{109, 209}, 1},
        {{111, 200}, -1},  // just right of the box
        {{100, 189}, -1},
    };
    // 1 means inside, 0 on an edge and -1 outside.
    for (const auto& c : cases)
        EXPECT_EQ(Util::isPointInsidePolygon(c.point, origin, kSquare, 4), c.expected) << c.point.x << "," << c.point.y;

    // A triangle whose only edge near the point is the closing one.
    const Vec2 triangle[] = {{0, 0}, {100, 0}, {0, 100}};
    EXPECT_EQ(Util::isPointInsidePolygon(Vec2{0, 40}, Vec2{0, 0}, triangle, 3), 0);
    // (50, 50) lies on the slanted edge, where x + y = 100.
    EXPECT_EQ(Util::isPointInsidePolygon(Vec2{50, 50}, Vec2{0, 0}, triangle, 3), 0);
    EXPECT_EQ(Util::isPointInsidePolygon(Vec2{10, 10}, Vec2{0, 0}, triangle, 3), 1);
    // (60, 60) is outside the triangle but within its bounding box of 0 to 100, so the box alone
    // cannot settle it.
    EXPECT_EQ(Util::isPointInsidePolygon(Vec2{60, 60}, Vec2{0, 0}, triangle, 3), -1);
}

TEST_F(PointInPolygon, OutsideTheBoxNoRandomNumberIsDrawn) {
    // The same seed gives the same first number. If it still comes out first after the two calls
    // below, they took nothing from the stream.
    srand48(12345);
    const long first = lrand48();
    srand48(12345);
    EXPECT_EQ(Util::isPointInsidePolygon(Vec2{30, 0}, Vec2{0, 0}, kSquare, 4), -1);
    EXPECT_EQ(Util::isPointInsidePolygon(Vec2{0, -10.5f}, Vec2{0, 0}, kSquare, 4), -1);
    EXPECT_EQ(lrand48(), first);
    // Inside the box the ray is drawn: the stream moves on.
    srand48(12345);
    EXPECT_EQ(Util::isPointInsidePolygon(Vec2{0, 0}, Vec2{0, 0}, kSquare, 4), 1);
    EXPECT_NE(lrand48(), first);
}

TEST_F(PointInPolygon, TheCentreIsInsideWhateverRayIsDrawn) {
    // An L shape: concave, so a ray may cross it more than once.
    const Vec2 shape[] = {{-50, -50}, {50, -50}, {50, 0}, {0, 0}, {0, 50}, {-50, 50}};
    // The answer must not depend on the ray's random direction, so several seeds are tried. (25,
    // 25) lies in the notch of the L: inside its bounding box yet outside the shape, so it has to
    // be settled by the ray.
    for (long seed : {1L, 2L, 7L, 42L, 1000L, 123456789L}) {
        srand48(seed);
        EXPECT_EQ(Util::isPointInsidePolygon(Vec2{-25, -25}, Vec2{}, shape, 6), 1) << seed;
        EXPECT_EQ(Util::isPointInsidePolygon(Vec2{25, 25}, Vec2{}, shape, 6), -1) << seed;
        EXPECT_EQ(Util::isPointInsidePolygon(Vec2{0, 0}, Vec2{}, kSquare, 4), 1) << seed;
    }
}

TEST_F(PointInPolygon, IntersectReportsTheFootEvenWhenItMisses) {
    // A value that no intersection here produces, so an output left untouched can be told from a
    // written one.
    Vec2 out{7, 7};
    // Probe crosses the edge (0,0)-(10,0) at x = 5.
    EXPECT_EQ(intersect(Vec2{5, -5}, Vec2{5, 5}, Vec2{0, 0}, Vec2{10, 0}, 1e-10, &out), 1);
    EXPECT_EQ(out, (Vec2{5, 0}));
    // The line meets the edge's line beyond its end: -1, foot still written.
    EXPECT_EQ(intersect(Vec2{20, -5}, Vec2{20, 5}, Vec2{0, 0}, Vec2{10, 0}, 1e-10, &out), -1);
    // The vertical line x = 20 meets the edge's line y = 0 at (20, 0), which is 10 beyond the end
    // of the edge.
    EXPECT_EQ(out, (Vec2{20, 0}));
    // At an end of the edge: 0.
    EXPECT_EQ(intersect(Vec2{10, -5}, Vec2{10, 5}, Vec2{0, 0}, Vec2{10, 0}, 1e-10, &out), 0);
    // Parallel: 0 and the output untouched.
    out = Vec2{7, 7};
    EXPECT_EQ(intersect(Vec2{0, 1}, Vec2{10, 1}, Vec2{0, 0}, Vec2{10, 0}, 1e-10, &out), 0);
    EXPECT_EQ(out, (Vec2{7, 7}));
    // The probe stops short of the edge.
    EXPECT_EQ(intersect(Vec2{5, -5}, Vec2{5, -1}, Vec2{0, 0}, Vec2{10, 0}, 1e-10), -1);
}

TEST_F(EggOrder, EggTypesSortPlainFirstThenByRank) {
    engine::Vector<engine::BoxedInteger*> types;
    // Pushed in mixed order, so that the expected result can come only from the sort.
    for (int t : {4, 0, 2, 3, 1}) types.pushBack(engine::BoxedInteger::create(t));
    types.sort([](const engine::BoxedInteger* a, const engine::BoxedInteger* b) { return Util::mordereggs(a, b); });
    std::vector<int> order;
    for (auto* t : types) order.push_back(t->getValue());
    // Type 3 comes before type 2: the order follows a rank, not the number.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 2, 4}));

    // Out-of-range types rank with the plain egg; a missing box too.
    EXPECT_FALSE(Util::mordereggs(engine::BoxedInteger::create(-3), engine::BoxedInteger::create(0)));
    // Equal ranks must answer false, as a sort needs a strict order.
    EXPECT_FALSE(Util::mordereggs(engine::BoxedInteger::create(12), engine::BoxedInteger::create(0)));
    EXPECT_TRUE(Util::mordereggs(nullptr, engine::BoxedInteger::create(1)));
    // 7 goes before 6, so comparing the bare numbers would fail here.
    EXPECT_TRUE(Util::mordereggs(engine::BoxedInteger::create(7), engine::BoxedInteger::create(6)));
}

} // namespace
