/*
 * Runs the tutorial scene frame by frame while its scripted hand plays, and checks what that
 * leaves behind: the egg's colours, the stored flags, the help button and the scene that follows.
 * A test calls start() first, which keeps a plain pointer to the scene; secondDemoStarted() and
 * runToTheEnd() then step frames until their condition holds or the time is up. runToTheEnd() also
 * fills the list of colours that the tests compare. Once the tutorial has left the screen the
 * pointer serves for comparison only.
 */
#include "game/TutorialScene.h"

#include <fstream>

#include "ModeStage.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "game/Bird.h"
#include "game/Duster.h"
#include "game/MenuScene.h"
#include "game/MyDialog.h"
#include "support/TempDir.h"
#include "ui/MMenu.h"

namespace {

using modetest::Color3B;
using modetest::Vec2;

// Built anew at each call, because the flag belongs to the profile selected at that moment.
std::string doneKey() { return zl::Shared::getSelectedProfileId() + TutorialScene::kDoneKey; }

class Tutorial : public modetest::ModeStage {
protected:
    TutorialScene* start() {
        tutorial = enter<TutorialScene>(TutorialScene::scene({}, false));
        return tutorial;
    }
    // Frames until the tutorial has left; every new part-1 colour of the
    // egg on screen is recorded on the way.
    bool runToTheEnd(float seconds = 65.f) {
        return runUntil(
            [this] {
                // This comparison has to come first: it uses only the pointer's value, whereas the
                // lines below read the tutorial's members, which must not happen once the scene
                // has been replaced.
                if (running<TutorialScene>() != tutorial) return true;
                // There may be no egg on screen at some frames, so the pointer is tested each
                // time.
                if (tutorial->bigEgg) {
                    const Color3B now = tutorial->bigEgg->newColors[0];
                    // Repeats in a row collapse into one entry, but a colour that comes back later
                    // is recorded again: white, white, yellow, white becomes white, yellow, white.
                    if (colours.empty() || !(colours.back() == now)) colours.push_back(now);
                }
                return false;
            },
            seconds);
    }
    bool secondDemoStarted(float seconds = 30.f) {
        return runUntil([this] { return tutorial->secondDemo; }, seconds);
    }

    TutorialScene* tutorial = nullptr;
    std::vector<Color3B> colours;
};

TEST_F(Tutorial, TheHandPlaysBothDemonstrationsAndTheLevelSceneFollows) {
    start();
    EXPECT_TRUE(tutorial->levels.size() == 1u && tutorial->levels.at(0) == tutorial->demoLevel.get());
    EXPECT_FALSE(TutorialScene::isDone());
    ASSERT_TRUE(secondDemoStarted());
    // The first egg was painted yellow by the hand (it is gone now).
    EXPECT_TRUE(store()->getBoolForKey(zl::Shared::getSelectedProfileId() + "egg_0", false));
    EXPECT_EQ(tutorial->demoLevel->color1, GameColors::orange);

    // The help button 2.5 s into the second demonstration.
    watch(2.4f);
    // The two waits bracket the moment: no button after 2.4 s, a button after 2.6 s.
    EXPECT_EQ(tutorial->helpMenu->getChildByTag(MainGame::kHelpButtonTag), nullptr);
    watch(0.2f);
    EXPECT_NE(tutorial->helpMenu->getChildByTag(MainGame::kHelpButtonTag), nullptr);

    ASSERT_TRUE(runToTheEnd());
    // Recording starts with runToTheEnd(), so the first demonstration is not in the list. White
    // stands in it twice because the egg turns white again after green, before yellow and orange.
    const std::vector<Color3B> second{GameColors::white,  GameColors::yellow, GameColors::green,
                                      GameColors::white,  GameColors::yellow, GameColors::orange};
    EXPECT_EQ(colours, second);
    EXPECT_EQ(store()->getStringForKey(doneKey()), "1");
    watch(0.1f);
    auto* level = running<MainGame>();
    ASSERT_NE(level, nullptr);
    // Rules out that the MainGame found above is the tutorial itself.
    EXPECT_EQ(dynamic_cast<TutorialScene*>(level), nullptr);
    EXPECT_EQ(level->currentLevel, 0);
    // The level scene must be on screen directly, not wrapped in a transition that is still
    // running.
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(Tutorial, TheChildsOwnTouchesOnThePotsAndTheClothDoNothing) {
    start();
    // While the control is disabled an ignored touch would prove nothing, so the test waits until
    // touches are accepted.
    ASSERT_TRUE(runUntil([this] { return !tutorial->controlDisabled; }, 8.f));
    watch(0.5f);
    // The hand must not be pressing now, or its own drag could mix with the one made here.
    ASSERT_FALSE(tutorial->handPressed);
    for (Paint* tool : tutorial->demoTools) {
        const Vec2 from = tool->getPosition();
        const Vec2 to = tutorial->bigEgg->getPosition();
        press(from);
        frames();
        for (int i = 1; i <= 4; ++i) {
            // Moves in four equal steps, at 1/4, 2/4, 3/4 and 4/4 of the way, with frames between
            // them, so a tool that followed the finger would have time to do so.
            move(from + (to - from) * (static_cast<float>(i) / 4.f));
            frames();
        }
        release(to);
        frames(2);
        EXPECT_FALSE(tool->isHeld());
    }
    EXPECT_EQ(tutorial->bigEgg->newColors[0], GameColors::white);
    EXPECT_EQ(tutorial->duster->getPosition(), tutorial->dusterHome);
}

TEST_F(Tutorial, BackBeforeTheFlagGivesTheMenuAfterItTheLevelScene) {
    for (bool done : {false, true}) {
        SCOPED_TRACE(done ? "flag stored" : "first viewing");
        // Must be stored before start(), so that the tutorial already finds the flag when it is
        // entered.
        zl::DataStorage::set<bool>(doneKey(), done, true);
        start();
        watch(1.f);
        support::pressBack();
        frames(2);
        if (done) {
            EXPECT_NE(running<MainGame>(), nullptr);
            // Checked as well because a tutorial still on screen must not pass for the level
            // scene.
            EXPECT_EQ(running<TutorialScene>(), nullptr);
        } else {
            EXPECT_NE(running<MenuScene>(), nullptr);
        }
        EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
        EXPECT_FALSE(director()->isPaused());
    }
}

TEST_F(Tutorial, BackOnTheHelpClosesItAndTheTutorialStillEnds) {
    start();
    ASSERT_TRUE(secondDemoStarted());
    // 2.6 s is just past the moment the help button appears, so the help is opened when a child
    // could open it.
    watch(2.6f);
    tutorial->menuCallback(nullptr);
    ASSERT_NE(tutorial->getChildByTag(MainGame::kHelpDialogTag), nullptr);
    EXPECT_TRUE(director()->isPaused());
    // Lets time pass under the pause; the dialog must still be open for the back key after it.
    watch(1.f);
    support::pressBack();
    EXPECT_EQ(tutorial->getChildByTag(MainGame::kHelpDialogTag), nullptr);
    EXPECT_FALSE(director()->isPaused());
    // The same scene object goes on: closing the help neither leaves nor restarts the tutorial.
    EXPECT_EQ(running<TutorialScene>(), tutorial);
    ASSERT_TRUE(runToTheEnd(40.f));
    EXPECT_EQ(colours.back(), GameColors::orange);
    watch(0.1f);
    EXPECT_NE(running<MainGame>(), nullptr);
}

TEST_F(Tutorial, WithoutTheMotherBirdItStillEnds) {
    support::TempDir dir;
    // A file stream does not create folders, so the folder has to exist before the broken file is
    // written. The temporary folder then goes to the front of the search paths, which makes its
    // copy win over the real one.
    std::filesystem::create_directories(dir.path() / "animations");
    { std::ofstream(dir.path() / Bird::kFile) << "broken"; }
    auto* files = engine::FileUtils::getInstance();
    const auto paths = files->getSearchPaths();
    auto hidden = paths;
    hidden.insert(hidden.begin(), dir.path().string() + "/");
    files->setSearchPaths(hidden);
    start();
    // Restored before the first assertion: a failing ASSERT returns at once and would leave the
    // later tests with the broken file in their search paths.
    files->setSearchPaths(paths);
    ASSERT_EQ(tutorial->bird, nullptr);
    ASSERT_TRUE(runToTheEnd());
    EXPECT_EQ(colours.back(), GameColors::orange);
    EXPECT_TRUE(TutorialScene::isDone());
    watch(0.1f);
    EXPECT_NE(running<MainGame>(), nullptr);
}

// The hand's touch is in design points, so it hits the pots on any frame.
class TutorialOnATablet : public Tutorial {
protected:
    // A 4:3 frame, so that the whole demonstration runs on another frame size than the plain
    // fixture's.
    [[nodiscard]] engine::Size frameSize() const override { return {2048.f, 1536.f}; }
};

TEST_F(TutorialOnATablet, TheHandStillPaintsTheEgg) {
    start();
    ASSERT_TRUE(runUntil([this] { return tutorial->secondDemo; }, 25.f));
    EXPECT_TRUE(store()->getBoolForKey(zl::Shared::getSelectedProfileId() + "egg_0", false));
    ASSERT_TRUE(runToTheEnd());
    EXPECT_EQ(colours.back(), GameColors::orange);
}

} // namespace
