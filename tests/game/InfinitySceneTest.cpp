/*
 * Plays the unlimited mode in a running stage and checks what a player can cause: solving,
 * painting, dealing a new egg, leaving and opening the help. The fixture builds the scene, finds
 * its layer and keeps it in mode, which the helpers then read. A test normally calls start, waits
 * until the controls are on, solves the egg, and then watches the log and the stored counter as
 * stage time passes. The stored counter is read through LevelManager, so it outlives a single
 * visit, while mode is replaced by each start.
 */
#include "game/InfinityScene.h"

#include <cstdlib>
#include <fstream>
#include <set>

#include "ModeStage.h"
#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "game/Bird.h"
#include "game/Duster.h"
#include "game/LevelManager.h"
#include "game/MyDialog.h"
#include "game/SelectLevelScene2.h"
#include "support/TempDir.h"
#include "engine/MenuItem.h"
#include "ui/MMenu.h"

namespace {

using modetest::Color3B;
using modetest::Vec2;

class UnlimitedMode : public modetest::ModeStage {
protected:
    // The type has to be overwritten between building the scene and entering it, so that the egg
    // follows the forced type. With the default of -1 the dealt type stays.
    InfinityScene* start(int type = -1) {
        engine::Scene* next = InfinityScene::scene({});
        InfinityScene* layer = layerOf<InfinityScene>(next);
        if (layer && type >= 0) layer->levels.back()->type = type;
        mode = enter<InfinityScene>(next);
        return mode;
    }
    // The egg is part of the condition because targets and solveNow dereference it without a check
    // of their own.
    bool controlsOn() const { return mode && !mode->controlDisabled && mode->bigEgg; }
    bool waitForControls(float seconds = 10.f) {
        return runUntil([this] { return controlsOn(); }, seconds);
    }
    const LevelDesc* dealt() const { return mode->levels.back(); }
    // A level carries three colours whatever its type, so the list is cut to the number of parts
    // the egg really has. An egg of one part yields only color1.
    std::vector<Color3B> targets() const {
        const std::vector<Color3B> all{dealt()->color1, dealt()->color2, dealt()->color3};
        return {all.begin(), all.begin() + mode->bigEgg->getParts()};
    }
    // The egg's parts take their targets as strokes would give them; then
    // the check a pot runs after a stroke.
    void solveNow() {
        // Fills the parts directly instead of painting, which keeps the counting tests independent
        // of colour mixing. checkEgg must come last, since it judges the colours just written.
        const std::vector<Color3B> goal = targets();
        for (size_t k = 0; k < goal.size(); ++k) mode->bigEgg->newColors[k] = goal[k];
        mode->checkEgg();
    }
    // Red is the fallback, so a colour that is neither yellow nor blue also lands on the red pot.
    // Callers should pass only paints from a recipe.
    Paint* potFor(const Color3B& paint) const {
        if (paint == GameColors::yellow) return mode->yellowPot;
        if (paint == GameColors::blue) return mode->bluePot;
        return mode->redPot;
    }
    static int storedCount() { return LevelManager::getInfinityCounter(); }
    static std::string profileKey(const std::string& key) { return zl::Shared::getSelectedProfileId() + key; }

    InfinityScene* mode = nullptr;
};

TEST_F(UnlimitedMode, RewardsComeWhenTheRaisedCountIsAMultipleOfFive) {
    struct Case {
        const char* name;
        int stored;
        std::vector<int> rewardsAfter;  // solve numbers, counted from this entry
    };
    // The visit's counter starts one above the stored count, and the reward falls where that
    // raised value is a multiple of five. From 0, solve 4 stores 4 and raises to 5; from 2, solve
    // 2 stores 4 and does the same, then solve 7 stores 9 and raises to 10.
    const Case cases[] = {{"fresh profile", 0, {4, 9, 14}}, {"stored 2", 2, {2, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelManager::shared()->setInfinityCounter(c.stored);
        start();
        EXPECT_EQ(mode->counter, c.stored + 1);
        std::vector<int> rewards;
        for (int solve = 1; solve <= c.rewardsAfter.back(); ++solve) {
            ASSERT_TRUE(waitForControls()) << "solve " << solve;
            // Cleared for every solve, otherwise messages of the previous egg would satisfy the
            // checks below.
            log->clear();
            solveNow();
            EXPECT_TRUE(log->contains("check levelDone 1"));
            EXPECT_TRUE(mode->controlDisabled);
            ASSERT_TRUE(runUntil([&] { return log->contains("counter "); }, 2.1f));
            EXPECT_EQ(storedCount(), c.stored + solve);
            // The hatch: 1.5 + 0.4 + 0.7 + 1.5 + 1.0 s before the next egg or the reward.
            watch(5.0f);
            // The steps add up to 5.1 s, so at 5.0 s the reward must still be absent, and the
            // further 0.2 s crosses the moment it is due.
            const bool reward = log->contains("all done");
            EXPECT_FALSE(reward);
            watch(0.2f);
            if (log->contains("all done")) {
                rewards.push_back(solve);
                watch(1.f);
                // The reward scene replaces the visit; where it cannot be made the next egg follows.
                if (!log->contains("no reward scene")) {
                    EXPECT_NE(mode, running<InfinityScene>());
                }
                // The reward scene returns to a new visit of the mode.
                start();
                EXPECT_EQ(mode->counter, c.stored + solve + 1);
            }
        }
        EXPECT_EQ(rewards, c.rewardsAfter);
        // A new visit for the next case.
        support::pressBack();
        frames(2);
    }
}

TEST_F(UnlimitedMode, ARealStrokeIsCheckedAndAOnePartEggHatchesAChickOfItsColour) {
    start(0);
    ASSERT_TRUE(waitForControls());
    const Color3B target = dealt()->color1;
    // Each stroke clears the log first, so every single paint of the recipe has to trigger its own
    // check, not just the last one.
    for (const Color3B& paint : recipe(target)) {
        log->clear();
        stroke(potFor(paint), pointIn(mode->bigEgg, 1));
        EXPECT_TRUE(log->contains("check egg")) << "the pot runs the mode's check";
    }
    EXPECT_TRUE(log->contains("check levelDone 1"));
    ASSERT_TRUE(runUntil([&] { return !mode->birds.empty(); }, 5.f));
    const BirdColor chick = mode->birds.back();
    EXPECT_EQ(chick.color1, target);
    EXPECT_EQ(chick.color2, target);
    EXPECT_EQ(chick.color3, target);
    // Nothing but the count is stored.
    for (int type = 0; type < 12; ++type)
        EXPECT_FALSE(store()->getBoolForKey(profileKey("egg_" + std::to_string(type)), false)) << type;
    for (int level = 0; level < 60; ++level)
        EXPECT_FALSE(LevelManager::shared()->isLevelCompleted(level)) << level;
    EXPECT_EQ(storedCount(), 1);
}

TEST_F(UnlimitedMode, DealtColoursFollowTheirRules) {
    const std::set<int> palette = [] {
        std::set<int> keys;
        for (const Color3B& c : GamePalette) keys.insert(Color3BComparator::key(c));
        return keys;
    }();
    int thirdEqualsFirst = 0;
    std::set<int> types;
    for (long seed = 0; seed < 3000; ++seed) {
        // Fixed seeds make a failing deal repeatable, and the seed is printed with the colour
        // checks.
        srand48(seed * 7919);
        Retained<LevelDesc> level(InfinityScene::randomLevel());
        types.insert(level->type);
        ASSERT_GE(level->type, 0);
        ASSERT_LT(level->type, 12);
        for (const Color3B& c : {level->color1, level->color2, level->color3})
            ASSERT_TRUE(palette.count(Color3BComparator::key(c))) << seed;
        ASSERT_NE(level->color2, level->color1) << seed;
        // Only neighbouring colours must differ. A deal such as red, blue, red is valid, and the
        // count below proves that such deals occur.
        ASSERT_NE(level->color3, level->color2) << seed;
        if (level->color3 == level->color1) ++thirdEqualsFirst;
    }
    EXPECT_EQ(types.size(), 12u);
    EXPECT_GT(thirdEqualsFirst, 0) << "colour 3 may repeat colour 1";
}

TEST_F(UnlimitedMode, TheForwardArrowDealsANewEggAndChangesNoCount) {
    LevelManager::shared()->setInfinityCounter(7);
    start();
    ASSERT_TRUE(waitForControls());
    EXPECT_FALSE(mode->forwardArrow->isVisible());
    watch(3.5f);  // the buttons come 3.3 s after the landing
    ASSERT_TRUE(mode->forwardArrow->isVisible());
    Egg* before = mode->bigEgg;
    // Calls the handler directly with the arrow as sender, so the result can be read at once,
    // without a frame in between.
    mode->menuUpDownCallback(mode->forwardArrow);
    EXPECT_NE(mode->bigEgg, before);
    EXPECT_EQ(mode->levels.size(), 2u);
    EXPECT_EQ(mode->bigEgg->getPosition(), Vec2(683.f, 384.f + 25.f));
    ASSERT_NE(mode->smallEgg, nullptr);
    EXPECT_TRUE(mode->smallEgg->isVisible());
    EXPECT_EQ(mode->counter, 8);
    EXPECT_EQ(storedCount(), 7);
    // Pots and duster hold the egg as their target, so a new deal has to redirect them, or strokes
    // would still go to the old egg.
    EXPECT_EQ(mode->yellowPot->getListenerTarget(), mode->bigEgg);
    EXPECT_EQ(mode->duster->getListenerTarget(), mode->bigEgg);
    // The new egg is painted and checked against the new level.
    solveNow();
    ASSERT_TRUE(runUntil([&] { return storedCount() == 8; }, 2.5f));
}

TEST_F(UnlimitedMode, BackDuringTheDropHidesTheEggAndLeavesAtOnce) {
    start();
    watch(1.f);
    ASSERT_GT(mode->bigEgg->getPositionY(), 768.f);
    EXPECT_TRUE(mode->bigEgg->isVisible());
    Egg* egg = mode->bigEgg;
    // Leaving may drop the scene's own reference to the egg, so the test holds one until
    // visibility has been read.
    egg->retain();
    support::pressBack();
    EXPECT_FALSE(egg->isVisible());
    egg->release();
    frames(1);
    EXPECT_NE(running<SelectLevelScene2>(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    // A second back on the selection changes nothing of this visit.
    EXPECT_EQ(running<InfinityScene>(), nullptr);
}

TEST_F(UnlimitedMode, BackWithTheHelpOpenClosesItAndPlayGoesOn) {
    start();
    ASSERT_TRUE(waitForControls());
    mode->menuCallback(nullptr);
    ASSERT_NE(dynamic_cast<MyDialog*>(mode->getChildByTag(InfinityScene::kHelpDialogTag)), nullptr);
    EXPECT_TRUE(director()->isPaused());
    support::pressBack();
    EXPECT_EQ(mode->getChildByTag(InfinityScene::kHelpDialogTag), nullptr);
    EXPECT_FALSE(director()->isPaused());
    frames(2);
    // The same layer must still be running: this back press was used up by the dialog and did not
    // leave the mode.
    EXPECT_EQ(running<InfinityScene>(), mode);
    // The scene's scheduled work still runs: the buttons come on.
    ASSERT_TRUE(runUntil([&] { return mode->forwardArrow->isVisible(); }, 4.f));
    solveNow();
    EXPECT_TRUE(runUntil([&] { return storedCount() == 1; }, 2.5f));
}

TEST_F(UnlimitedMode, WithoutTheMotherBirdTheControlsStillCome) {
    // Without this file in the package, hiding it would prove nothing.
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(Bird::kFile));
    // Hide the mother: a search path in front of the package with an empty file.
    support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "animations");
    { std::ofstream(dir.path() / Bird::kFile) << "broken"; }
    auto paths = engine::FileUtils::getInstance()->getSearchPaths();
    auto hidden = paths;
    hidden.insert(hidden.begin(), dir.path().string() + "/");
    engine::FileUtils::getInstance()->setSearchPaths(hidden);
    start();
    // Restored as soon as the scene is built, so the broken file affects only the loading done in
    // start.
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    EXPECT_EQ(mode->bird, nullptr);
    watch(3.1f);
    EXPECT_TRUE(mode->controlDisabled);
    // Together with the watch above, this places the controls between 3.1 and 3.4 s after the
    // start, even with no bird.
    ASSERT_TRUE(waitForControls(0.3f));
    solveNow();
    EXPECT_TRUE(runUntil([&] { return storedCount() == 1; }, 2.5f));
}

} // namespace
