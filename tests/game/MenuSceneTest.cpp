/*
 * Enters the real main menu through the director and checks what an entry does to stored progress
 * and the content update, and how the menu answers play presses, the logo, taps and the back key.
 * The fixture writes small pictures and a sticker list and sets a profile and language;
 * enterMenu() then replaces the running scene and returns the layer found in it. The tests move
 * time on with run() or frames() and read the result from the layer, the director, the log or the
 * stores. The language values are static, so they are put back after a test as well as before it.
 */
#include "game/MenuScene.h"

#include <gtest/gtest.h>

#include "TestAnimations.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PNGCodec.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "game/Bird.h"
#include "game/LevelManager.h"
#include "game/Preloader.h"
#include "game/SelectLevelScene2.h"
#include "game/SplashScene.h"
#include "game/SpecialObjectsManager.h"
#include "game/TutorialScene.h"
#include "net/UpdaterManager.h"
#include "net/UpdaterWrapper.h"
#include "support/DialogStage.h"
#include "ui/AlertDialog2.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"
#include "ui/MMenu.h"
#include "ui/StandardButtons.h"

namespace {

using engine::Value;
using engine::ValueMap;

class MainMenu : public gametest::OwnFilesStage {
protected:
    void SetUp() override {
        OwnFilesStage::SetUp();
        MenuScene::lastMenuLanguage().clear();  // as at process start
        zl::Shared::langString = "en";
        // The stored keys in these tests start with this profile id, as in "kidegg_1",
        // "kidsticker02" and "kidtuturialDone".
        zl::Shared::setSelectedProfileId("kid");
        writeStickers();
        // writeFile() is told 4 channels per pixel, so the buffer must hold 300 * 120 * 4 = 144000
        // bytes.
        std::vector<std::uint8_t> pixels(300 * 120 * 4, 180);
        ASSERT_TRUE(engine::png::writeFile(file("logo.png").string(), pixels.data(), 300, 120, 4));
    }
    void TearDown() override {
        // An empty scene takes the menu's place, and two frames let the change happen, before the
        // language values are reset and the base stage is taken down.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        frames(2);
        MenuScene::lastMenuLanguage().clear();
        zl::Shared::langString = "en";
        OwnFilesStage::TearDown();
    }
    // Writes a list of three entries, "object01" to "object03", named "sticker01" to "sticker03",
    // so that the "kidsticker02" flag belongs to a sticker the manager knows.
    void writeStickers() {
        ValueMap objects;
        for (int n = 1; n <= 3; ++n) {
            ValueMap p{{"name", Value("sticker0" + std::to_string(n))}, {"path", Value("s.png")},
                       {"xPos", Value(0)},  {"yPos", Value(0)},  {"rotation", Value(0)}, {"type", Value(5001)}};
            objects["object0" + std::to_string(n)] = Value(ValueMap{{"properties", Value(std::move(p))}});
        }
        const ValueMap list{{"objects", Value(std::move(objects))}};
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(list, file("objects.plist").string()));
        // The manager reads the list from disk, so this has to follow the write.
        SpecialObjectsManager::shared()->readObjects();
    }
    // A new menu as the go-to-menu function shows it, on screen and entered.
    MenuScene* enterMenu() {
        // The layer is looked up again in the running scene, so a null result means that the
        // change did not bring a MenuScene on screen.
        engine::Director::getInstance()->replaceScene(MenuScene::scene());
        frames(2);
        return runningMenu();
    }
    [[nodiscard]] MenuScene* runningMenu() const { return layerOf<MenuScene>(); }
    // Looks at the direct children of the running scene only and returns the first of class T. The
    // answer is null without a running scene as well as without a match, so the tests also use it
    // to ask which scene is showing.
    template <class T>
    [[nodiscard]] T* layerOf() const {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (engine::Node* child : s->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // A missing key reads as false, so a false answer fits both a removed flag and one stored as
    // false.
    static bool stored(const std::string& key) { return engine::UserDefault::getInstance()->getBoolForKey(key, false); }
    // Calls the callback directly with the play button as sender, so no touch or hit test is
    // involved.
    static void play(MenuScene* menu) { menu->menuCallback(menu->getButtons()->getButton(zl::StandardButtons::Play)); }
};

// The first two entries start from the same progress, which shows that the wipe is not limited to
// the first visit. The third entry follows a finished pack and must leave everything in place.
TEST_F(MainMenu, NoFinishedPackWipesTheGameAtEveryEntryButKeepsThePlainEggAndTheTutorial) {
    auto* defaults = engine::UserDefault::getInstance();
    // Sets values that a wipe would visibly change. It has to run before each entry, because the
    // entry before may have cleared them.
    auto progress = [&] {
        for (int level : {0, 1, 2, 3, 7}) LevelManager::shared()->addCompletedLevel(level);
        for (int n = 0; n <= 11; ++n) defaults->setBoolForKey("kidegg_" + std::to_string(n), true);
        defaults->setBoolForKey("kidsticker02", true);
        LevelManager::shared()->setInfinityCounter(7);
        LevelManager::currLevel = 3;
    };
    zl::DataStorage::set("kidtuturialDone", true, zl::PersistentData);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        progress();
        enterMenu();
        EXPECT_EQ(LevelManager::shared()->getNbLevelCompleted(), 0);
        EXPECT_FALSE(stored("kidsticker02"));
        // Starts at 1 because key 0 is the one egg that outlives the wipe.
        for (int n = 1; n <= 11; ++n) EXPECT_FALSE(stored("kidegg_" + std::to_string(n))) << n;
        EXPECT_TRUE(stored("kidegg_0"));
        EXPECT_EQ(LevelManager::getInfinityCounter(), 0);
        EXPECT_EQ(LevelManager::currLevel, 0);
        EXPECT_TRUE(zl::DataStorage::get<bool>("kidtuturialDone", zl::PersistentData, false));
    }

    // With a finished pack the progress stays.
    zl::Shared::resetNumberOfFinishLevelTo(1, false);
    progress();
    enterMenu();
    // Levels 0, 1, 2, 3 and 7 were added, so an untouched count is 5.
    EXPECT_EQ(LevelManager::shared()->getNbLevelCompleted(), 5);
    EXPECT_TRUE(stored("kidsticker02"));
    EXPECT_TRUE(stored("kidegg_11"));
    EXPECT_EQ(LevelManager::getInfinityCounter(), 7);
}

// The answer has three states: no value for English and Chinese, true when the language differs
// from the last one, and false when it is the same or none was recorded. So "fr" after "de" gives
// true and "de" after "" gives false.
TEST_F(MainMenu, ContentUpdateRunsForEveryLanguageButEnglishAndChinese) {
    EXPECT_EQ(MenuScene::contentUpdateFor("de", ""), false);  // the first entry of the process
    EXPECT_EQ(MenuScene::contentUpdateFor("de", "de"), false);
    EXPECT_EQ(MenuScene::contentUpdateFor("fr", "de"), true);
    EXPECT_EQ(MenuScene::contentUpdateFor("fr", "en"), true);
    // The language rule comes before the comparison: "en" differs from "de" and still gives no
    // value.
    EXPECT_EQ(MenuScene::contentUpdateFor("en", "de"), std::nullopt);
    EXPECT_EQ(MenuScene::contentUpdateFor("zh", ""), std::nullopt);

    // German runs the update (offline here, so its flow ends at once and
    // takes its node away); English and Chinese start nothing, yet every
    // language is recorded.
    const auto online = zl::UpdaterManager::connectionCheck;
    // The check is shared by the whole process, so the function saved above is put back once the
    // German visit has been looked at.
    zl::UpdaterManager::connectionCheck = [] { return false; };
    zl::Shared::langString = "de";
    MenuScene* german = enterMenu();
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(zl::UpdaterWrapper::getLang(), "de");
    for (engine::Node* child : german->getChildren()) EXPECT_EQ(dynamic_cast<zl::UpdaterManager*>(child), nullptr);
    EXPECT_EQ(MenuScene::lastMenuLanguage(), "de");
    zl::UpdaterManager::connectionCheck = online;
    // Clears the "de" left by the German visit. Were it still set, getLang() would return it in
    // the loop below and both passes would fail.
    zl::UpdaterWrapper::setLang("");
    for (const char* language : {"en", "zh"}) {
        zl::Shared::langString = language;
        MenuScene* menu = enterMenu();
        ASSERT_NE(menu, nullptr);
        for (engine::Node* child : menu->getChildren()) EXPECT_EQ(dynamic_cast<zl::UpdaterManager*>(child), nullptr);
        EXPECT_EQ(MenuScene::lastMenuLanguage(), language);
        EXPECT_EQ(zl::UpdaterWrapper::getLang(), language);  // the current one: nobody set another
    }
}

// The second press comes 0.2 s after the first. At 0.6 s the new scene is running, and one more
// second must not replace it, so the second press started no change of its own.
TEST_F(MainMenu, PlayLeavesOnceForTheTutorialOrThePackSelection) {
    for (bool tutorialDone : {false, true}) {
        SCOPED_TRACE(tutorialDone);
        zl::DataStorage::set("kidtuturialDone", tutorialDone, zl::PersistentData);
        MenuScene* menu = enterMenu();
        run(1.f);
        play(menu);
        run(0.2f);
        play(menu);  // a second press while the first is under way
        EXPECT_TRUE(menu->isPlayPressed());
        run(0.4f);
        // The scene is kept by pointer, so even another scene of the same class would count as a
        // second change.
        engine::Scene* first = engine::Director::getInstance()->getRunningScene();
        if (tutorialDone) EXPECT_NE(layerOf<SelectLevelScene2>(), nullptr);
        else EXPECT_NE(layerOf<TutorialScene>(), nullptr);
        run(1.f);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first);  // no second change
    }
}

TEST_F(MainMenu, TheLogoSlidesInAndPlaysLikeThePlayButton) {
    // With the tutorial done, play leads to the pack selection, which the last check expects.
    zl::DataStorage::set("kidtuturialDone", true, zl::PersistentData);
    MenuScene* menu = enterMenu();
    // The logo is added late: the menu is still empty at 3.4 s, holds the logo left of the screen
    // at 3.6 s, and has it at rest by 4.7 s.
    run(3.4f);
    EXPECT_EQ(menu->getLogoMenu()->getChildrenCount(), 0u);
    run(0.2f);
    ASSERT_EQ(menu->getLogoMenu()->getChildrenCount(), 1u);
    engine::Node* logo = menu->getLogoMenu()->getChildren().at(0);
    EXPECT_LT(logo->getPositionX(), 0.f);
    run(1.1f);
    EXPECT_FLOAT_EQ(logo->getPositionX(), 683.f);
    // 768 - 80 = 688, so the tap below at (683, 688) lands on the resting logo.
    EXPECT_FLOAT_EQ(logo->getPositionY(), 768.f - 80.f);
    tap(683.f, 688.f);
    EXPECT_TRUE(menu->isPlayPressed());
    EXPECT_TRUE(played("zlsounds/click.mp3"));
    run(0.6f);
    EXPECT_NE(layerOf<SelectLevelScene2>(), nullptr);
}

TEST_F(MainMenu, TheBirdFliesInLandsAndIdlesAtEveryCheck) {
    MenuScene* menu = enterMenu();
    Bird* bird = menu->getBird();
    // Stops the test here if the bird could not be made, since the lines below use the pointer.
    ASSERT_NE(bird, nullptr) << "the packaged mother bird";
    EXPECT_TRUE(bird->isVisible());
    EXPECT_TRUE(played("sounds/effect-prilet.mp3"));
    run(3.3f);
    // The landing place is (683 - 311, 384 + 28) = (372, 412), reached within 3.3 s of the entry.
    EXPECT_FLOAT_EQ(bird->getPositionX(), 683.f - 311.f);
    EXPECT_FLOAT_EQ(bird->getPositionY(), 384.f + 28.f);
    run(1.8f);
    EXPECT_TRUE(log->contains("checkIdle 50"));
    // Only the text "rand " is looked for, so the check does not depend on the number drawn.
    EXPECT_TRUE(log->contains("rand "));
}

TEST_F(MainMenu, SceneryTapsLogTheirPlaces) {
    // The space at the end belongs to the text, and EXPECT_STREQ compares characters, not
    // pointers.
    EXPECT_STREQ(MenuScene::sceneryEventAt({200, 100}), "leaf under the bird ");
    EXPECT_STREQ(MenuScene::sceneryEventAt({600, 10}), "leaf under the bird ");
    EXPECT_STREQ(MenuScene::sceneryEventAt({700, 300}), "Branch click");
    EXPECT_EQ(MenuScene::sceneryEventAt({700, 600}), nullptr);

    // On screen the play button sits over (700, 300); other places show it.
    MenuScene* menu = enterMenu();
    tap(700, 600);
    EXPECT_EQ(menu->getLastSceneryEvent(), "");
    tap(1000, 200);
    EXPECT_EQ(menu->getLastSceneryEvent(), "Branch click");
    press(1200, 650);     // first finger, on nothing
    press(200, 100, 1);   // a second finger on a leaf
    release(200, 100, 1);
    release(1200, 650);
    // The leaf touch by the second finger is ignored while the first is down, so the text from the
    // earlier tap remains. The same place tapped alone, just below, does change it.
    EXPECT_EQ(menu->getLastSceneryEvent(), "Branch click");
    tap(200, 100);
    EXPECT_EQ(menu->getLastSceneryEvent(), "leaf under the bird ");
}

TEST_F(MainMenu, BackAsksBeforeTheGameEnds) {
    MenuScene* menu = enterMenu();
    // No has to come first, because the menu must still be running to ask again for Yes.
    for (bool yes : {false, true}) {
        support::pressBack();
        frames();
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        // One entry in the second pass too: No took the first question off the stack, so questions
        // do not pile up.
        ASSERT_EQ(stack.size(), 1u);
        auto* question = dynamic_cast<zl::AlertDialog2*>(stack.back());
        ASSERT_NE(question, nullptr);
        (yes ? question->getYesButton() : question->getNoButton())->activate();
        frames();
        EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
        EXPECT_EQ(engine::Director::getInstance()->hasEnded(), yes);
        if (!yes) {
            EXPECT_EQ(runningMenu(), menu);
        }
    }
}

} // namespace
