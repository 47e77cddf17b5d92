/*
 * Plays the level scene from the outside, with touches, the back key and counted frames, and
 * checks when things happen, what gets stored and which scene follows. A test normally calls
 * start(), which builds the scene and sets `game`. The helpers for waiting, aiming and painting
 * all work through that pointer, so it must be set before they are used. Time moves only as frames
 * are run, and runUntil() also records the pack selections that appear, which lets tests count
 * scene changes afterwards. Expected paint mixes come from Util::getMixedColor and the level's own
 * colours rather than from fixed lists.
 */
#include "game/MainGame.h"
#include "game/MainGame2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "audio/SoundsController.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "game/Bird.h"
#include "game/Duster.h"
#include "game/Egg.h"
#include "game/LevelDescManager.h"
#include "game/LevelManager.h"
#include "game/MenuScene.h"
#include "game/MyAchievements.h"
#include "game/MyDialog.h"
#include "game/Paint.h"
#include "game/SelectLevelScene2.h"
#include "game/SpecialObjectsManager.h"
#include "game/FreePlayObject.h"
#include "game/Util.h"
#include "platform/NativeManager.h"
#include "support/AccountApi.h"
#include "support/GLContext.h"
#include "support/GameStage.h"
#include "support/Paths.h"
#include "support/TempDir.h"
#include "ui/ContextMenu.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSpriteBlended.h"

namespace {

namespace fs = std::filesystem;
using engine::Color3B;
using engine::Vec2;

const Color3B kYellow{255, 255, 0};
const Color3B kBlue{0, 0, 255};
const Color3B kRed{255, 0, 0};

// Gives each channel three decimal digits, so no two colours share a key: yellow becomes 255255
// and blue 255000000. The largest key, 255255255, still fits a 32-bit int.
int colourKey(const Color3B& c) { return c.r + 1000 * c.g + 1000000 * c.b; }

// The recording back-end, also counting the all-effects pause and resume.
struct CountingSound : support::RecordingSoundEngine {
    // Only counts and does not call the base. gtest builds a new fixture for each test, so both
    // counters start at zero there.
    void pauseAllEffects() override { ++pauses; }
    void resumeAllEffects() override { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

class LevelScene : public support::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        ASSERT_NE(support::glContext(), nullptr);
        // A skip here returns before the counting engine is installed and the test body does not
        // run, but gtest still calls TearDown, which therefore has to work in both cases.
        if (!fs::exists(support::assetDir() / "SD" / Egg::kEggImage)) GTEST_SKIP() << "no egg pictures";
        zl::SoundsController::shared()->setAudioEngine(&counting);
        preloadGameAnimations();
    }
    void TearDown() override {
        // `counting` is a member of this fixture and dies with it, so the shared controller must
        // be pointed elsewhere first.
        zl::SoundsController::shared()->setAudioEngine(&sound);
        GameStageTest::TearDown();
    }

    // A new visit of the level scene at `level`, entered as the menu enters it.
    MainGame* start(int level, const std::vector<BirdColor>& birds = {}) {
        // The level travels through this static because MainGame::scene() takes only the birds, so
        // it has to be set before the scene is built.
        LevelManager::currLevel = level;
        engine::Scene* next = MainGame::scene(birds);
        EXPECT_NE(next, nullptr);
        zl::NativeManager::shared()->replaceScene(next, 1);
        frames(2);
        // `game` is a plain pointer that nothing updates when the level scene is left. After a
        // scene change, ask running<MainGame>() instead of reading through it.
        game = running<MainGame>();
        EXPECT_NE(game, nullptr);
        return game;
    }

    // The layer of class T in the running scene (or the scene a transition brings in).
    template <class T>
    T* running() const {
        engine::Scene* shown = director()->getRunningScene();
        // While a transition runs, the incoming scene is the one searched, so a layer counts as
        // running from the start of the slide. Only direct children are looked at, and a subclass
        // of T matches too.
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(shown)) shown = transition->getInScene();
        if (!shown) return nullptr;
        for (engine::Node* child : shown->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    // Frames until `done` holds; false when `seconds` pass first.  Every
    // level-pack selection seen on the way is counted.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        // Seconds are turned into frames at 60 per second, so 0.5 s is 30 frames. The condition is
        // tested before each frame, so one that already holds costs no time, and once more after
        // the last frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            frames();
            // The set keeps pointers, so a selection that stays up for many frames still counts
            // once.
            if (auto* selection = running<SelectLevelScene2>()) selections.insert(selection);
        }
        return done();
    }
    void watch(float seconds) {
        (void)runUntil([] { return false; }, seconds);
    }
    bool controlsOn() const { return game && !game->controlDisabled; }
    bool waitForControls(float seconds = 10.f) {
        return runUntil([this] { return controlsOn(); }, seconds);
    }

    // --- strokes -------------------------------------------------------------
    void press(const Vec2& p) { view()->touchBegan(0, p.x, 768.f - p.y); }
    // Touch y runs down from the top while world y runs up, so the touch helpers flip it against
    // the 768 screen height: world y 600 is sent as 168.
    void move(const Vec2& p) { view()->touchMoved(0, p.x, 768.f - p.y); }
    void release(const Vec2& p) { view()->touchEnded(0, p.x, 768.f - p.y); }

    // A point well inside `part` of the big egg (world coordinates).
    Vec2 pointIn(int part) const {
        Egg* egg = game->bigEgg;
        // The box the pots take for the egg: its size around its position.
        const engine::Size size = egg->getBoundingBox().size;
        const Vec2 at = egg->getPosition();
        // Tries a grid of points 6 units apart, row by row from the bottom, and keeps those the
        // egg assigns to the part. The middle one in that order is returned, so the result is
        // itself a hit and usually away from the part's edge. With no hit the test is marked
        // failed and the egg's position is returned, so the caller can carry on.
        std::vector<Vec2> hits;
        for (float y = at.y - size.height / 2.f + 4.f; y < at.y + size.height / 2.f; y += 6.f)
            for (float x = at.x - size.width / 2.f + 4.f; x < at.x + size.width / 2.f; x += 6.f)
                if (egg->findPart({x, y}) == part) hits.push_back({x, y});
        EXPECT_FALSE(hits.empty()) << "part " << part;
        return hits.empty() ? at : hits[hits.size() / 2];
    }

    // Drags from the pot onto the egg and lifts there: one stroke.
    void stroke(Paint* tool, const Vec2& at) {
        const Vec2 from = tool->getHomePosition();
        press(from);
        frames();
        // Four equal steps with a frame after each let the scene handle every move separately. The
        // last step, 4/4, lands exactly on `at`, so the release happens where the drag ended.
        for (int i = 1; i <= 4; ++i) {
            move(from + (at - from) * (static_cast<float>(i) / 4.f));
            frames();
        }
        release(at);
        frames(2);
    }

    Paint* potFor(const Color3B& paint) const {
        if (paint == kYellow) return game->yellowPot;
        if (paint == kBlue) return game->bluePot;
        // Any colour other than yellow or blue ends up at the red pot, which is enough because
        // recipe() yields only the three paints.
        return game->redPot;
    }

    // The shortest run of paints that mixes `target` from white.
    static std::vector<Color3B> recipe(const Color3B& target) {
        // A breadth-first search over colours. The first path to reach a colour is a shortest one,
        // so later paths to it are dropped, which also ends the search when mixes repeat. White
        // maps to an empty path, so a white target needs no stroke at all.
        std::map<int, std::vector<Color3B>> seen{{colourKey(Color3B::WHITE), {}}};
        std::deque<Color3B> open{Color3B::WHITE};
        while (!open.empty()) {
            // Copied, because pop_front() destroys the element it came from.
            const Color3B now = open.front();
            open.pop_front();
            if (now == target) return seen[colourKey(now)];
            for (const Color3B& paint : {kYellow, kBlue, kRed}) {
                // The paint goes on top of the colour reached so far, so the returned list must be
                // applied in its order.
                const Color3B next = Util::getMixedColor(now, paint);
                if (seen.count(colourKey(next))) continue;
                auto path = seen[colourKey(now)];
                path.push_back(paint);
                seen[colourKey(next)] = path;
                open.push_back(next);
            }
        }
        ADD_FAILURE() << "no mix for " << int(target.r) << "," << int(target.g) << "," << int(target.b);
        return {};
    }

    // The level's target colour of each of the egg's parts.
    std::vector<Color3B> targets() const {
        const LevelDesc* level = game->levels.at(static_cast<size_t>(game->currentLevel));
        const std::vector<Color3B> all{level->color1, level->color2, level->color3};
        // A level description holds three colours whatever the egg looks like. Only the first
        // getParts() of them count, so a two-part egg gives color1 and color2.
        return {all.begin(), all.begin() + game->bigEgg->getParts()};
    }

    // Paints every part of the egg on screen to its target.
    void paintLevel() {
        // The recipes start from white, so the egg must still be unpainted here. Parts are
        // numbered from 1, hence goal 0 is painted on part 1.
        const std::vector<Color3B> goal = targets();
        for (size_t k = 0; k < goal.size(); ++k)
            for (const Color3B& paint : recipe(goal[k])) stroke(potFor(paint), pointIn(static_cast<int>(k) + 1));
    }

    // Waits for the controls, then paints the level on screen.
    void solve() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(waitForControls());
        paintLevel();
        EXPECT_TRUE(game->lastCheckSolved);
        EXPECT_TRUE(game->controlDisabled);
    }

    static bool stored(const std::string& key) {
        // Keys are stored per profile, so the selected profile's id goes in front. A missing key
        // reads as false, the same as one stored as false.
        return engine::UserDefault::getInstance()->getBoolForKey(zl::Shared::getSelectedProfileId() + key, false);
    }

    CountingSound counting;
    MainGame* game = nullptr;
    std::set<SelectLevelScene2*> selections;
};

TEST_F(LevelScene, ControlsComeOnAsTheBubblesShowAndThePauseMenuTwoSecondsLater) {
    start(0);
    EXPECT_EQ(game->timedEventName, "Playing level 1 - 3 duration");
    EXPECT_FALSE(game->keyPressed(engine::KeyCode::KEY_LEFT_ARROW));
    // The waits add up to 4.3, 4.7, 6.5 and 6.8 s. The controls must come on between the first two
    // and the menu button between the last two, which fits a gap of two seconds.
    watch(4.3f);
    EXPECT_TRUE(game->controlDisabled);
    EXPECT_FALSE(game->yellowPot->isEnabled());
    EXPECT_TRUE(game->bigEgg->isVisible());
    watch(0.4f);
    EXPECT_FALSE(game->controlDisabled);
    EXPECT_TRUE(game->yellowPot->isEnabled());
    EXPECT_TRUE(game->duster->isEnabled());
    EXPECT_TRUE(game->bigEgg->enabled);
    EXPECT_NEAR(game->bigEgg->getPositionY(), 384.f + 25.f, 0.5f);
    EXPECT_FALSE(game->contextMenu->getMainButton()->isEnabled());
    watch(1.8f);
    EXPECT_FALSE(game->contextMenu->getMainButton()->isEnabled());
    watch(0.3f);
    EXPECT_TRUE(game->contextMenu->getMainButton()->isEnabled());
    ASSERT_NE(game->smallEgg, nullptr);
    EXPECT_TRUE(game->smallEgg->isVisible());
}

TEST_F(LevelScene, TheHelpButtonComesTwoAndAHalfSecondsIntoTheSecondLevelOfAVisit) {
    start(0);
    watch(30.f);
    EXPECT_EQ(game->helpMenu->getChildByTag(MainGame::kHelpButtonTag), nullptr);
    Egg* first = game->bigEgg;
    game->levelDone();
    // The old egg serves only as an address to compare with, and the null test covers a moment
    // without an egg. The 2.4 and 2.6 s checks below count from the new egg's appearance.
    ASSERT_TRUE(runUntil([&] { return game->bigEgg && game->bigEgg != first; }, 10.f));
    watch(2.4f);
    EXPECT_EQ(game->helpMenu->getChildByTag(MainGame::kHelpButtonTag), nullptr);
    watch(0.2f);
    engine::Node* button = game->helpMenu->getChildByTag(MainGame::kHelpButtonTag);
    ASSERT_NE(button, nullptr);
    // With the anchor at the lower right corner, that corner sits 20 units in from the right and
    // bottom edges of the screen.
    EXPECT_EQ(button->getPosition(), Vec2(1366.f - 20.f, 20.f));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(1.f, 0.f));
}

TEST_F(LevelScene, AStrokePostponesTheIdleReactionOtherwiseOneEachTick) {
    start(0);
    ASSERT_TRUE(waitForControls());
    watch(0.85f);  // the sample egg shows and the idle timer starts
    auto reactions = [&](float seconds) {
        int count = 0;
        double last = game->lastActivity.milliseconds;
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            frames();
            // A reaction is recognised by a new activity time, so nothing else may touch the scene
            // while this counts.
            if (game->lastActivity.milliseconds != last) ++count, last = game->lastActivity.milliseconds;
        }
        return count;
    };
    EXPECT_EQ(reactions(3.f), 0);
    stroke(game->yellowPot, pointIn(1));  // yellow on a red level: no solve
    EXPECT_FALSE(game->lastCheckSolved);
    const double strokeAt = game->lastActivity.milliseconds;
    // The numbers fit a tick every 5 s. The 3 s wait, the stroke's 7 frames and these 2.3 s reach
    // about 5.4 s, past the tick at 5. The next 5 s hold the one at 10, and the last 20 s those at
    // 15, 20, 25 and 30.
    watch(2.3f);  // past the first tick
    EXPECT_EQ(game->lastActivity.milliseconds, strokeAt);
    EXPECT_EQ(reactions(5.f), 1);
    EXPECT_EQ(reactions(20.f), 4);
}

TEST_F(LevelScene, BackDuringTheDropHidesTheEggAboveTheScreenAndLeavesHalfASecondLater) {
    start(0);
    watch(3.25f);
    ASSERT_GT(game->bigEgg->getPositionY(), 768.f);
    support::pressBack();
    EXPECT_FALSE(game->bigEgg->isVisible());
    EXPECT_TRUE(game->hideNextEgg);
    // running() sees through a transition, so finding no selection at 0.45 s means the slide has
    // not begun. By 0.55 s it must have.
    watch(0.45f);
    EXPECT_EQ(running<SelectLevelScene2>(), nullptr);
    watch(0.1f);
    EXPECT_NE(dynamic_cast<engine::TransitionSlideInT*>(director()->getRunningScene()), nullptr);
    watch(1.f);
    EXPECT_EQ(selections.size(), 1u);
    EXPECT_EQ(running<MainGame>(), nullptr);
}

TEST_F(LevelScene, OneSceneChangePerVisit) {
    struct Case {
        const char* name;
        float backAfterLevelDone;  // negative: back twice at the start instead
    };
    // The pack end at level 30 falls back to the pack selection; its last
    // step comes 5.6 s after the level is done, the change 0.5 s later.
    for (const Case& c : {Case{"back twice", -1.f}, Case{"back before the pack's end", 5.3f},
                          Case{"back after the pack's end", 5.8f}}) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the selections seen in the previous case have to go
        // first.
        selections.clear();
        if (c.backAfterLevelDone < 0.f) {
            start(0);
            watch(1.f);
            support::pressBack();
            watch(0.2f);
            support::pressBack();
        } else {
            start(29);
            ASSERT_TRUE(waitForControls());
            game->levelDone();
            // Back at 5.3 s is due to leave at 5.8 s, after the pack's last step at 5.6 s. Back at
            // 5.8 s falls between that step and its own scene change at 6.1 s. In both cases two
            // exits compete and only one may happen.
            watch(c.backAfterLevelDone);
            support::pressBack();
        }
        watch(3.f);
        // One way out: the pack selection, or the pack's reward once its end
        // came first (the back key does nothing there).
        const bool reward = running<MainGame2>() != nullptr;
        EXPECT_EQ(selections.size() + (reward ? 1u : 0u), 1u);
        EXPECT_TRUE(reward || running<SelectLevelScene2>() != nullptr);
    }
}

TEST_F(LevelScene, BackWithTheHelpOpenClosesOnlyTheHelp) {
    start(0);
    ASSERT_TRUE(waitForControls());
    game->menuCallback(nullptr);
    auto* dialog = dynamic_cast<MyDialog*>(game->getChildByTag(MainGame::kHelpDialogTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), MainGame::kHelpDialogZ);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(game->bird->isPlaying());
    watch(1.f);
    EXPECT_EQ(counting.pauses, 0);  // waits on the paused director

    support::pressBack();
    EXPECT_EQ(game->getChildByTag(MainGame::kHelpDialogTag), nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(game->bird->isPlaying());
    EXPECT_EQ(counting.resumes, 1);
    watch(0.5f);
    EXPECT_EQ(counting.pauses, 0);  // the delayed pause does not land afterwards
    EXPECT_EQ(running<MainGame>(), game);
    // The pause menu still comes on 2 s after the controls.
    watch(1.6f);
    // The director has run for 0.5 + 1.6 = 2.1 s since the help closed, so the two seconds are
    // over even if the second spent under the dialog does not count.
    EXPECT_TRUE(game->contextMenu->getMainButton()->isEnabled());
    // Leaving takes half a second after the back key, so this extra second would reveal a press
    // that had also been taken as leaving the level.
    watch(1.f);
    EXPECT_EQ(running<MainGame>(), game);
    EXPECT_TRUE(selections.empty());
}

TEST_F(LevelScene, HelpClosesWithItsButtonOrAnOutsideTap) {
    start(0);
    ASSERT_TRUE(waitForControls());
    for (bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "outside tap" : "close button");
        game->menuCallback(nullptr);
        ASSERT_NE(game->getChildByTag(MainGame::kHelpDialogTag), nullptr);
        // The close button is tapped at (1153, 714), 10 units inside the upper right corner of a
        // 960 by 680 area centred on the screen.
        const Vec2 at = outside ? Vec2(20.f, 20.f) : Vec2(683.f + 480.f - 10.f, 384.f + 340.f - 10.f);
        auto* dialog = dynamic_cast<MyDialog*>(game->getChildByTag(MainGame::kHelpDialogTag));
        if (!outside && dialog->picture == nullptr) GTEST_SKIP() << "no help pictures";
        press(at);
        frames();
        release(at);
        frames();
        EXPECT_EQ(game->getChildByTag(MainGame::kHelpDialogTag), nullptr);
        EXPECT_FALSE(director()->isPaused());
    }
}

TEST_F(LevelScene, AReplayedPackNeitherRaisesTheFinishedCountNorAwardsAgain) {
    MyAchievements table;
    table.generate();
    zl::Shared::setAchievements(&table);
    struct Case {
        const char* name;
        int level;  // the fifth level of the pack
        int countBefore;
        int countAfter;
        int pointsGained;
    };
    // Level indexes start at 0, so the pack number is (level + 1) / 5: 4 is pack 1, 14 is pack 3
    // and 59 is pack 12. The count rises only in the rows where the pack is the one right after
    // those already finished.
    const Case cases[] = {
        {"first finish of pack 1", 4, 0, 1, 8},
        {"replay of pack 1 at 3", 4, 3, 3, 0},
        {"first finish of pack 3 at 2", 14, 2, 3, 8 + 10},
        {"replay of pack 12 at 12", 59, 12, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that awards won in an earlier row cannot change the points of
        // this one.
        support::resetAchievementStores();
        zl::Shared::resetNumberOfFinishLevelTo(c.countBefore, false);
        zl::Shared::setPoints(0);
        start(c.level);
        game->levelDone();
        EXPECT_EQ(zl::Shared::getNumberOfFinishedLevel(false), c.countAfter);
        EXPECT_EQ(zl::Shared::getPoints(), c.pointsGained);
        EXPECT_EQ(LevelManager::currLevel, c.level + 1);
        // Packs are paged in threes and the page starts at a multiple of three. Level 5 gives pack
        // index 1 and page start 0, while level 15 gives 3 and 3.
        EXPECT_EQ(LevelManager::shared()->pageFirstPack, (c.level + 1) / 5 - ((c.level + 1) / 5) % 3);
    }
}

TEST_F(LevelScene, SolvingTheFifthLevelOfAPackAsksForTheReward) {
    const BirdColor grey{{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
    // Four chicks stand in for the levels skipped by starting at the fifth, so solving it brings
    // the total to the five checked below.
    start(4, {grey, grey, grey, grey});
    solve();
    EXPECT_TRUE(stored("egg_" + std::to_string(game->levels.at(4)->type)));
    ASSERT_TRUE(runUntil([&] { return log->contains("reward level"); }, 12.f));
    EXPECT_TRUE(stored("level1_4"));
    EXPECT_EQ(zl::Shared::getNumberOfFinishedLevel(false), 1);
    EXPECT_EQ(LevelManager::currLevel, 5);
    EXPECT_EQ(SpecialObjectsManager::levelStickerNumber(1), 30);
    FreePlayObject* sticker = SpecialObjectsManager::shared()->getLevelSticker(1);
    ASSERT_NE(sticker, nullptr);
    EXPECT_TRUE(SpecialObjectsManager::isWon(*sticker));
    EXPECT_TRUE(log->contains("reward level 5 sticker 1 birds 5"));
    EXPECT_EQ(game->birds.size(), 5u);
    // The reward scene follows, on its way to level 5.
    ASSERT_TRUE(runUntil([&] { return running<MainGame2>() != nullptr; }, 5.f));
    EXPECT_EQ(running<MainGame2>()->getLevel(), 5);
}

TEST_F(LevelScene, AStrokeWhileTheControlsAreOffRunsNoCheck) {
    start(0);
    watch(1.f);
    game->checkEgg();
    stroke(game->redPot, {683.f, 600.f});
    EXPECT_FALSE(log->contains("check egg maingame"));
    ASSERT_TRUE(waitForControls());
    // The same gesture with the controls on does write the log line, which shows that its absence
    // above is meaningful. Yellow alone does not solve this level, hence the 0.
    stroke(game->yellowPot, pointIn(1));
    EXPECT_TRUE(log->contains("check egg maingame"));
    EXPECT_TRUE(log->contains("check levelDone 0"));
}

TEST_F(LevelScene, APotOnTheLevelSceneOrASubclassRunsItsVirtualCheck) {
    struct Tutorial : MainGame {
        void checkEgg() override { ++checks; }
        int checks = 0;
    };
    auto* tutorial = new Tutorial();
    ASSERT_TRUE(tutorial->init());
    tutorial->autorelease();
    tutorial->readLevels();
    scene()->addChild(tutorial);
    // pointIn() aims through `game`, so the hand-built layer must be stored there before the
    // stroke.
    game = tutorial;
    ASSERT_TRUE(runUntil([&] { return !tutorial->controlDisabled; }, 10.f));
    stroke(tutorial->yellowPot, pointIn(1));
    // The override does not call the base, so one count together with no base log line shows that
    // the pot reached the check through the virtual call.
    EXPECT_EQ(tutorial->checks, 1);
    EXPECT_FALSE(log->contains("check egg maingame"));
}

TEST_F(LevelScene, FivePacksLevelsInOneVisit) {
    start(0);
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(waitForControls());
        ASSERT_EQ(game->currentLevel, level);
        solve();
        if (level == 1 && game->background) {
            // The background the hatch put in is the one the drop masks.
            EXPECT_EQ(game->background->getParent(), game);
            EXPECT_EQ(game->background->getLocalZOrder(), 5);
        }
    }
    ASSERT_TRUE(runUntil([&] { return log->contains("reward level 5"); }, 12.f));
    for (int level = 0; level < 5; ++level) EXPECT_TRUE(stored(LevelManager::keyForLevel(level))) << level;
    ASSERT_EQ(game->birds.size(), 5u);
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        const LevelDesc* desc = game->levels.at(static_cast<size_t>(level));
        const BirdColor& chick = game->birds[static_cast<size_t>(level)];
        // Type 0 means one part, an odd type two, and any other even type three. A chick's unused
        // colours repeat color1, so a two-part egg gives color1, color2, color1.
        const bool onePart = desc->type == 0;
        const bool threeParts = desc->type != 0 && desc->type % 2 == 0;
        EXPECT_EQ(chick.color1, desc->color1);
        EXPECT_EQ(chick.color2, onePart ? desc->color1 : desc->color2);
        EXPECT_EQ(chick.color3, threeParts ? desc->color3 : desc->color1);
    }
    EXPECT_EQ(zl::Shared::getNumberOfFinishedLevel(false), 1);
    ASSERT_TRUE(runUntil([&] { return running<MainGame2>() != nullptr; }, 5.f));
    EXPECT_EQ(running<MainGame2>()->getLevel(), 5);
}

TEST_F(LevelScene, WithoutTheMotherTheLevelStillStartsAndCanBeWon) {
    // The package with every file but the mother's animation.
    support::TempDir copy;
    const fs::path sd = support::assetDir() / "SD";
    for (const auto& entry : fs::directory_iterator(sd)) {
        // This folder is rebuilt as a real directory below, because linking it whole would bring
        // the mother's file along.
        if (entry.path().filename() == "animations") continue;
        fs::create_directory_symlink(entry.path(), copy.path() / entry.path().filename());
    }
    fs::create_directories(copy.path() / "animations");
    for (const auto& entry : fs::directory_iterator(sd / "animations"))
        if (entry.path().filename() != "matka.qma")
            fs::create_symlink(entry.path(), copy.path() / "animations" / entry.path().filename());
    auto* files = engine::FileUtils::getInstance();
    // Replaces the search paths, so the animation is not found through the full asset folder.
    files->setSearchPaths({copy.withSlash(), "zlSD"});

    start(0);
    EXPECT_EQ(game->bird, nullptr);
    watch(4.3f);
    EXPECT_TRUE(game->controlDisabled);
    ASSERT_TRUE(waitForControls(1.f));
    paintLevel();
    EXPECT_TRUE(game->lastCheckSolved);
    ASSERT_TRUE(runUntil([&] { return game->currentLevel == 1 && controlsOn(); }, 15.f));
    EXPECT_TRUE(stored("level1_0"));
}

TEST_F(LevelScene, ALevelOutsideTheListOpensThePackSelection) {
    (void)LevelDescManager::shared();  // read once, before the cut
    // The list is static and would stay cut for later tests in the same process, so it is copied
    // here and put back at the end.
    const auto saved = LevelDescManager::data;
    while (LevelDescManager::data.size() > 3) LevelDescManager::data.popBack();
    for (int level : {10, 2}) {
        SCOPED_TRACE(level);
        selections.clear();
        LevelManager::currLevel = level;
        // start() is not used because it expects a level layer, and level 10 lies outside the
        // shortened list of 0 to 2. Level 2 opens normally and runs off the end only when it is
        // done.
        zl::NativeManager::shared()->replaceScene(MainGame::scene({}), 1);
        frames(2);
        game = running<MainGame>();
        if (level == 2) {
            ASSERT_NE(game, nullptr);
            ASSERT_TRUE(waitForControls());
            game->levelDone();  // level 3 is past the list's end
        }
        watch(level == 2 ? 7.f : 1.f);
        EXPECT_EQ(selections.size(), 1u);
        EXPECT_NE(running<SelectLevelScene2>(), nullptr);
    }
    LevelDescManager::data = saved;
}

TEST_F(LevelScene, TheRemotesPressesPaintWithThePotAtThePartFocused) {
    start(0);
    ASSERT_TRUE(waitForControls());
    ASSERT_EQ(game->eggSlots, 1);
    ASSERT_EQ(game->focusList.size(), 3u + 1u + 2u);
    EXPECT_EQ(game->focusList[3], game->bigEgg);
    EXPECT_EQ(game->focusList[4], game->duster);
    // A remote press works by index in the focus list: the three pots, then the egg's parts, then
    // the duster at 4. Level 0 has a single red part, so this one pair of presses solves it.
    game->simulatePressButton(2);  // red
    game->simulatePressButton(game->firstEggSlot);
    frames(2);
    EXPECT_EQ(game->bigEgg->newColors[0], kRed);
    EXPECT_TRUE(game->lastCheckSolved);
}

} // namespace

namespace {

TEST_F(LevelScene, APotSelectedInAnEarlierSceneDoesNotPaintThisEgg) {
    for (int pot = 0; pot < 3; ++pot) {
        SCOPED_TRACE(pot);
        // The selected pot is a static that outlives a scene. It is set before entering to imitate
        // a leftover choice, which the new visit must reset to -1 so that a bare tap leaves the
        // egg white.
        Paint::id = pot;
        start(0);
        EXPECT_EQ(Paint::id, -1);
        ASSERT_TRUE(waitForControls());
        const Vec2 at = pointIn(1);
        press(at);
        frames();
        release(at);
        frames(2);
        EXPECT_EQ(game->bigEgg->newColors[0], engine::Color3B::WHITE);
    }
}

} // namespace

namespace {

TEST_F(LevelScene, TheFlightOutLeavesForTheMenuAndRestartGoesBackAPack) {
    start(3);
    EXPECT_EQ(game->getSoundQueue(), game->soundQueue);
    ASSERT_TRUE(waitForControls());
    game->sendBirdAway();
    watch(0.9f);
    EXPECT_EQ(running<MenuScene>(), nullptr);
    watch(0.2f);
    EXPECT_NE(dynamic_cast<engine::TransitionSlideInL*>(director()->getRunningScene()), nullptr);
    watch(0.6f);
    EXPECT_NE(running<MenuScene>(), nullptr);

    // Restarting goes back five levels, from 7 to 2, and starts without birds. The pointer is
    // fetched again because the earlier visit has already given way to the menu.
    LevelManager::currLevel = 7;
    MainGame::restartLevel();
    frames(2);
    game = running<MainGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->currentLevel, 2);
    EXPECT_TRUE(game->birds.empty());
}

} // namespace

namespace {

TEST_F(LevelScene, AReplayedPackWhoseStickerIsOwnedBringsNoNewSticker) {
    ASSERT_TRUE(SpecialObjectsManager::shared()->markLevelStickerWon(1));
    start(4);
    game->levelDone();
    ASSERT_TRUE(runUntil([&] { return log->contains("reward level"); }, 10.f));
    // Sticker 0 appears in the log because sticker 1 was already owned. One bird is reported
    // because the visit began with none and finished a single level.
    EXPECT_TRUE(log->contains("reward level 5 sticker 0 birds 1"));
    EXPECT_FALSE(game->newSticker);
}

} // namespace
