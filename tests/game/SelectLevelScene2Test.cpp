/*
 * Drives the pack selection screen on a running stage. Progress goes into the shared LevelManager
 * first, then open() makes a fresh scene through the Director, and the checks look at its button
 * records, its menu nodes, the sounds played and the scene that follows. LevelManager and the
 * Director outlive a single scene, so a test that depends on progress sets it before open(), and
 * TearDown puts an empty scene in place before the stage goes.
 */
#include "game/SelectLevelScene2.h"

#include <gtest/gtest.h>

#include "TestAnimations.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "game/Freeplay.h"
#include "game/LevelManager.h"
#include "game/MainGame.h"
#include "game/MenuScene.h"
#include "ui/MMenu.h"

namespace {

const std::string kFolder = "select_level_screen/sls_buttons/";

class PackSelection : public gametest::OwnFilesStage {
protected:
    void SetUp() override {
        OwnFilesStage::SetUp();
        zl::Shared::setNumberOfLevelsCount(60, 0);  // as the info list says
    }
    void TearDown() override {
        // The empty scene takes over while the stage still stands; the two frames let the swap
        // happen, so the tested scene no longer runs when the base class tears down.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        frames(2);
        OwnFilesStage::TearDown();
    }
    static void finishPacks(int packs) {
        // Levels count from 0 with five to a pack: 3 packs mark levels 0 to 14, and pack 4 begins
        // at level 15.
        for (int level = 0; level < packs * 5; ++level) LevelManager::shared()->addCompletedLevel(level);
    }
    SelectLevelScene2* open() {
        engine::Director::getInstance()->replaceScene(SelectLevelScene2::scene(false));
        frames(2);
        return layerOf<SelectLevelScene2>();
    }
    template <class T>
    [[nodiscard]] T* layerOf() const {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        // Only direct children of the running scene are tried, and the first match wins; null
        // means that the scene on stage has no such layer.
        for (engine::Node* child : s->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    [[nodiscard]] static bool inTransition() {
        return dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
    }
};

struct PackCase {
    int packs;
    std::vector<std::string> images;  // without the folder
    int centredOn;                    // the button index brought on screen
};

TEST_F(PackSelection, ButtonsFollowTheFinishedPacks) {
    // No progress, some progress and all twelve packs. The free painting button (index 12) is
    // already open with 3 packs, while unlimited mode (index 13) still shows its locked picture
    // there. With 12 packs finished no next pack is left, so the view centres on index 12.
    const std::vector<PackCase> cases = {
        {0,
         {"01_unlocked", "02_locked", "03_locked", "04_locked", "05_locked", "06_locked", "07_locked", "08_locked",
          "09_locked", "10_locked", "11_locked", "12_locked", "crazy_egg_locked", "unlimited_mode_locked"},
         0},
        {3,
         {"01_complete", "02_complete", "03_complete", "04_unlocked", "05_locked", "06_locked", "07_locked",
          "08_locked", "09_locked", "10_locked", "11_locked", "12_locked", "crazy_egg", "unlimited_mode_locked"},
         3},
        {12,
         {"01_complete", "02_complete", "03_complete", "04_complete", "05_complete", "06_complete", "07_complete",
          "08_complete", "09_complete", "10_complete", "11_complete", "12_complete", "crazy_egg", "unlimited_mode"},
         12},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.packs);
        // The manager keeps its levels from one case to the next, so all 60 (12 packs of 5) are
        // cleared before the new ones are marked.
        for (int level = 0; level < 60; ++level) LevelManager::shared()->removeCompletedLevel(level);
        finishPacks(c.packs);
        SelectLevelScene2* packs = open();
        ASSERT_NE(packs, nullptr);
        EXPECT_EQ(packs->getFinishedPacks(), c.packs);
        const std::vector<zl::ButtonInfo> records = packs->load_buttons();
        ASSERT_EQ(records.size(), 14u);
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].image, kFolder + c.images[i]) << i;
            EXPECT_EQ(records[i].position, SelectLevelScene2::button_positions[i]) << i;
        }
        // Locked packs 2 and 3 and a locked free painting do nothing at all.
        EXPECT_EQ(static_cast<bool>(records[1].callback), c.packs >= 1);
        EXPECT_EQ(static_cast<bool>(records[12].callback), c.packs > 2);
        // Unlike free painting, the unlimited mode button has a callback even while its picture is
        // the locked one.
        EXPECT_TRUE(static_cast<bool>(records[13].callback));

        // Every button comes, the labels with them, and the view brings the
        // current pack on screen once.
        run(12.f);
        ASSERT_TRUE(packs->isCentred());
        EXPECT_TRUE(packs->areLabelsDone());
        zl::MMenu* menu = packs->getLevelMenu();
        ASSERT_EQ(menu->getChildrenCount(), 14u);
        engine::Node* current = menu->getChildByTag(c.centredOn);
        // World coordinates take the menu's own shift into account, so this tells whether the
        // button lies within the 1366 points of the stage's width.
        const float x = current->convertToWorldSpaceAR(engine::Vec2::ZERO).x;
        EXPECT_GT(x, 0.f);
        EXPECT_LT(x, 1366.f);
        int pulsing = 0;
        // Counts the buttons with an action still running, so the entrance actions must be over by
        // now. With 3 packs finished only the button with tag 3 may move; with 12 none may.
        for (engine::Node* b : menu->getChildren()) pulsing += b->getNumberOfRunningActions() > 0 ? 1 : 0;
        EXPECT_EQ(pulsing, c.packs == 12 ? 0 : 1);
        if (c.packs < 12) {
            EXPECT_GT(menu->getChildByTag(c.packs)->getNumberOfRunningActions(), 0u);
        }
    }
}

TEST_F(PackSelection, ModeButtonsCarryTheirEnglishNames) {
    SelectLevelScene2* packs = open();
    run(3.f);
    ASSERT_TRUE(packs->areLabelsDone());
    // Tags equal the button indices. A button without a label gives an empty string, which shows
    // up as a failed comparison.
    auto labelOf = [&](int tag) -> std::string {
        for (engine::Node* child : packs->getLevelMenu()->getChildByTag(tag)->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
        return "";
    };
    EXPECT_EQ(labelOf(12), "Ruzaz Ive");
    EXPECT_EQ(labelOf(13), "Unlimited Mode");
}

TEST_F(PackSelection, ACompletePackOpensItsFirstLevelFromBelow) {
    // Marks levels 0 to 24, so pack 4 (levels 15 to 19) is complete and not merely open.
    finishPacks(5);
    SelectLevelScene2* packs = open();
    packs->goToLevel(15, nullptr);  // pack 4's button
    EXPECT_TRUE(played("zlsounds/click.mp3"));
    EXPECT_EQ(LevelManager::currLevel, 15);
    frames();
    EXPECT_TRUE(inTransition());
    run(1.f);
    EXPECT_NE(layerOf<MainGame>(), nullptr);
}

TEST_F(PackSelection, PacksBeyondTheNextOpenOneOnlyClick) {
    // Leaves levels 0, 1, 2, 3 and 7 completed. Five levels still count as one finished pack, so
    // pack 2 is open although level 4, just before it, is not done.
    finishPacks(1);
    LevelManager::shared()->removeCompletedLevel(4);  // the count stays, the pack's last level is gone
    LevelManager::shared()->addCompletedLevel(7);
    SelectLevelScene2* packs = open();
    ASSERT_EQ(packs->getFinishedPacks(), 1);
    // A static value that may still hold another test's level; from 0, a wrongly accepted click
    // would show.
    LevelManager::currLevel = 0;
    packs->goToLevel(10, nullptr);  // beyond the open pack
    packs->goToLevel(5, nullptr);   // open, but level 4 is not finished
    // This record has a callback although its pack is locked; calling it gives the third click and
    // leads nowhere.
    packs->load_buttons()[5].callback(nullptr);  // a locked pack 6
    EXPECT_EQ(count("zlsounds/click.mp3"), 3);
    EXPECT_EQ(LevelManager::currLevel, 0);
    // Gives a scene change time to show; the same layer must still be on stage afterwards.
    frames(3);
    EXPECT_EQ(layerOf<SelectLevelScene2>(), packs);
}

TEST_F(PackSelection, HomeGoesStraightToTheMenu) {
    SelectLevelScene2* packs = open();
    packs->goHome();
    frames();
    EXPECT_FALSE(inTransition());
    EXPECT_NE(layerOf<MenuScene>(), nullptr);
}

} // namespace
