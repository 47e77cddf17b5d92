/*
 * Drives paint pots with simulated fingers and checks when colour lands on an egg part, when it
 * does not, and what stays selected afterwards. The tests place an egg and pots, press, move, rest
 * or release, then read the part colours. Paint::id and Paint::clickPosition are static, so the
 * pots share them: the first is the selected pot's number, or -1 for none, the second the point
 * where paint was applied. Rests, glides and the counted check need run or frames to move time on.
 */
#include "game/Paint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "ToolStage.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/Duster.h"
#include "support/GLContext.h"
#include "game/Util.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using gametest::CheckedPaint;
using gametest::kBlueAt;
using gametest::kEggAt;
using gametest::kRedAt;
using gametest::OnScreen;
using gametest::Rub;
using gametest::ToolStage;
namespace C = GameColors;

// ---------------------------------------------------------------- pots

struct ThresholdCase {
    int type;
    int part;
    int threshold;
    // GoogleTest prints a parameter through this operator, so a failing case reads like "Egg4 part
    // 2 over 450".
    friend std::ostream& operator<<(std::ostream& out, const ThresholdCase& c) {
        return out << "Egg" << c.type << " part " << c.part << " over " << c.threshold;
    }
};

class Thresholds : public ToolStage, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(Thresholds, ARubLongerThanTheEggTypesThresholdAppliesDuringTheMove) {
    const ThresholdCase c = GetParam();
    placeEgg(c.type);
    ASSERT_EQ(egg->getEggCase(), c.type);
    CheckedPaint* red = placePot(C::red, kRedAt);
    const Rub r = rubOn(c.part);
    pressOn(kRedAt);
    ASSERT_TRUE(red->isHeld());
    // A leg is 25 points, so 450 gives 18 legs and 550 gives 22. Both are even, which leaves the
    // finger at r.a and makes the move to r.b a full extra leg. A new threshold should be an even
    // multiple of 25 too.
    rub(r, c.threshold / 25);  // exactly the threshold: not yet
    EXPECT_TRUE(red->isHeld());
    EXPECT_EQ(partColour(c.part), C::white);
    move(r.b.x, r.b.y);  // one leg more
    EXPECT_FALSE(red->isHeld());
    EXPECT_EQ(partColour(c.part), C::red);
    EXPECT_EQ(Paint::clickPosition, r.b);  // applied where the finger is
    EXPECT_EQ(Paint::id, -1);
    release(r.b.x, r.b.y);
    frames(2);
    // The paint went on during the move, so the later release must not add a second check.
    EXPECT_EQ(red->checks, 1);
}

INSTANTIATE_TEST_SUITE_P(EggCases, Thresholds,
                         ::testing::Values(ThresholdCase{4, 2, 450}, ThresholdCase{5, 2, 550},
                                           ThresholdCase{6, 2, 550}, ThresholdCase{6, 1, 450},
                                           ThresholdCase{6, 3, 450}),
                         [](const auto& info) {
                             // Suite names must be unique and may hold only letters, digits and
                             // underscores. Egg 6 occurs three times, so the part number has to be
                             // in the name.
                             return "Egg" + std::to_string(info.param.type) + "Part" +
                                    std::to_string(info.param.part);
                         });

using Pots = ToolStage;

TEST_F(Pots, RestingOnAPartAppliesAShortPathAndMarksALongOneFirst) {
    placeEgg(4);
    CheckedPaint* red = placePot(C::red, kRedAt);
    const Rub r = rubOn(2);

    // A short path: a one-second rest with a few small moves.
    pressOn(kRedAt);
    move(r.a.x, r.a.y);
    // The rest is judged when a move arrives, not by a timer alone: after 0.5 s the small move
    // leaves the pot held, after 1 s in all the next one applies the paint.
    run(0.5f);
    move(r.a.x, r.a.y + 1.f);
    EXPECT_TRUE(red->isHeld());
    run(0.5f);
    move(r.a.x, r.a.y + 2.f);
    EXPECT_FALSE(red->isHeld());
    EXPECT_EQ(partColour(2), C::red);
    release(r.a.x, r.a.y + 2.f);
    run(3.5f);

    // A long path (300 points), then a rest: the first trigger only marks.
    Paint* blue = placePot(C::blue, kBlueAt);
    pressOn(kBlueAt);
    rub(r, 12);
    run(1.f);
    move(r.a.x, r.a.y);
    EXPECT_TRUE(blue->isHeld());
    EXPECT_TRUE(blue->isLongPathMarked());
    EXPECT_EQ(partColour(2), C::red);
    move(r.a.x, r.a.y + 1.f);
    // The mark does not paint by itself. A second full rest is needed, and the move after it
    // applies blue over the red from the first half, which mixes to purple.
    run(1.f);
    move(r.a.x, r.a.y + 2.f);
    EXPECT_FALSE(blue->isHeld());
    EXPECT_FALSE(blue->isLongPathMarked());
    EXPECT_EQ(partColour(2), C::purple);
}

TEST_F(Pots, APotTappedAndLiftedOnItselfPaintsTheNextTapOnTheEgg) {
    placeEgg(4);
    CheckedPaint* red = placePot(C::red, kRedAt);
    placePot(C::blue, kBlueAt);
    tap(kRedAt.x, kRedAt.y - 60.f);  // the pot reaches 70 points below its blob
    EXPECT_EQ(Paint::id, 1);
    EXPECT_FLOAT_EQ(red->getPotSprite()->getScaleX(), 1.2f);
    EXPECT_TRUE(played(Paint::kDipSound));

    const Vec2 at = rubOn(3).a;
    // Pressing on the egg ends the enlarged look at once, but the selection must last until the
    // release, which is what paints and then clears the id.
    pressOn(at);
    EXPECT_FLOAT_EQ(red->getPotSprite()->getScaleX(), 1.f);
    EXPECT_EQ(Paint::id, 1);
    release(at.x, at.y);
    EXPECT_EQ(partColour(3), C::red);
    EXPECT_EQ(partColour(1), C::white);
    EXPECT_EQ(partColour(2), C::white);
    EXPECT_EQ(Paint::clickPosition, at);
    EXPECT_EQ(Paint::id, -1);
}

TEST_F(Pots, OnlyTheRightHandStripDeselects) {
    placeEgg(4);
    CheckedPaint* red = placePot(C::red, kRedAt);
    tap(kRedAt.x, kRedAt.y);
    ASSERT_EQ(Paint::id, 1);
    // A press elsewhere only shrinks the pot back. The touch is cancelled rather than released so
    // that no release handling runs before the next press.
    pressOn({100.f, 700.f});
    EXPECT_EQ(Paint::id, 1);
    EXPECT_FLOAT_EQ(red->getPotSprite()->getScaleX(), 1.f);
    cancel(100.f, 700.f);
    // 1366 - 279 puts x at 1087, inside the strip, and here the press alone drops the selection,
    // before any release.
    pressOn({1366.f - 279.f, 121.f});
    EXPECT_EQ(Paint::id, -1);
    release(1366.f - 279.f, 121.f);
}

TEST_F(Pots, ASecondFingerNeitherStartsNorMovesNorReleasesAStroke) {
    placeEgg(4);
    CheckedPaint* red = placePot(C::red, kRedAt);
    CheckedPaint* blue = placePot(C::blue, kBlueAt);
    const Rub r = rubOn(2);
    pressOn(kRedAt);
    pressOn(kBlueAt, 1);
    EXPECT_FALSE(blue->isHeld());
    EXPECT_EQ(Paint::id, 1);
    // Thirty legs are 750 points, well over the 450 that egg 4's part 2 needs, so the part would
    // turn red if the second finger's moves counted.
    rub(r, 30, 1);
    release(r.b.x, r.b.y, 1);
    EXPECT_EQ(partColour(2), C::white);
    EXPECT_TRUE(red->isHeld());
    move(r.a.x, r.a.y);
    release(r.a.x, r.a.y);
    EXPECT_EQ(partColour(2), C::red);
}

TEST_F(Pots, AReleaseOnTheEggsBoxOffEveryPartChangesNothingButStillChecks) {
    placeEgg(4);
    CheckedPaint* red = placePot(C::red, kRedAt);
    const engine::Size box = egg->getBoundingBox().size;
    std::optional<Vec2> off;
    // Scans the egg's box in 3-point steps for a point that belongs to no part. kEggAt is the
    // box's centre, hence the half sizes; testing off in both conditions ends both loops at the
    // first hit.
    for (float x = 1.f; x < box.width && !off; x += 3.f)
        for (float y = 1.f; y < box.height && !off; y += 3.f) {
            const Vec2 p{kEggAt.x - box.width / 2 + x, kEggAt.y - box.height / 2 + y};
            if (egg->findPart(p) <= 0) off = p;
        }
    ASSERT_TRUE(off.has_value());
    const Vec2 corner = *off;
    // The box, not the painted shape, decides whether a release counts as on the egg. That is why
    // this one clears the selection and still checks.
    ASSERT_TRUE(red->isInEgg(corner));
    pressOn(kRedAt);
    move(corner.x, corner.y);
    release(corner.x, corner.y);
    for (int part = 1; part <= 3; ++part) EXPECT_EQ(partColour(part), C::white);
    EXPECT_EQ(red->checks, 0);  // the check runs on the next tick
    frames(1);
    EXPECT_EQ(red->checks, 1);
    EXPECT_EQ(Paint::id, -1);
}

TEST_F(Pots, AReleaseAwayGlidesTheBlobHomeUnlessTheNextDragTakesIt) {
    placeEgg(4);
    CheckedPaint* red = placePot(C::red, kRedAt);
    engine::Sprite* blob = red->getFingerSpot();
    pressOn(kRedAt);
    move(600.f, 700.f);
    EXPECT_TRUE(blob->isVisible());
    release(600.f, 700.f);
    EXPECT_EQ(Paint::id, 1);  // lifted away, the pot stays selected
    run(0.2f);
    EXPECT_TRUE(blob->isVisible());

    // Within the glide's 0.5 s the finger takes the pot again.
    pressOn(kRedAt);
    move(100.f, 650.f);
    // 0.2 s and 0.5 s together outlast the first glide. Had the new press not stopped it, the blob
    // would be hidden at home by now instead of under the finger.
    run(0.5f);
    EXPECT_TRUE(blob->isVisible());
    EXPECT_EQ(blob->getPosition(), red->convertToNodeSpace({100.f, 650.f}));

    // Released away again, the blob glides home and hides.
    release(100.f, 650.f);
    run(0.6f);
    EXPECT_FALSE(blob->isVisible());
    // The position is in the pot's own space, so home is the origin wherever the pot stands.
    EXPECT_EQ(blob->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(red->checks, 0);
}

TEST_F(Pots, ADisabledPotIgnoresTouchesAndANewScenesPotsStartUnselected) {
    placeEgg(4);
    CheckedPaint* red = placePot(C::red, kRedAt);
    red->setEnabled(false);
    tap(kRedAt.x, kRedAt.y);
    EXPECT_EQ(Paint::id, -1);
    red->setEnabled(true);
    tap(kRedAt.x, kRedAt.y);
    ASSERT_EQ(Paint::id, 1);
    Paint* next = Paint::create(C::yellow);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getPotId(), 0);
    // Creating a pot resets the shared id, so a selection cannot carry over to a new set of pots.
    EXPECT_EQ(Paint::id, -1);
}

TEST_F(Pots, KeyDrivenPressAndReleasePaintAtTheGivenPoint) {
    placeEgg(4);
    CheckedPaint* red = placePot(C::red, kRedAt);
    EXPECT_TRUE(red->simulateTouchBegan());
    EXPECT_TRUE(red->isHeld());
    EXPECT_EQ(Paint::id, 1);
    const Vec2 at = rubOn(1).a;
    red->simulateTouchEnded(at);
    EXPECT_EQ(partColour(1), C::red);
    EXPECT_TRUE(red->isHeld());  // a pot pressed by key stays held
    frames(1);
    EXPECT_EQ(red->checks, 1);
    red->setEnabled(false);
    EXPECT_FALSE(red->simulateTouchBegan());
}

TEST_F(OnScreen, ADraggedPotPaintsThePartAndTheClothWipesItBack) {
    placeEgg(4);
    placePot(C::red, kRedAt);
    Duster* cloth = placeTool(Duster::create(), gametest::kClothAt);
    const Rub r = rubOn(2);
    const Vec2 middle{r.a.x, r.a.y + 12.f};
    const support::RGBA before = drawnAt(middle);
    // White and red both have a high red channel; only green and blue tell them apart, so green is
    // tested here.
    ASSERT_GT(before[1], 200);  // a white part

    pressOn(kRedAt);
    // Twenty legs are 500 points, past the 450 threshold, so the paint is applied during the rub
    // and not by the release.
    rub(r, 20);
    release(middle.x, middle.y);
    run(3.5f);
    const support::RGBA painted = drawnAt(middle);
    EXPECT_GT(painted[0], 200);
    EXPECT_LT(painted[1], 40);
    EXPECT_LT(painted[2], 40);

    pressOn(gametest::kClothAt);
    move(middle.x, middle.y);
    release(middle.x, middle.y);
    run(3.5f);
    EXPECT_FALSE(cloth->isHeld());
    EXPECT_EQ(drawnAt(middle), before);
}

TEST(PaintDistance, SumsStraightStepsAndTruncates) {
    EXPECT_EQ(Paint::getDistance({}), 0);
    EXPECT_EQ(Paint::getDistance({{5, 5}}), 0);
    // The repeated point adds a step of length zero: 5 + 0 + 5 = 10. With fewer than two points
    // there is no step, so the sum is 0.
    EXPECT_EQ(Paint::getDistance({{0, 0}, {3, 4}, {3, 4}, {6, 8}}), 10);
    EXPECT_EQ(Paint::getDistance({{0, 0}, {1, 1}, {2, 2}}), 2);  // 2.83
}

} // namespace
