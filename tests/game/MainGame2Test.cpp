/*
 * Runs the reward scene through its outcomes: no sticker, a present to unwrap, an early exit to
 * free painting, and the unlimited mode's random sticker. The fixture enters the scene for a
 * level, advances frames, and finds out where the game went by looking for a layer of a given type
 * in the running scene. Most tests depend on the timing of the scene, so waits are bounded by
 * seconds and not by events alone. Stored stickers belong to the profile chosen in SetUp.
 */
#include "game/MainGame2.h"

#include <gtest/gtest.h>

#include <functional>

#include "TestAnimations.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "game/FreePlayObject.h"
#include "game/Freeplay.h"
#include "game/Gift.h"
#include "game/InfinityScene.h"
#include "game/LevelManager.h"
#include "game/MainGame.h"
#include "game/SelectLevelScene2.h"
#include "game/SpecialObjectsManager.h"
#include "support/Jvm.h"

namespace {

class RewardScene : public gametest::OwnFilesStage {
protected:
    void SetUp() override {
        OwnFilesStage::SetUp();
        // The profile is chosen before stored stickers are cleared, because their keys begin with
        // its id.
        zl::Shared::setSelectedProfileId("kid");
        SpecialObjectsManager::shared()->readObjects();
        SpecialObjectsManager::shared()->removeObjectsFromCCDefault();
    }
    void TearDown() override {
        // An empty scene takes over and gets two frames, so the reward scene is gone before the
        // base class takes its stage down.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        frames(2);
        OwnFilesStage::TearDown();
    }
    MainGame2* enter(int level, bool give) {
        engine::Scene* s = MainGame2::scene(level, give, {});
        EXPECT_NE(s, nullptr);
        engine::Director::getInstance()->replaceScene(s);
        // The frames let the replacement become the running scene; without them the lookup below
        // could still see the previous one.
        frames(2);
        return layerOf<MainGame2>();
    }
    // Looks only at direct children of the running scene, so it gives null while a different
    // scene, such as a slide between two, is on top.
    template <class T>
    [[nodiscard]] T* layerOf() const {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (engine::Node* child : s->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // Frames until `done`; false when `seconds` pass first.  Counts the
    // running scenes seen on the way.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        // Time is counted at 60 frames a second, and the condition is tested before each frame and
        // once after the last. A caller that wants sceneChanges must first set lastScene to the
        // running scene and zero the count, or the scene already on screen is counted as well.
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            frames();
            engine::Scene* now = engine::Director::getInstance()->getRunningScene();
            if (now != lastScene) {
                lastScene = now;
                ++sceneChanges;
            }
        }
        return done();
    }
    void unwrap() {
        // The gift exists from the start, so being attached to a parent is what shows it has
        // appeared. An assertion that fails here ends only this helper, and the calling test goes
        // on.
        ASSERT_TRUE(runUntil([this] { return layerOf<MainGame2>() && layerOf<MainGame2>()->getGift() &&
                                             layerOf<MainGame2>()->getGift()->getParent(); },
                             10.f));
        run(1.2f);  // faded in
        for (int n = 0; n < 4; ++n) {
            tap(683, 384);
            frames();
        }
    }
    static bool stored(const std::string& key) { return engine::UserDefault::getInstance()->getBoolForKey(key, false); }

    engine::Scene* lastScene = nullptr;
    int sceneChanges = 0;
};

TEST_F(RewardScene, WithoutANewStickerTheBirdsFlyAndTheNextLevelFollows) {
    MainGame2* reward = enter(10, false);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getSticker(), nullptr);
    EXPECT_EQ(reward->getGift(), nullptr);
    EXPECT_EQ(reward->getFreePaintButton(), nullptr);
    EXPECT_TRUE(log->contains("no gift"));
    EXPECT_EQ(sound.music.back(), "sounds/bonus-bg.mp3");
    support::pressBack();  // does nothing here
    frames();
    EXPECT_EQ(layerOf<MainGame2>(), reward);
    ASSERT_TRUE(runUntil([this] { return layerOf<MainGame>() != nullptr; }, 12.f));
    EXPECT_TRUE(log->contains("Curr level 10"));
    EXPECT_EQ(sound.music.back(), "sounds/bg.mp3");
}

TEST_F(RewardScene, AfterTheLastPackTheBonusVideoPlaysThenThePackSelection) {
    // Levels run from 0 to 59, so 60 means that none is left to follow.
    enter(60, false);
    ASSERT_TRUE(runUntil([] { return !support::journalOf("HelperExt.playVideo").empty(); }, 12.f));
    EXPECT_NE(support::journalOf("HelperExt.playVideo").front().find("bonus"), std::string::npos);
    ASSERT_TRUE(runUntil([this] { return layerOf<SelectLevelScene2>() != nullptr; }, 30.f));
    EXPECT_EQ(layerOf<MainGame>(), nullptr);
}

TEST_F(RewardScene, FourTapsOpenThePresentAndTheStickerFliesBeforeTheNextLevel) {
    // Five levels make a pack, so finishing the first one, with level 5 next, earns the sticker
    // with index 1.
    FreePlayObject* sticker = SpecialObjectsManager::shared()->getLevelSticker(1);
    ASSERT_NE(sticker, nullptr);
    MainGame2* reward = enter(5, true);
    ASSERT_EQ(reward->getSticker(), sticker);
    run(8.f);
    EXPECT_EQ(reward->getGift()->getParent(), nullptr);  // not before 8.5 s
    unwrap();
    engine::Node* flying = reward->getChildByTag(-513);
    ASSERT_NE(flying, nullptr);
    ASSERT_NE(reward->getFreePaintButton(), nullptr);
    EXPECT_FALSE(reward->getFreePaintButton()->isEnabled());  // level 14 not finished
    run(5.1f);
    EXPECT_TRUE(played("sounds/spadnuti-objektu-do-ikony.mp3"));
    // The flight ends 100 units in from the right and bottom edges, at (1266, 100).
    EXPECT_NEAR(flying->getPositionX(), 1366.f - 100.f, 1.f);
    EXPECT_NEAR(flying->getPositionY(), 100.f, 1.f);
    EXPECT_FALSE(reward->getFreePaintButton()->isEnabled());
    ASSERT_TRUE(runUntil([this] { return layerOf<MainGame>() != nullptr; }, 4.f));
    EXPECT_TRUE(log->contains("Curr level 5"));
}

TEST_F(RewardScene, FreePaintingDuringTheFlightLeavesOnce) {
    // This is the level whose absence kept the button disabled in the test before.
    LevelManager::shared()->addCompletedLevel(14);
    MainGame2* reward = enter(5, true);
    unwrap();
    run(2.1f);  // the button is in place
    engine::MenuItem* button = reward->getFreePaintButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    const engine::Rect box = button->getBoundingBox();
    lastScene = engine::Director::getInstance()->getRunningScene();
    sceneChanges = 0;
    // The second tap arrives while the scene is already leaving and must not start another change.
    for (int n = 0; n < 2; ++n) {
        tap(box.getMidX(), box.getMidY());
        frames();
    }
    EXPECT_TRUE(reward->isLeaving());
    ASSERT_TRUE(runUntil([this] { return layerOf<Freeplay>() != nullptr; }, 3.f));
    // A condition that is never true simply lets six seconds pass while scene changes are still
    // counted.
    runUntil([] { return false; }, 6.f);  // the flight would have ended here
    EXPECT_NE(layerOf<Freeplay>(), nullptr);
    EXPECT_EQ(layerOf<MainGame>(), nullptr);
    EXPECT_FALSE(log->contains("Curr level"));
    EXPECT_EQ(sceneChanges, 2);  // the slide, then free painting
}

TEST_F(RewardScene, TheUnlimitedModeStoresItsStickerAtOnceAndGivesUpAfterTwoHundredDraws) {
    engine::Scene* scene = MainGame2::scene(MainGame2::kUnlimited, true, {});
    ASSERT_NE(scene, nullptr);
    // The scene is never made the running one, so layerOf cannot find its layer and the given
    // scene is searched directly.
    auto rewardIn = [](engine::Scene* s) -> MainGame2* {
        for (engine::Node* child : s->getChildren())
            if (auto* layer = dynamic_cast<MainGame2*>(child)) return layer;
        return nullptr;
    };
    MainGame2* reward = rewardIn(scene);
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->getSticker(), nullptr);
    EXPECT_TRUE(stored("kid" + reward->getSticker()->name));  // before the present was even shown
    const int index = reward->getSticker()->index;
    for (int reserved : {4, 5, 9, 16, 25, 29, 30, 32, 35, 44, 47, 51, 53, 55, 57, 58, 60})
        EXPECT_NE(index, reserved) << "a level or always-won sticker is never drawn";

    // With every sticker marked as won no draw can succeed, so the scene must stop trying and come
    // up without one. The list may have empty slots.
    for (FreePlayObject* o : SpecialObjectsManager::arr)
        if (o) engine::UserDefault::getInstance()->setBoolForKey(SpecialObjectsManager::wonKey(o->name), true);
    engine::LogCapture draws;
    engine::Scene* none = MainGame2::scene(MainGame2::kUnlimited, true, {});
    MainGame2* empty = rewardIn(none);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSticker(), nullptr);
    EXPECT_TRUE(draws.contains("no gift"));
    // Neither scene was ever run, so clearing the pool lets go of them here; reward and empty must
    // not be used afterwards.
    engine::AutoreleasePool::current().clear();
}

} // namespace
