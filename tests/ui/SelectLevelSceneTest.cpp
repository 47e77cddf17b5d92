/*
 * Tests a horizontally sliding layer and the level selection scene built on the same content,
 * limits and touch handling. Simulated touches drag the content, a release turns the drag speed
 * into a glide, and limits checked as frames run stop it. The selection scene makes a few buttons
 * around the current level first and the rest once its images are loaded and it has been marked
 * ready. A second fixture builds the scene from a property list and pictures it writes to a
 * temporary folder. Finished-level count and search paths are shared state, so they are set before
 * a scene is made.
 */
#include "ui/SelectLevelScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "support/DialogStage.h"
#include "support/GLContext.h"
#include "support/TempDir.h"
#include "ui/MMenu.h"
#include "ui/TouchableSpriteWithCallbacks.h"

namespace {

using zl::SelectLevelScene;
using zl::SlidableScene;

class SlideTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        ASSERT_NE(support::glContext(), nullptr);  // pictures need GL
        // The file utilities are shared by all tests and another test may have changed the list,
        // so it is set afresh.
        engine::FileUtils::getInstance()->setSearchPaths({"zlSD/", "SD/", ""});
        zl::Shared::setNumberOfLevelsCount(12, 0);
    }
    void TearDown() override {
        // Drains the shared texture cache first, so that no completion of this test arrives during
        // the next one.
        finishLoads();
        DialogStageTest::TearDown();
    }
    // GL (design) coordinates; the headless frame is the design size.
    void press(float x) { view()->touchBegan(0, x, 384); }
    void move(float x) { view()->touchMoved(0, x, 384); }
    void release(float x) { view()->touchEnded(0, x, 384); }
    // The scene mirrors its sliding state into DataStorage; the tests check that the stored flag
    // agrees with isSliding().
    static bool slidingFlag() { return zl::DataStorage::get<bool>("select_sliding", zl::TempData, true); }

    SlidableScene* slidable(uint16_t width, float x) {
        // A bare layer without buttons or pictures shows touches, glide and limits by themselves.
        // The width is a uint16_t, so it must stay below 65536.
        auto* layer = engine::createAutoreleased<SlidableScene>();
        layer->setContentWidth(width);
        layer->getContent()->setPositionX(x);
        scene()->addChild(layer);
        return layer;
    }

    // Waits (bounded) for the texture cache to hand back every pending load.
    void finishLoads() {
        // Delivery runs the completions, the frame lets the scene act on them, and the sleep
        // leaves time for loads still running. The 200 rounds are run in full.
        for (int i = 0; i < 200; ++i) {
            engine::TextureCache::getInstance()->deliverLoadedImages();
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Twelve buttons 250 points apart over three backgrounds.
    SelectLevelScene* levelSelect(int finished, int ready = 0) {
        // Set before init and entry, because the first buttons and the starting position depend on
        // the count.
        zl::Shared::resetNumberOfFinishLevelTo(finished, false);
        std::vector<zl::ButtonInfo> buttons;
        for (int i = 0; i < 12; ++i) buttons.push_back({"mainmenu/play", {200.f + 250.f * i, 384.f}, {}, false});
        std::vector<zl::BackgroundInfo> backgrounds(3, zl::BackgroundInfo{"contextmenu/main_button.png", false});
        std::vector<engine::MenuItem*> extra;
        std::vector<engine::Sprite*> sprites;
        zl::FlurryPic areas;
        auto* layer = new SelectLevelScene();
        EXPECT_TRUE(layer->init(buttons, backgrounds, extra, sprites, [] {}, "contextmenu/main_button.png", areas));
        layer->autorelease();
        // The remaining buttons need two counts: one from here and one from the last loaded image.
        // With ready = 0 they are therefore not made.
        for (int i = 0; i < ready; ++i) layer->addReady();
        scene()->addChild(layer);
        return layer;
    }
    static std::vector<int> buttonTags(SelectLevelScene* layer) {
        std::vector<int> tags;
        for (engine::Node* child : layer->getLevelMenu()->getChildren()) tags.push_back(child->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
};

TEST_F(SlideTest, OnlyALongDragSuppressesTheTapUntilTheGlideSlows) {
    // The limits are 0 and 1366 - 30000 = -28634, so from -10000 neither is near enough to stop
    // the glide.
    SlidableScene* layer = slidable(30000, -10000);
    press(800);
    frames(1);
    // 100 points still count as a tap; the 200 points of the second drag count as sliding.
    move(700);
    frames(1);
    release(700);
    EXPECT_FALSE(layer->isSliding());
    EXPECT_FALSE(slidingFlag());
    // Lets the movement of the first drag die out before the next press.
    run(3.f);

    press(900);
    frames(1);
    move(700);
    EXPECT_TRUE(layer->isSliding());
    EXPECT_TRUE(slidingFlag());
    frames(1);
    move(600);
    frames(1);
    release(600);
    // Makes sure that a real glide has begun, or the cleared flags after it would prove little.
    // The speed is negative because the content moves left.
    ASSERT_LT(layer->getVelocity(), -150.f);
    run(10.f);
    EXPECT_FALSE(layer->isSliding());
    EXPECT_FALSE(slidingFlag());
    EXPECT_FALSE(layer->isGliding());
}

TEST_F(SlideTest, ReleaseSpeedIsClampedAndTheGlideNeverTurnsBack) {
    SlidableScene* layer = slidable(60000, -30000);
    press(1200);
    frames(1);
    move(200);  // 1000 points in one frame
    // 1000 points in one frame exceed 3000 points per second for any frame shorter than a third of
    // a second, so the clamp decides the value.
    EXPECT_FLOAT_EQ(layer->getVelocity(), -3000.f);
    release(200);
    float x = layer->getContent()->getPositionX();
    int steps = 0;
    while (layer->isGliding() && steps++ < 200) {
        frames(1, 0.1f);  // long frames can overshoot zero speed
        const float now = layer->getContent()->getPositionX();
        // While the content moves left, x may only fall. Braking that ran past zero would turn the
        // speed positive and push the content back to the right.
        EXPECT_LE(now, x);
        x = now;
    }
    // Tells a glide that ended from a loop that merely used up its 200 steps.
    EXPECT_FALSE(layer->isGliding());
    frames(10, 0.1f);
    EXPECT_FLOAT_EQ(layer->getContent()->getPositionX(), x);
}

TEST_F(SlideTest, LimitsStopTheGlideAndTheRightOneWinsOnNarrowContent) {
    SlidableScene* wide = slidable(3000, -100);
    press(200);
    frames(1);
    // 200 points to the right would take the content from -100 to 100, past the left limit of 0.
    move(400);  // towards the left limit
    release(400);
    frames(30);
    EXPECT_FLOAT_EQ(wide->getContent()->getPositionX(), 0.f);
    EXPECT_FALSE(wide->isGliding());
    wide->removeFromParent();

    // Content narrower than the screen cannot meet both limits: the left one asks for x <= 0, the
    // right one for x >= 1366 - 500 = 866. The right one has the last word.
    SlidableScene* narrow = slidable(500, 0);
    frames(1);
    EXPECT_FLOAT_EQ(narrow->getContent()->getPositionX(), 1366.f - 500.f);
}

TEST_F(SlideTest, EntryMakesTheButtonsAroundTheCurrentLevelAndStartsNearIt) {
    struct Case {
        int finished;
        std::vector<int> tags;
        int startTag;  // -1: the content starts at the centre
    };
    // With 3 or 11 levels finished, the first buttons are finished - 3 to finished and the view
    // starts at finished - 2, so 11 gives 8 to 11 and a start at 9. With 0 or 2 the window stays
    // at 0 to 3 and the start at 3. With 12 of 12 finished there is no current level, so the
    // window falls back to 0 to 3.
    for (const Case& c : {Case{0, {0, 1, 2, 3}, 3}, Case{2, {0, 1, 2, 3}, 3}, Case{3, {0, 1, 2, 3}, 1},
                          Case{11, {8, 9, 10, 11}, 9}, Case{12, {0, 1, 2, 3}, -1}}) {
        SCOPED_TRACE(c.finished);
        SelectLevelScene* layer = levelSelect(c.finished);
        EXPECT_EQ(buttonTags(layer), c.tags);
        // Read before a frame runs. For tag 1 the start is 683 - 450 = 233, which the left limit
        // would pull back to 0.
        const float x = layer->getContent()->getPositionX();
        if (c.startTag < 0) {
            EXPECT_TRUE(layer->isAllDone());
            EXPECT_FLOAT_EQ(x, 683.f);
        } else {
            EXPECT_FLOAT_EQ(x, 683.f - (200.f + 250.f * c.startTag));
        }
        layer->removeFromParent();
        // Delivers the loads of this case before the scene of the next one is made.
        finishLoads();
    }
}

TEST_F(SlideTest, RemainingButtonsWaitForTheLastImageAndTheSceneBeingReady) {
    SelectLevelScene* waiting = levelSelect(5);
    finishLoads();
    EXPECT_EQ(buttonTags(waiting).size(), 4u);  // loads done, but not ready
    // This one count comes from the finished loads; the test itself has added none.
    EXPECT_EQ(waiting->getReadyCount(), 1);
    waiting->removeFromParent();

    SelectLevelScene* ready = levelSelect(5, 1);
    // Checked before delivery: just the window of four around level 5 exists, though the scene is
    // marked ready.
    EXPECT_EQ(buttonTags(ready), (std::vector<int>{2, 3, 4, 5}));
    finishLoads();
    EXPECT_EQ(buttonTags(ready), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(ready->getContentWidth(), 3 * 80);  // every background, at its own width
}

TEST_F(SlideTest, LateCompletionsFindNothingOfAnEarlierVisit) {
    SelectLevelScene* first = levelSelect(5, 1);
    first->removeFromParent();  // leaves with its loads still running
    // The pool would otherwise keep the first scene alive, and its late completions would not meet
    // a destroyed scene, which is the case tested here.
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(SelectLevelScene::instance, nullptr);

    SelectLevelScene* second = levelSelect(0, 1);
    finishLoads();  // the first visit's completions arrive now (ASan: nothing freed is touched)
    EXPECT_EQ(SelectLevelScene::instance, second);
    // Twelve exactly: fewer would mean that this scene missed its own completions, more that
    // buttons were made twice.
    EXPECT_EQ(buttonTags(second).size(), 12u);
}

TEST_F(SlideTest, AnIncomingSceneKeepsItsPlaceWhenTheOutgoingOneLeaves) {
    SelectLevelScene* outgoing = levelSelect(0, 1);
    SelectLevelScene* incoming = levelSelect(0, 1);  // enters before the other leaves
    // Leaving must not clear an instance that already names the incoming scene.
    outgoing->removeFromParent();
    EXPECT_EQ(SelectLevelScene::instance, incoming);
    finishLoads();
    EXPECT_EQ(buttonTags(incoming).size(), 12u);
}

TEST_F(SlideTest, CentringWaitsForTheGlideAndATouchCancelsIt) {
    SelectLevelScene* layer = levelSelect(5, 1);
    finishLoads();
    engine::Node* current = layer->getLevelMenu()->getChildByTag(5);
    ASSERT_NE(current, nullptr);
    // Button 5 at x 1450 asks for 683 - 1450 = -767. A width of 4000 puts the right limit at 1366
    // - 4000 = -2634, well out of the way; the real width of 240 would hold the content at 1126.
    layer->setContentWidth(4000);  // the test backgrounds are narrow
    layer->getContent()->setPositionX(-100.f);
    frames(1);
    layer->centerViewToButton(current);
    run(10.f);
    EXPECT_NEAR(layer->getContent()->getPositionX(), 683.f - current->getPositionX(), 0.5f);

    // During a glide the centring waits 5 s and then centres the current button.
    layer->getContent()->setPositionX(-100.f);
    press(700);
    frames(1);
    move(600);
    release(600);
    // Button 0 is passed, yet the delayed move goes to the current button 5. A request made during
    // a glide is put off, and the button it named is not used.
    layer->centerViewToButton(layer->getLevelMenu()->getChildByTag(0));
    run(3.f);
    // 3 s is still within the wait, so the content is well off its target. The 8 s after it cover
    // the rest of the wait and the move.
    EXPECT_GT(std::abs(layer->getContent()->getPositionX() - (683.f - current->getPositionX())), 50.f);
    run(8.f);
    EXPECT_NEAR(layer->getContent()->getPositionX(), 683.f - current->getPositionX(), 0.5f);

    // A touch start stops a running centring move.
    layer->getContent()->setPositionX(-100.f);
    layer->centerViewToButton(current);
    run(0.2f);
    press(700);
    // The finger now rests for 2 s without moving, so any change of x would come from a centring
    // move that was not stopped.
    const float x = layer->getContent()->getPositionX();
    run(2.f);
    EXPECT_FLOAT_EQ(layer->getContent()->getPositionX(), x);
    release(700);
}

// The property-list road: its pictures and screen description in a folder of
// their own on the search path.
class PlistLevelSelectTest : public SlideTest {
protected:
    // The base sets the default search paths, so it has to run first. The list is then replaced by
    // one with the temporary folder in front, so that the pictures written here are found before
    // others. Their differing widths let the tests recognise them.
    void SetUp() override {
        SlideTest::SetUp();
        for (const auto& [name, width] : std::vector<std::pair<std::string, int>>{
                 {"bg_a.png", 1500}, {"bg_b.png", 2500}, {"btn.png", 60}, {"btn_hover.png", 60}, {"btn_locked.png", 60},
                 {"deco.png", 10}, {"arrow.png", 20}})
            ASSERT_TRUE(picture(width, 4).saveToFile((pictures / name).string()));
        engine::FileUtils::getInstance()->setSearchPaths({pictures.withSlash(), "zlSD/", "SD/", ""});
    }
    static engine::Image picture(int width, int height) {
        // Four bytes per pixel. The cast comes first so that the whole product is computed as
        // size_t.
        std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4, 200);
        engine::Image image;
        EXPECT_TRUE(image.initWithRawData(bytes.data(), bytes.size(), width, height, true));
        return image;
    }
    // Builds one entry of the buttons dictionary. The path has no extension, while the pictures
    // written by SetUp are .png files.
    static std::string button(const std::string& key, const std::string& pos, const std::string& name, int level) {
        return "<key>" + key + "</key><dict><key>path</key><string>btn</string><key>pos</key><string>" + pos +
               "</string><key>callback</key><string>" + name + "</string><key>level</key><integer>" +
               std::to_string(level) + "</integer></dict>";
    }
    std::string writeScreen(bool withBackgrounds) {
        std::string plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
        if (withBackgrounds)
            plist += "<key>background</key><array><string>bg_a.png</string><string>bg_b.png</string></array>";
        // The position of button two has a blank after the comma, which the reader must accept.
        plist += "<key>buttons</key><dict>" + button("one", "300,200", "first", 1) + button("two", "2000, 384", "second", 2) +
                 button("three", "2400,200", "third", 3) + "</dict>";
        plist += "<key>other</key><dict><key>deco</key><dict><key>path</key><string>deco.png</string>"
                 "<key>pos</key><string>50,60</string></dict></dict>";
        plist += "<key>ArrowPath</key><string>arrow.png</string></dict></plist>";
        const std::string path = (pictures / (withBackgrounds ? "screen.plist" : "bare.plist")).string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path) << plist;
        return path;
    }
    SelectLevelScene* plistSelect(const std::string& path, unsigned level) {
        auto* layer = new SelectLevelScene();
        // The tap callback appends "name:level" to the fixture's list. It holds the fixture by
        // pointer, so the scene must not be tapped after the fixture is gone.
        EXPECT_TRUE(layer->init(
            path, level, [this](const std::string& name, int n) { taps.push_back(name + ":" + std::to_string(n)); },
            [] {}));
        layer->autorelease();
        scene()->addChild(layer);
        return layer;
    }
    // The arrow hints on the overlay: (x, rotation) of each.
    static std::vector<std::pair<float, float>> arrows(SelectLevelScene* layer) {
        std::vector<std::pair<float, float>> out;
        // The overlay does not move with the content, so x here is a position on the screen.
        // Children of other types are passed over.
        for (engine::Node* child : layer->getOverlay()->getChildren())
            if (dynamic_cast<zl::TouchableSpriteWithCallbacks*>(child))
                out.emplace_back(child->getPositionX(), child->getRotation());
        return out;
    }

    // Members are destroyed after TearDown, so the files still exist while the last loads finish.
    support::TempDir pictures;
    std::vector<std::string> taps;
};

TEST_F(PlistLevelSelectTest, ThePropertyListDescribesBackgroundsButtonsAndSprites) {
    SelectLevelScene* layer = plistSelect(writeScreen(true), 2);
    EXPECT_EQ(buttonTags(layer), (std::vector<int>{1, 2, 3}));
    engine::MenuItem* one = dynamic_cast<engine::MenuItem*>(layer->getLevelMenu()->getChildByTag(1));
    engine::MenuItem* two = dynamic_cast<engine::MenuItem*>(layer->getLevelMenu()->getChildByTag(2));
    engine::MenuItem* three = dynamic_cast<engine::MenuItem*>(layer->getLevelMenu()->getChildByTag(3));
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ(two->getPosition(), engine::Vec2(2000, 384));
    EXPECT_TRUE(one->isEnabled());
    EXPECT_TRUE(two->isEnabled());
    EXPECT_FALSE(three->isEnabled());  // a level beyond the current one is locked
    EXPECT_EQ(one->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(two->getNumberOfRunningActions(), 1u);  // the current level pulses

    // Backgrounds side by side, each at the sum of the widths before it.
    EXPECT_EQ(layer->getContentWidth(), 4000);
    std::vector<float> backgroundX;
    bool decoration = false;
    for (engine::Node* child : layer->getContent()->getChildren()) {
        // The children are recognised by picture width: 1500 and 2500 for the backgrounds, 10 for
        // the decoration.
        const float width = child->getContentSize().width;
        if (width == 1500 || width == 2500) backgroundX.push_back(child->getPositionX());
        if (child->getPosition() == engine::Vec2(50, 60) && child->getContentSize().width == 10) decoration = true;
    }
    std::sort(backgroundX.begin(), backgroundX.end());
    EXPECT_EQ(backgroundX, (std::vector<float>{0.f, 1500.f}));
    EXPECT_TRUE(decoration);

    // A tap reports the button's name and level; a tap ending a long drag does not.
    one->activate();
    EXPECT_EQ(taps, std::vector<std::string>{"first:1"});
    // 300 points make a long drag, and the finger is still down when button two is activated. The
    // button is enabled, so it is the sliding state that swallows the tap.
    press(900);
    frames(1);
    move(600);
    ASSERT_TRUE(layer->isSliding());
    two->activate();
    EXPECT_EQ(taps, std::vector<std::string>{"first:1"});
    release(600);
}

TEST_F(PlistLevelSelectTest, WithoutBackgroundsTheRightLimitHoldsTheContentAtTheRightEdge) {
    SelectLevelScene* layer = plistSelect(writeScreen(false), 1);
    // Width 0 puts the right limit at 1366 - 0 = 1366, and it wins over the left limit of 0, so
    // the content ends up there.
    EXPECT_EQ(layer->getContentWidth(), 0);
    press(700);  // stops the centring
    release(700);
    frames(2);
    EXPECT_FLOAT_EQ(layer->getContent()->getPositionX(), 1366.f);
}

TEST_F(PlistLevelSelectTest, TheLevelCountAndTheFinishedCountChooseTheCurrentLevel) {
    // The scene's layer; the scene visits the stage and leaves, which stops its pulsing button.
    const auto layerOf = [this](engine::Scene* made) -> SelectLevelScene* {
        if (!made) return nullptr;
        SelectLevelScene* found = nullptr;
        for (engine::Node* child : made->getChildren())
            if (auto* layer = dynamic_cast<SelectLevelScene*>(child)) found = layer;
        scene()->addChild(made);
        made->removeFromParent();
        return found;
    };
    // Levels count from 1 on this road: one finished level makes level 2 the current one.
    zl::Shared::resetNumberOfFinishLevelTo(1, false);
    SelectLevelScene* layer = layerOf(SelectLevelScene::scene(writeScreen(true), [](const std::string&, int) {}, [] {}));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCurrentIndex(), 2u);
    // 12 + 1 would lie beyond the 12 levels set in SetUp, so the index stays at 12. isAllDone
    // tells this apart from a level 12 that is still open.
    zl::Shared::resetNumberOfFinishLevelTo(12, false);
    layer = layerOf(SelectLevelScene::scene(writeScreen(true), [](const std::string&, int) {}, [] {}));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCurrentIndex(), 12u);
    EXPECT_TRUE(layer->isAllDone());
}

TEST_F(PlistLevelSelectTest, AnArrowPointsToTheCurrentButtonWhileItIsOffScreen) {
    SelectLevelScene* layer = plistSelect(writeScreen(true), 2);  // button 2 at x 2000, 60 wide
    press(700);  // stops the centring move
    release(700);
    frames(1);
    engine::Node* content = layer->getContent();

    // The button's place on screen is content x + 2000, here 2000 and so beyond 1366. The hint
    // stands 30 points in from the right edge, turned by 180 degrees.
    content->setPositionX(0.f);  // the button lies right of the screen
    frames(1);
    EXPECT_EQ(arrows(layer), (std::vector<std::pair<float, float>>{{1366.f - 30.f, 180.f}}));
    frames(3);
    EXPECT_EQ(arrows(layer).size(), 1u);  // shown once, not again every frame
    engine::Node* arrow = nullptr;
    for (engine::Node* child : layer->getOverlay()->getChildren())
        if (dynamic_cast<zl::TouchableSpriteWithCallbacks*>(child)) arrow = child;
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getPositionY(), 384.f);
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);  // it pulses

    // Puts the button at 683, the middle of the screen.
    content->setPositionX(683.f - 2000.f);  // on screen: the hint goes
    frames(1);
    EXPECT_TRUE(arrows(layer).empty());

    // The button is now at 2000 - 2600 = -600. The value is also just inside the right limit of
    // 1366 - 4000 = -2634; further left, the limit would move the content.
    content->setPositionX(-2600.f);  // left of the screen
    frames(1);
    EXPECT_EQ(arrows(layer), (std::vector<std::pair<float, float>>{{30.f, 0.f}}));
    content->setPositionX(683.f - 2000.f);
    frames(1);
    EXPECT_TRUE(arrows(layer).empty());
}

TEST(SelectLevelSceneText, StrToPointReadsTwoNumbers) {
    EXPECT_EQ(SelectLevelScene::strToPoint("12.5,40"), engine::Vec2(12.5f, 40.f));
    // Blanks before the first number and on both sides of the comma are skipped, and a minus sign
    // is read.
    EXPECT_EQ(SelectLevelScene::strToPoint(" 3 , -7"), engine::Vec2(3.f, -7.f));
    EXPECT_EQ(SelectLevelScene::strToPoint(""), engine::Vec2(0.f, 0.f));
    // A null pointer is allowed and gives the origin.
    EXPECT_EQ(SelectLevelScene::strToPoint(nullptr), engine::Vec2(0.f, 0.f));
}

} // namespace
