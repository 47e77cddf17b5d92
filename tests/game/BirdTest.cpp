/*
 * Drives the animated mother bird and the recolourable chicks with frames and taps, then checks
 * which frames they play, which sounds are requested and which colours they show. Most tests write
 * an animation file from a recipe and create the bird from it, so that frame count, size and
 * palette are known. Sounds collect in a list on the stage, and time moves only through frames()
 * and run(). The last two tests read drawn pixels, one for a chick coloured from a painted egg and
 * one for the packaged mother.
 */
#include "game/Bird.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "QMAPlayer/QMACore.h"
#include "TestAnimations.h"
#include "ToolStage.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "game/BirdColor.h"
#include "game/ChameleonBird.h"
#include "game/Paint.h"
#include "game/TouchableAnimation.h"
#include "game/Util.h"
#include "support/GameStage.h"

namespace {

using gametest::AnimationRecipe;

using BirdStage = gametest::OwnFilesStage;

// The mother's timeline: every clip position exists (the last is 721).
class MotherBird : public BirdStage {
protected:
    void SetUp() override {
        BirdStage::SetUp();
        AnimationRecipe recipe;
        recipe.frames = 723;
        recipe.width = 200;
        recipe.height = 300;
        // Written before create(), which loads this file and returns null when it is missing.
        writeAnimation(Bird::kFile, recipe);
        bird = Bird::create();
        ASSERT_NE(bird, nullptr);
        bird->setPosition({683, 384});
        scene()->addChild(bird);
    }
    // Frames until the running clip has ended (bounded).
    void untilIdle() {
        // One step is 1/30 second, which is one animation frame at 30 frames per second. The limit
        // of 400 turns a clip that never ends into a failure instead of a hang.
        for (int i = 0; i < 400 && bird->isPlaying(); ++i) frames(1, 1.f / 30.f);
        // A fatal assertion in a helper only leaves the helper; the calling test goes on.
        ASSERT_FALSE(bird->isPlaying());
    }

    // Not owned here: the scene holds the bird once it is added, so the pointer is good only while
    // the bird stays there.
    Bird* bird = nullptr;
};

TEST_F(MotherBird, ClipsPlayTheirTimelinePositionsAtThirtyFramesPerSecond) {
    // One clip number with the timeline position it must start at and the sound it must request,
    // or null for silence.
    struct Row {
        int clip;
        std::uint32_t start;
        const char* sound;
    };
    // Numbers beyond the known clips, here 13 and -5, start at 594 like clip 10 but without its
    // sound. The bird still reports the number it was asked for.
    const Row table[] = {{1, 688, nullptr},  {2, 114, nullptr},
                         {3, 0, nullptr},    {4, 203, nullptr},
                         {5, 394, nullptr},  {6, 33, nullptr},
                         {7, 90, nullptr},   {8, 144, nullptr},
                         {9, 156, nullptr},  {10, 594, "sounds/idle-mavajici.mp3"},
                         {11, 533, "sounds/idle-smich.mp3"}, {12, 438, "sounds/idle-vyskok.mp3"},
                         {13, 594, nullptr}, {-5, 594, nullptr}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.clip);
        // The whole list is compared below, so sounds of the previous row must not remain in it.
        sound.effects.clear();
        ASSERT_TRUE(bird->runAnimation(row.clip));
        EXPECT_EQ(bird->getCurrentClip(), row.clip);
        EXPECT_TRUE(bird->isPlaying());
        // Read before a frame has run, so this is the exact position the clip jumps to.
        EXPECT_EQ(bird->getCurrentFrame(), row.start);
        EXPECT_FLOAT_EQ(bird->getFps(), 30.f);
        EXPECT_FALSE(bird->getRepeat());
        EXPECT_EQ(sound.effects, row.sound ? std::vector<std::string>{row.sound} : std::vector<std::string>{});
        // The clip has to end before the next row, because a request made while one is playing is
        // refused.
        untilIdle();
        // The value -1 means that no clip is running; the bird's own end function sets it.
        EXPECT_EQ(bird->getCurrentClip(), -1);
    }
}

TEST_F(MotherBird, FlightRepeatsAtFifteenFramesPerSecondUntilSwitchedOff) {
    ASSERT_TRUE(bird->runAnimation(0));
    EXPECT_FLOAT_EQ(bird->getFps(), 15.f);
    EXPECT_TRUE(bird->getRepeat());
    run(2.f);
    EXPECT_TRUE(bird->isPlaying());
    // The level scene switches repeating off before the landing.
    bird->setRepeat(false);
    // With repeating off the current pass runs out by itself, and only then does the bird accept
    // another clip, back at the normal speed.
    untilIdle();
    EXPECT_TRUE(bird->runAnimation(7));
    EXPECT_FLOAT_EQ(bird->getFps(), 30.f);
}

TEST_F(MotherBird, JoyRequestedDuringAClipPlaysRightAfterItWithItsSound) {
    ASSERT_TRUE(bird->runAnimation(1));
    // A request during a running clip returns false but is remembered as pending. Clip 3 is the
    // one that is started when the running clip ends.
    EXPECT_FALSE(bird->runAnimation(3));
    EXPECT_EQ(bird->getPendingClip(), 3);
    EXPECT_FALSE(played("sounds/odmena.mp3"));
    // The pending number is cleared when the joy clip starts, so the loop stops right after the
    // change from clip 1.
    for (int i = 0; i < 200 && bird->getPendingClip() == 3; ++i) frames(1, 1.f / 30.f);
    EXPECT_EQ(bird->getPendingClip(), -1);
    EXPECT_TRUE(played("sounds/odmena.mp3"));
    EXPECT_TRUE(bird->isPlaying());
    // Clip 3 starts at 0 and clip 1 at 688, so a low position shows that the playhead has moved to
    // the joy clip.
    EXPECT_LE(bird->getCurrentFrame(), 34u);
    // The end of the joy clip plays nothing more.
    untilIdle();
    EXPECT_EQ(std::count(sound.effects.begin(), sound.effects.end(), "sounds/odmena.mp3"), 1);
}

TEST_F(MotherBird, OtherRequestsDuringAClipAreDropped) {
    ASSERT_TRUE(bird->runAnimation(2));
    EXPECT_FALSE(bird->runAnimation(8));
    // The number is recorded here as well, but unlike clip 3 it is never played: after the end the
    // bird stays idle and silent.
    EXPECT_EQ(bird->getPendingClip(), 8);
    untilIdle();
    frames(5);
    EXPECT_FALSE(bird->isPlaying());
    EXPECT_TRUE(sound.effects.empty());
}

TEST_F(MotherBird, ATapOnTheBirdPlaysATapClipButNotOnItsRightEdge) {
    // 200 x 300 at (683, 384): x from 583 to 783, the last 60 units dead.
    tap(735, 384);
    // The dead strip starts at 783 - 60 = 723, so the tap at 735 is on the picture but must do
    // nothing.
    frames(1);
    EXPECT_FALSE(bird->isPlaying());
    EXPECT_TRUE(sound.effects.empty());
    bird->setTouchEnabled(false);
    // This point is in the live part, x from 583 to 723 and y from 234 to 534, so only the
    // disabled touch can keep the bird still. The same tap works once touch is enabled again.
    tap(600, 300);
    frames(1);
    EXPECT_FALSE(bird->isPlaying());
    bird->setTouchEnabled(true);
    tap(600, 300);
    EXPECT_TRUE(bird->isPlaying());
    // Which of the three tap clips comes is left open, so the test accepts each of them and each
    // of their sounds.
    EXPECT_TRUE(bird->getCurrentClip() >= 10 && bird->getCurrentClip() <= 12) << bird->getCurrentClip();
    ASSERT_EQ(sound.effects.size(), 1u);
    EXPECT_TRUE(sound.effects[0] == "sounds/idle-mavajici.mp3" || sound.effects[0] == "sounds/idle-smich.mp3" ||
                sound.effects[0] == "sounds/idle-vyskok.mp3");
}

TEST_F(MotherBird, TheBirdClaimsTouchesWithoutHidingThemFromOthers) {
    int seen = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++seen;
        return true;
    };
    // A second listener for the same touches. The tap on the bird has to reach it too, which
    // brings the count to 1.
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    tap(600, 300);
    EXPECT_EQ(seen, 1);
    // The same tap without the bird is the control: it must count exactly as it did before.
    bird->removeFromParent();
    tap(600, 300);
    EXPECT_EQ(seen, 2);
    // The listener belongs to no node and refers to a local counter, so it must be gone before the
    // test returns.
    director()->getEventDispatcher()->removeEventListener(below);
}

TEST_F(MotherBird, OwnEndFunctionCanBeReplaced) {
    int ends = 0;
    bird->setCallback([&](engine::Ref* who) {
        EXPECT_EQ(who, bird);
        ++ends;
    });
    ASSERT_TRUE(bird->runAnimation(3));
    // This leaves clip 3 pending. Since the replaced end function is what would start it, the clip
    // plays once and the callback runs once.
    EXPECT_FALSE(bird->runAnimation(3));
    untilIdle();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(bird->getCurrentClip(), 3);  // the bird's own end function no longer runs
}

TEST_F(BirdStage, MissingAnimationsGiveNoBird) {
    // Nothing has been written for this test, and limiting the search keeps the packaged
    // animations from being found instead.
    searchOnlyOurFiles();
    EXPECT_EQ(Bird::create(), nullptr);
    EXPECT_EQ(TouchableAnimation::create("animations/mlade-recolor.qma"), nullptr);
    EXPECT_EQ(ChameleonBird::create("animations/raward-mlade-recolor.qma"), nullptr);
}

// ---------------------------------------------------------------- chicks

const QMA::RGBA kMarkers[] = {{0, 255, 0, 255}, {0, 190, 0, 255}, {0, 128, 0, 255},
                              {255, 0, 0, 255}, {190, 0, 0, 255}, {128, 0, 0, 255},
                              {0, 0, 255, 255}, {0, 0, 190, 255}, {0, 0, 128, 255}};

// Builds chicks from a recipe. All of them use the same file name, so a second make() in a test
// overwrites the first file.
class Chick : public BirdStage {
protected:
    // Returns null after a failed creation, and callers must check for it. ASSERT cannot be used
    // here because it needs a function that returns void.
    ChameleonBird* make(const AnimationRecipe& recipe) {
        writeAnimation("animations/chick.qma", recipe);
        ChameleonBird* chick = ChameleonBird::create("animations/chick.qma");
        EXPECT_NE(chick, nullptr);
        if (chick) scene()->addChild(chick);
        return chick;
    }
    // Twelve palette slots: 0 to 2 are the green markers, 3 to 5 the red, 6 to 8 the blue, and 9
    // to 11 are colours that must stay as they are.
    static AnimationRecipe markerSpec() {
        AnimationRecipe recipe;
        recipe.colours.assign(std::begin(kMarkers), std::end(kMarkers));
        // One channel off a marker, and a colour with its own alpha.
        recipe.colours.push_back({0, 254, 0, 255});
        recipe.colours.push_back({1, 0, 0, 255});
        recipe.colours.push_back({10, 20, 30, 255});
        return recipe;
    }
};

TEST_F(Chick, MarkersTakeTheBirdsColoursInThreeShades) {
    ChameleonBird* chick = make(markerSpec());
    ASSERT_NE(chick, nullptr);
    chick->setColors({GameColors::red, GameColors::blue, GameColors::yellow});
    // The first colour goes to the green markers, the second to the red and the third to the blue,
    // each in full, at three quarters and at half: 255, 191, 127. The slot {0, 254, 0} misses a
    // marker by one step and is left alone.
    const std::vector<QMA::RGBA> expected = {
        {255, 0, 0, 255}, {191, 0, 0, 255},     {127, 0, 0, 255},     {0, 0, 255, 255}, {0, 0, 191, 255},
        {0, 0, 127, 255}, {255, 255, 0, 255},   {191, 191, 0, 255},   {127, 127, 0, 255},
        {0, 254, 0, 255}, {1, 0, 0, 255},       {10, 20, 30, 255}};
    EXPECT_EQ(chick->getPalette(), expected);
    frames(3);
    // Recolouring again starts from the file's own colours, not the last ones.
    chick->setColors({GameColors::green, GameColors::green, GameColors::green});
    // The full shade of this green is 128 and its half is 64. Slots 3 and 5 held shades of blue
    // after the first call.
    EXPECT_EQ(chick->getPalette()[3], (QMA::RGBA{0, 128, 0, 255}));
    EXPECT_EQ(chick->getPalette()[5], (QMA::RGBA{0, 64, 0, 255}));
    frames(3);
}

TEST_F(Chick, PalettesOfAnotherSizeAreNeverReadPastTheirEnd) {
    // The last table the reader saw is a short palette: the player's colour
    // count is smaller than the main table the frames index.
    AnimationRecipe shorter = markerSpec();
    shorter.palettes = {{"night", {{1, 2, 3, 255}}}};
    ChameleonBird* chick = make(shorter);
    ASSERT_NE(chick, nullptr);
    // The two counts differ on purpose in this recipe: 1 from the short palette, 12 from the main
    // table. The colour table handed to the player must have the larger size.
    ASSERT_EQ(chick->getColorsCount(), 1u);
    ASSERT_EQ(chick->getMainColorsCount(), 12u);
    for (int i = 0; i < 3; ++i) {
        chick->setColors({GameColors::red, GameColors::blue, GameColors::yellow});
        ASSERT_EQ(chick->getPalette().size(), 12u);
        EXPECT_EQ(chick->getPalette()[0], (QMA::RGBA{255, 0, 0, 255}));
        // Playing after each recolouring makes the player draw with the new table, so its size is
        // put to use and not just compared.
        chick->play(0, QMA::Core::ANIM_SEEK_END);
        frames(2);
    }
    // The first chick leaves the scene before the next make() writes over its file.
    chick->removeFromParent();
    frames(1);

    // A longer palette: the player may read past the main table's size.
    AnimationRecipe longer;
    longer.colours = {{0, 255, 0, 255}};
    longer.palettes = {{"big", std::vector<QMA::RGBA>(5, QMA::RGBA{9, 9, 9, 255})}};
    chick = make(longer);
    ASSERT_NE(chick, nullptr);
    ASSERT_EQ(chick->getColorsCount(), 5u);
    chick->setColors({GameColors::red, GameColors::blue, GameColors::yellow});
    // The larger count wins again, now 5 from the palette against 1 from the main table. Slots
    // beyond the main table are filled with opaque black, as slot 4 shows.
    ASSERT_EQ(chick->getPalette().size(), 5u);
    EXPECT_EQ(chick->getPalette()[0], (QMA::RGBA{255, 0, 0, 255}));
    EXPECT_EQ(chick->getPalette()[4], (QMA::RGBA{0, 0, 0, 255}));
    chick->play(0, QMA::Core::ANIM_SEEK_END);
    frames(3);
}

TEST_F(Chick, ATapInsideTheRectangleSaysTheNodeColour) {
    AnimationRecipe recipe;
    recipe.width = 100;
    recipe.height = 100;
    ChameleonBird* chick = make(recipe);
    ASSERT_NE(chick, nullptr);
    chick->setPosition({683, 384});
    // Measured from the lower left corner of the picture, which is at (633, 334). The sensitive
    // area is therefore x from 683 to 733 and y from 384 to 434, with (700, 400) inside and (650,
    // 350) outside.
    chick->setTouchableRect({50, 50, 50, 50});  // the upper right quarter
    chick->setEventName("Small bird click");
    tap(700, 400);  // white: nothing to say
    EXPECT_TRUE(sound.effects.empty());
    // The spoken colour comes from the node's own colour, not from the palette that setColors()
    // fills.
    chick->setColor(GameColors::orange);
    tap(650, 350);  // outside the rectangle
    EXPECT_TRUE(sound.effects.empty());
    tap(700, 400);
    EXPECT_EQ(sound.effects, std::vector<std::string>{"sounds/colors/orange.mp3"});
    chick->setTouchEnabled(false);
    tap(700, 400);
    EXPECT_EQ(sound.effects.size(), 1u);
}

// ---------------------------------------------------------------- on screen

using ChickOnScreen = gametest::OnScreen;

TEST_F(ChickOnScreen, AChickShowsThePartColoursOfAPaintedEgg) {
    placeEgg(4);
    const engine::Color3B paints[3] = {GameColors::red, GameColors::blue, GameColors::yellow};
    for (int part = 1; part <= 3; ++part) {
        // The pots stand side by side at x = 150, 300 and 450.
        const engine::Vec2 potAt{150.f * part, 120.f};
        Paint* pot = placeTool(Paint::create(paints[part - 1]), potAt);
        pot->setColor(paints[part - 1]);
        const engine::Vec2 at = rubOn(part).a;
        // One drag for each part: press on the pot, move to a point on that part of the egg and
        // let go there.
        press(potAt.x, potAt.y);
        move(at.x, at.y);
        release(at.x, at.y);
    }
    run(3.5f);
    // The chick is coloured from these values, so a part with the wrong colour ends the test here
    // and not in the pixel check.
    for (int part = 1; part <= 3; ++part) ASSERT_EQ(egg->getColorByPart(part), paints[part - 1]);

    AnimationRecipe recipe;
    recipe.width = 90;
    recipe.height = 30;
    // Only the full shades, in the order green, red, blue, so the slots receive the colours of
    // parts 1, 2 and 3 unchanged.
    recipe.colours = {{0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}};
    writeAnimation("animations/chick.qma", recipe);
    ChameleonBird* chick = ChameleonBird::create("animations/chick.qma");
    ASSERT_NE(chick, nullptr);
    chick->setPosition({200.f, 600.f});
    scene()->addChild(chick, 1001);
    chick->setColors({egg->getColorByPart(1), egg->getColorByPart(2), egg->getColorByPart(3)});
    chick->play(0, QMA::Core::ANIM_SEEK_END);
    frames(2);
    for (int k = 0; k < 3; ++k) {
        const engine::Color3B c = paints[k];
        // The chick is 90 wide and centred on x = 200, so its left edge is at 155. The probes at
        // 170, 200 and 230 fall in the middle of its three thirds, one for each marker.
        EXPECT_TRUE(support::pixelIs(support::readFrame(), 200 - 45 + 15 + 30 * k, 600, {c.r, c.g, c.b, 255}))
            << "marker " << k;
    }
}

using MotherOnScreen = gametest::OnScreen;

TEST_F(MotherOnScreen, ThePackagedMotherFliesInAndLands) {
    // This test needs the packaged animation, not one made from a recipe, and is skipped where
    // that file is absent.
    if (!std::filesystem::exists(support::assetDir() / "SD" / Bird::kFile)) GTEST_SKIP() << "no mother";
    Bird* bird = Bird::create();
    ASSERT_NE(bird, nullptr);
    bird->setPosition({300.f, 420.f});
    scene()->addChild(bird);
    EXPECT_TRUE(bird->runAnimation(0));
    run(1.f);
    EXPECT_TRUE(bird->isPlaying());  // the flight repeats
    // The level scene lands her itself.
    bird->setRepeat(false);
    // Plays a range of the timeline directly, without runAnimation(). Repeating is off by now;
    // otherwise the range could start over and the wait below would run out with the bird still
    // playing.
    bird->play(471, 483);
    for (int i = 0; i < 120 && bird->isPlaying(); ++i) frames(1);
    EXPECT_FALSE(bird->isPlaying());
    EXPECT_GE(bird->getCurrentFrame(), 483u);
    // Once the landing has ended, no clip may be reported as running.
    EXPECT_EQ(bird->getCurrentClip(), -1);
    const support::RGBA at = drawnAt(bird->getPosition());
    // The sum of the three channels is tested, so the hue does not matter; a black pixel would
    // give 0.
    EXPECT_GT(at[0] + at[1] + at[2], 60) << "nothing drawn where she stands";
}

} // namespace
