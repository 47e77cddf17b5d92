/*
 * Drives the wiping cloth with simulated touches over a three-part egg and checks when paint turns
 * white, when the cloth is back home and when its hint plays. A test paints the parts red, presses
 * the cloth at its home point, moves it, lets time pass with run and then reads the part colours.
 * A part is wiped in one of three ways: by letting go over it, by resting on it, or by rubbing it
 * far enough. The timings are bracketed from both sides, so changing a duration in the game can
 * break several tests.
 */
#include "game/Duster.h"

#include <gtest/gtest.h>

#include "ToolStage.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "game/Preloader.h"
#include "game/Util.h"

namespace {

using engine::Vec2;
using gametest::CheckedPaint;
using gametest::kClothAt;
using gametest::kRedAt;
using gametest::Rub;
namespace C = GameColors;

class Cloth : public gametest::ToolStage {
protected:
    void SetUp() override {
        ToolStage::SetUp();
        // A skip in the base SetUp returns from that function only, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        // The animation files are written before the preloader and the cloth are set going, so
        // that both can find them.
        gametest::writeFrameAnimations(file("animations/animation-stain-duster.plist"),
                                       file("animations/animation-stain-duster-anim.plist"),
                                       {{"stain-blue"}, {"stain-red"}, {"stain-yellow"}, {"duster-up"},
                                        {"duster-down"}, {"duster-move"}});
        Preloader::shared()->preloadStain(nullptr, nullptr);
        frames(2);
        placeEgg(4);
        cloth = placeTool(Duster::create(), kClothAt);
        ASSERT_NE(cloth->getRestAction(), nullptr);
    }
    void paintAll() {
        for (int part = 1; part <= 3; ++part) paintPart(part, C::red);
    }
    // The hint and the rest pose both play on the cloth's finger spot. An action counts as playing
    // while that node is its target, which tells them apart.
    [[nodiscard]] bool runsOnCloth(engine::Action* action) const {
        return action != nullptr && action->getTarget() == cloth->getFingerSpot();
    }

    Duster* cloth = nullptr;
};

TEST_F(Cloth, TheHintStaysWhileAnyPartNeedsWipingAndRestartsAfterTheClothIsHome) {
    paintAll();
    // Two parts are put into one hint; it has to last until both are wiped.
    cloth->animateForWhile(2);
    cloth->animateForWhile(3);
    EXPECT_TRUE(cloth->isHintRunning());
    EXPECT_TRUE(runsOnCloth(cloth->getHintAction()));

    // Wiping part 2 by a rest; part 3 still needs it.
    const Rub two = rubOn(2);
    // Picking the cloth up swaps the hint animation for the rest pose, yet isHintRunning stays
    // true: the hint is suspended, not over.
    press(kClothAt.x, kClothAt.y);
    EXPECT_FALSE(runsOnCloth(cloth->getHintAction()));
    EXPECT_TRUE(runsOnCloth(cloth->getRestAction()));
    move(two.a.x, two.a.y);
    run(1.f);
    EXPECT_EQ(partColour(2), C::white);
    EXPECT_TRUE(cloth->isHeld());
    EXPECT_TRUE(cloth->isHintRunning());
    move(kClothAt.x, kClothAt.y + 300.f);
    release(kClothAt.x, kClothAt.y + 300.f);
    // The cloth is home after 0.5 s, but the hint animation starts a little later, between 0.5 and
    // 0.65 s after the release.
    run(0.5f);
    EXPECT_EQ(cloth->getPosition(), kClothAt);
    EXPECT_FALSE(runsOnCloth(cloth->getHintAction()));
    run(0.15f);
    EXPECT_TRUE(runsOnCloth(cloth->getHintAction()));
    EXPECT_TRUE(cloth->isHintShown());

    // Wiping part 3 ends the hint: the cloth shows its rest pose.
    const Vec2 three = rubOn(3).a;
    press(kClothAt.x, kClothAt.y);
    move(three.x, three.y);
    // Letting go over the part wipes it at once, without any rest time.
    release(three.x, three.y);
    EXPECT_EQ(partColour(3), C::white);
    EXPECT_FALSE(cloth->isHintRunning());
    EXPECT_FALSE(cloth->isHintShown());
    EXPECT_TRUE(runsOnCloth(cloth->getRestAction()));
    run(1.f);
    EXPECT_EQ(cloth->getPosition(), kClothAt);
    EXPECT_FALSE(runsOnCloth(cloth->getHintAction()));
    // Part 1 was never given to the hint, so its red paint does not keep the hint alive.
    EXPECT_EQ(partColour(1), C::red);
}

TEST_F(Cloth, ALongRubWipesDuringTheMoveAndTheClothStaysInTheHand) {
    paintAll();
    // With a step of 20, 22 moves make 440 points and one more makes 460; the distance needed lies
    // between the two.
    const Rub one = rubOn(1, 20.f);
    press(kClothAt.x, kClothAt.y);
    rub(one, 22);  // 440 points: not yet
    EXPECT_EQ(partColour(1), C::red);
    move(one.b.x, one.b.y);  // 460
    EXPECT_EQ(partColour(1), C::white);
    EXPECT_TRUE(cloth->isHeld());
    EXPECT_EQ(partColour(2), C::red);

    const Vec2 two = rubOn(2).a;
    // The same touch can wipe again: after the rub on part 1, the release wipes part 2.
    move(two.x, two.y);
    release(two.x, two.y);
    EXPECT_EQ(partColour(2), C::white);
    EXPECT_FALSE(cloth->isHeld());
    EXPECT_EQ(partColour(3), C::red);
    // At 0.25 s the cloth is still on its way; at 0.55 s it has arrived. The home position does
    // not change meanwhile.
    run(0.25f);
    EXPECT_NE(cloth->getPosition(), kClothAt);
    EXPECT_EQ(cloth->getHomePosition(), kClothAt);
    run(0.3f);
    EXPECT_EQ(cloth->getPosition(), kClothAt);
}

TEST_F(Cloth, RestingWipesOncePerTouch) {
    paintAll();
    const Vec2 two = rubOn(2).a;
    press(kClothAt.x, kClothAt.y);
    run(1.f);  // before the first move over the egg resting counts nothing
    move(two.x, two.y);
    // If the second spent at home had counted, this would already be 1.85 s. The part is still red
    // at 0.85 s and white at 0.95 s.
    run(0.85f);
    EXPECT_EQ(partColour(2), C::red);
    run(0.1f);
    EXPECT_EQ(partColour(2), C::white);
    EXPECT_TRUE(cloth->isHeld());

    // The part is painted again under the same touch; a further 1.5 s of rest leaves it red.
    paintPart(2, C::red);
    run(1.5f);
    EXPECT_EQ(partColour(2), C::red);
    EXPECT_TRUE(cloth->isHeld());
}

TEST_F(Cloth, LiftingAwayOrCancellingWipesNothing) {
    paintAll();
    CheckedPaint* red = placePot(C::red, kRedAt);
    tap(kRedAt.x, kRedAt.y);
    ASSERT_EQ(Paint::id, 1);

    const Rub two = rubOn(2);
    press(kClothAt.x, kClothAt.y);
    EXPECT_EQ(Paint::id, -1);  // the cloth deselects the pot
    move(two.a.x, two.a.y);
    // Passing over a part is not enough: the cloth leaves before the rest time is up and is
    // released clear of the egg.
    move(600.f, 700.f);
    release(600.f, 700.f);
    EXPECT_EQ(partColour(2), C::red);
    run(0.55f);
    EXPECT_EQ(cloth->getPosition(), kClothAt);

    cloth->animateForWhile(1);
    press(kClothAt.x, kClothAt.y);
    rub(two, 10);
    // A cancel over the part does not wipe as a release there would, and the hint resumes at once.
    // The 2 s that follow show that no wipe comes late.
    cancel(two.a.x, two.a.y);
    EXPECT_FALSE(cloth->isHeld());
    EXPECT_EQ(partColour(2), C::red);
    EXPECT_TRUE(runsOnCloth(cloth->getHintAction()));
    run(2.f);
    EXPECT_EQ(partColour(2), C::red);
    EXPECT_EQ(cloth->getPosition(), kClothAt);
    EXPECT_EQ(red->checks, 0);
}

TEST_F(Cloth, KeyDrivenPressAndReleaseWipeAtTheGivenPoint) {
    paintAll();
    EXPECT_TRUE(cloth->simulateTouchBegan());
    EXPECT_FALSE(cloth->simulateTouchBegan());  // already held
    const Vec2 three = rubOn(3).a;
    // The release point is handed over directly, with no move before it, and decides which part is
    // wiped.
    cloth->simulateTouchEnded(three);
    EXPECT_EQ(partColour(3), C::white);
    EXPECT_FALSE(cloth->isHeld());
    EXPECT_EQ(cloth->getColor(), C::white);
}

} // namespace
