// The game's main road as a child plays it, frame by frame with touches
// only: the splash, the menu's play button, the level-pack selection,
// the five levels of pack 1 painted with real strokes of the pots, the
// reward scene's present and on into the next level.
#include "ModeStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "game/Egg.h"
#include "game/Gift.h"
#include "game/LevelDesc.h"
#include "game/LevelManager.h"
#include "game/MainGame.h"
#include "game/MainGame2.h"
#include "game/MenuScene.h"
#include "game/Paint.h"
#include "game/SelectLevelScene2.h"
#include "game/FreePlayObject.h"
#include "game/SpecialObjectsManager.h"
#include "game/SplashScene.h"
#include "game/TutorialScene.h"
#include "game/Util.h"
#include "net/UpdaterManager.h"
#include "ui/MMenu.h"
#include "ui/StandardButtons.h"

namespace {

using engine::Color3B;
using engine::Vec2;

class MainRoad : public modetest::ModeStage {
protected:
    void SetUp() override {
        ModeStage::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        zl::Shared::langString = "en";
        MenuScene::lastMenuLanguage().clear();  // as at process start
    }
    void TearDown() override {
        director()->replaceScene(engine::Scene::create());
        frames(2);
        MenuScene::lastMenuLanguage().clear();
        ModeStage::TearDown();
    }

    [[nodiscard]] bool inTransition() const {
        return dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()) != nullptr;
    }

    // As the stage's, and every reward scene and update flow seen on the way
    // is counted.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            frames();
            if (auto* reward = running<MainGame2>()) rewards.insert(reward);
            if (auto* menu = running<MenuScene>())
                for (engine::Node* child : menu->getChildren())
                    if (dynamic_cast<zl::UpdaterManager*>(child)) updaters.insert(child);
        }
        return done();
    }
    void watch(float seconds) { (void)runUntil([] { return false; }, seconds); }

    void tap(const Vec2& p) {
        press(p);
        frames();
        release(p);
        frames();
    }
    // The middle of a node's box on screen.
    static Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    }
    static bool onScreen(const Vec2& p) { return p.x > 0.f && p.x < 1366.f && p.y > 0.f && p.y < 768.f; }
    // Frames until the node stands on screen and has not moved for a
    // quarter of a second; false when `seconds` pass first.
    bool waitUntilSettled(const std::function<engine::Node*()>& node, float seconds) {
        Vec2 last{-1.f, -1.f};
        int still = 0;
        return runUntil(
            [&] {
                engine::Node* n = node();
                if (!n) return false;
                const Vec2 now = centreOf(n);
                still = now.distance(last) < 0.01f ? still + 1 : 0;
                last = now;
                return onScreen(now) && still >= 15;
            },
            seconds);
    }

    static Paint* potFor(MainGame* game, const Color3B& paint) {
        if (paint == GameColors::yellow) return game->yellowPot;
        if (paint == GameColors::blue) return game->bluePot;
        return game->redPot;
    }
    // Waits for the controls of the level on screen, then paints every part to its target.
    void solveLevel(MainGame* game) {
        ASSERT_TRUE(runUntil([game] { return !game->controlDisabled; }, 15.f));
        const LevelDesc* level = game->levels.at(static_cast<size_t>(game->currentLevel));
        const Color3B all[] = {level->color1, level->color2, level->color3};
        for (int part = 1; part <= game->bigEgg->getParts(); ++part)
            for (const Color3B& paint : recipe(all[part - 1]))
                stroke(potFor(game, paint), pointIn(game->bigEgg, part));
        EXPECT_TRUE(game->lastCheckSolved);
    }

    static std::string profileKey(const std::string& key) { return zl::Shared::getSelectedProfileId() + key; }
    static int storedInt(const std::string& key) {
        return zl::DataStorage::get<int>(profileKey(key), zl::PersistentData, -1);
    }

    std::set<MainGame2*> rewards;
    std::set<engine::Node*> updaters;
};

TEST_F(MainRoad, SplashThroughPackOneToTheReward) {
    zl::DataStorage::set(profileKey("tuturialDone"), true, zl::PersistentData);

    // The white splash gives way to the menu by itself.
    director()->replaceScene(SplashScene::scene());
    frames(2);
    ASSERT_NE(running<SplashScene>(), nullptr);
    ASSERT_TRUE(runUntil([this] { return running<MenuScene>() != nullptr; }, 3.f));
    MenuScene* menu = running<MenuScene>();

    // Play, once the bar has moved in.
    ASSERT_TRUE(waitUntilSettled([menu] { return menu->getButtons()->getButton(zl::StandardButtons::Play); }, 10.f));
    tap(centreOf(menu->getButtons()->getButton(zl::StandardButtons::Play)));
    EXPECT_TRUE(menu->isPlayPressed());
    EXPECT_TRUE(updaters.empty()) << "no content update in English";

    // The tutorial is marked as seen: the level-pack selection, and pack 1's button.
    ASSERT_TRUE(runUntil([this] { return running<SelectLevelScene2>() != nullptr; }, 3.f));
    EXPECT_EQ(running<TutorialScene>(), nullptr);
    SelectLevelScene2* packs = running<SelectLevelScene2>();
    EXPECT_EQ(packs->getFinishedPacks(), 0);
    ASSERT_TRUE(runUntil([packs] { return packs->isCentred(); }, 15.f));
    ASSERT_TRUE(waitUntilSettled([packs] { return packs->getLevelMenu()->getChildByTag(0); }, 10.f));
    tap(centreOf(packs->getLevelMenu()->getChildByTag(0)));
    EXPECT_EQ(LevelManager::currLevel, 0);

    // Pack 1: its five levels in one visit of the level scene.
    ASSERT_TRUE(runUntil([this] { return running<MainGame>() != nullptr && !inTransition(); }, 3.f));
    MainGame* game = running<MainGame>();
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(runUntil([game] { return !game->controlDisabled; }, 15.f));
        ASSERT_EQ(game->currentLevel, level);
        solveLevel(game);
        if (HasFatalFailure()) return;
    }

    // The reward scene: the bird show, then the present, opened with four taps.
    ASSERT_TRUE(runUntil([this] { return running<MainGame2>() != nullptr && !inTransition(); }, 20.f));
    MainGame2* reward = running<MainGame2>();
    EXPECT_EQ(reward->getLevel(), 5);
    FreePlayObject* sticker = SpecialObjectsManager::shared()->getLevelSticker(1);
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(reward->getSticker(), sticker);
    ASSERT_TRUE(runUntil([reward] { return reward->getGift() && reward->getGift()->getParent(); }, 10.f));
    watch(1.2f);  // faded in
    for (int n = 0; n < 4; ++n) tap(centreOf(reward->getGift()));
    ASSERT_NE(reward->getChildByTag(-513), nullptr) << "the sticker came out of the present";

    // On to the level after the pack.
    ASSERT_TRUE(runUntil([this] { return running<MainGame>() != nullptr && !inTransition(); }, 15.f));
    EXPECT_TRUE(log->contains("Curr level 5"));
    EXPECT_EQ(running<MainGame>()->currentLevel, 5);
    watch(1.f);
    EXPECT_EQ(rewards.size(), 1u) << "the reward scene came once";
    EXPECT_EQ(running<MainGame2>(), nullptr);

    // What the road stored.
    EXPECT_EQ(zl::Shared::getNumberOfFinishedLevel(false), 1);
    EXPECT_EQ(storedInt("sharedNumberOfFinishedLevel"), 1);
    EXPECT_EQ(storedInt("sharedLastPlayedLevel"), 5);  // pack 2 unlocked
    EXPECT_EQ(LevelManager::currLevel, 5);
    for (int level = 0; level < 5; ++level)
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(profileKey(LevelManager::keyForLevel(level)),
                                                                      false))
            << level;
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(profileKey(LevelManager::keyForLevel(5)), false));
    EXPECT_TRUE(SpecialObjectsManager::isWon(*sticker));
    EXPECT_TRUE(zl::DataStorage::get<bool>(profileKey("tuturialDone"), zl::PersistentData, false));
}

} // namespace
