/*
 * Runs the level selection scene with several kinds of loader and checks what each puts into it. A
 * loader adds buttons, tagged with their level, to the scene's menu and reports when it is loaded;
 * until then the scene holds back its arrow hint and starts with the content off to the side.
 * Asynchronous loads finish through the shared texture cache, so the tests deliver images and run
 * frames in turn. The fixture drains those loads before the stage is taken down. The later tests
 * cover scenes and loaders that go away while loads are still running or while another scene comes
 * in.
 */
#include "ui/SelectLevelScene2.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TriFileBuilder.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "support/DialogStage.h"
#include "support/GLContext.h"
#include "ui/AsyncLoader.h"
#include "ui/EditorSceneLoader.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSprite.h"
#include "ui/SyncLoader.h"
#include "ui/TriSprite.h"

namespace {

using zl::AsyncLoader;
using zl::SelectLevelScene2;

// The platform answers device model 0; this one answers 11.
class Model11Loader : public AsyncLoader {
public:
    using AsyncLoader::init;

protected:
    int deviceModel() const override { return 11; }
};

// Reports loaded when the test says so; makes one button, for level 3.
class ManualLoader : public zl::Interface_SelectLevelLoader {
public:
    // Keeps the scene pointer and adds the button at once, while isLoaded still says false. The
    // tag is the level number, so the test using this loader sets the finished count to 3. At x
    // 1000 the button is on screen with the content at 0, and at -2000 with the content at -3000.
    void loadResources(SelectLevelScene2* target) override {
        scene = target;
        auto* item = zl::MenuItemSprite::create(engine::Sprite::create("mainmenu/play.png"), nullptr, nullptr);
        item->setPosition(1000.f, 384.f);
        item->setTag(3);
        scene->getLevelMenu()->addChild(item);
    }
    bool isLoaded() override { return loaded; }
    bool loaded = false;
};

class LevelSelect2Test : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
        // context.
        ASSERT_NE(support::glContext(), nullptr);  // pictures need GL
        zl::Shared::setNumberOfLevelsCount(12, 0);
    }
    void TearDown() override {
        // Loads left in the shared texture cache would complete during a later test, so they are
        // delivered while this stage still stands.
        finishLoads();
        DialogStageTest::TearDown();
    }

    // Waits (bounded) for the texture cache to hand back every pending load.
    void finishLoads() {
        // There is no early exit: a call takes at least 200 * 5 ms = 1 s. The frame after a
        // delivery lets the scene react to it.
        for (int i = 0; i < 200; ++i) {
            engine::TextureCache::getInstance()->deliverLoadedImages();
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Twelve buttons 250 points apart; no backgrounds, so nothing narrows the content.
    static std::vector<zl::ButtonInfo> twelveButtons() {
        std::vector<zl::ButtonInfo> buttons;
        // Button i stands at 200 + 250 * i, from 200 up to 2950. The path has no extension,
        // because the loader gets ".png" as a separate argument.
        for (int i = 0; i < 12; ++i) buttons.push_back({"mainmenu/play", {200.f + 250.f * i, 384.f}, {}, false});
        return buttons;
    }
    static AsyncLoader* asyncLoader(std::vector<zl::ButtonInfo> buttons = twelveButtons()) {
        std::vector<zl::BackgroundInfo> backgrounds;
        std::vector<engine::MenuItem*> extra;
        std::vector<engine::Sprite*> sprites;
        zl::FlurryPic areas;
        return AsyncLoader::create(buttons, backgrounds, extra, sprites, areas, ".png");
    }

    // Initialised and put on stage (a scene never run keeps its running
    // actions, and with them itself, alive).
    SelectLevelScene2* make(zl::Interface_SelectLevelLoader* loader, const SelectLevelScene2::BackCallback& back = {}) {
        auto* layer = new SelectLevelScene2();
        // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(layer->init(loader, back, "mainmenu/play.png"));
        layer->autorelease();
        scene()->addChild(layer);
        return layer;
    }
    static std::vector<int> buttonTags(SelectLevelScene2* layer) {
        std::vector<int> tags;
        for (engine::Node* child : layer->getLevelMenu()->getChildren()) tags.push_back(child->getTag());
        // Sorted, so that comparisons do not depend on the order in which the buttons were made.
        std::sort(tags.begin(), tags.end());
        return tags;
    }
};

TEST_F(LevelSelect2Test, AViewNotLoadedAtInitStartsAsideAndSlidesToTheCurrentButton) {
    zl::Shared::resetNumberOfFinishLevelTo(5, false);
    SelectLevelScene2* layer = make(asyncLoader());
    EXPECT_FALSE(layer->getLoader()->isLoaded());
    EXPECT_FLOAT_EQ(layer->getContent()->getPositionX(), -1500.f);
    // Wide enough to keep the limits out of the way of the move measured below.
    layer->setContentWidth(10000);

    const float target = 683.f - (200.f + 250.f * 5);  // -767, 733 points away
    run(1.f);
    // The margin of 10 points is a thirtieth of a second at this speed.
    EXPECT_NEAR(layer->getContent()->getPositionX(), -1500.f + 300.f, 10.f);  // 300 points per second
    // 733 points at 300 per second take about 2.44 s, so after 3 s in total the move is over and
    // must rest exactly on the target.
    run(2.f);
    EXPECT_FLOAT_EQ(layer->getContent()->getPositionX(), target);
}

TEST_F(LevelSelect2Test, AsyncLoaderIsLoadedOnlyAfterItsLastButtonImage) {
    // Four buttons are too few for this loader: create answers null, and so does scene() when it
    // is given no loader.
    EXPECT_EQ(asyncLoader(std::vector<zl::ButtonInfo>(4)), nullptr);
    EXPECT_EQ(SelectLevelScene2::scene(nullptr, {}, ""), nullptr);

    zl::Shared::resetNumberOfFinishLevelTo(11, false);
    AsyncLoader* loader = asyncLoader();
    SelectLevelScene2* layer = make(loader);
    EXPECT_EQ(buttonTags(layer), (std::vector<int>{8, 9, 10, 11}));
    // Buttons 8 to 11 are there at once; the other eight wait for four textures each, 8 * 4 = 32.
    EXPECT_EQ(loader->getPendingButtonTextures(), (12 - 4) * 4);
    for (int i = 0; i < 400 && !loader->isLoaded(); ++i) {
        // Holds the rule that a loader still reporting "not loaded" has textures outstanding. A
        // count of 0 without the loaded state would leave the scene waiting forever.
        EXPECT_GT(loader->getPendingButtonTextures(), 0);
        engine::TextureCache::getInstance()->deliverLoadedImages();
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(loader->isLoaded());
    EXPECT_EQ(loader->getPendingButtonTextures(), 0);
    EXPECT_EQ(buttonTags(layer).size(), 12u);
}

TEST_F(LevelSelect2Test, ArrowHintsWaitForTheLoaderAndGoWhenTheButtonIsOnScreen) {
    zl::Shared::resetNumberOfFinishLevelTo(3, false);
    auto* loader = new ManualLoader();
    loader->autorelease();
    SelectLevelScene2* layer = make(loader);
    layer->setContentWidth(10000);
    // A move begun at init would carry the content away from the position set next.
    layer->getContent()->stopAllActions();
    layer->getContent()->setPositionX(-3000.f);  // the current button far left of the view
    frames(3);
    // The button is off screen, but the loader is not loaded yet, so there is no hint.
    EXPECT_EQ(layer->getArrow(), nullptr);

    loader->loaded = true;
    frames(1);
    ASSERT_NE(layer->getArrow(), nullptr);
    // Rotation 0 is the hint for a button to the left.
    EXPECT_FLOAT_EQ(layer->getArrow()->getRotation(), 0.f);

    layer->getContent()->setPositionX(0.f);
    frames(1);
    EXPECT_EQ(layer->getArrow(), nullptr);
    layer->getContent()->setPositionX(-3000.f);
    frames(1);
    ASSERT_NE(layer->getArrow(), nullptr);
    // The extra reference keeps the layer alive after its removal, so that its arrow can still be
    // asked for.
    layer->retain();
    layer->removeFromParent();  // leaves with the arrow shown
    EXPECT_EQ(layer->getArrow(), nullptr);
    layer->release();
}

TEST_F(LevelSelect2Test, DeviceModel11BuildsEverythingAtOnce) {
    zl::Shared::resetNumberOfFinishLevelTo(5, false);
    auto buttons = twelveButtons();
    std::vector<zl::BackgroundInfo> backgrounds(3, zl::BackgroundInfo{"mainmenu/play.png", false});
    std::vector<engine::MenuItem*> extra;
    std::vector<engine::Sprite*> sprites;
    zl::FlurryPic areas;
    auto* loader = new Model11Loader();
    // init is called directly, because create would build a plain AsyncLoader without the
    // overridden model. The object goes to the autorelease pool once init has succeeded.
    ASSERT_TRUE(loader->init(buttons, backgrounds, extra, sprites, areas, ".png"));
    loader->autorelease();

    SelectLevelScene2* layer = make(loader);
    // Loaded already, though no image was delivered by the test and no frame has run. The start
    // position checked at the end is 683 - (200 + 750) = -267.
    EXPECT_TRUE(loader->isLoaded());
    EXPECT_EQ(buttonTags(layer).size(), 12u);
    // Buttons beyond the current level are locked.
    EXPECT_TRUE(static_cast<engine::MenuItem*>(layer->getLevelMenu()->getChildByTag(5))->isEnabled());
    EXPECT_FALSE(static_cast<engine::MenuItem*>(layer->getLevelMenu()->getChildByTag(6))->isEnabled());
    EXPECT_EQ(layer->getContentWidth(), 3 * 230);  // every background, at its own width
    // Loaded at init: the view starts on button current - 2.
    EXPECT_FLOAT_EQ(layer->getContent()->getPositionX(), 683.f - (200.f + 250.f * 3));
}

TEST_F(LevelSelect2Test, BackIsHandledWithOrWithoutACallback) {
    int backs = 0;
    // A property list that does not exist still gives a loader with which the scene's init
    // succeeds.
    SelectLevelScene2* silent = make(zl::SyncLoader::create("absent.plist", {}, ".png"));
    // true means that the key counts as handled, even with no callback to run.
    EXPECT_TRUE(silent->backPressed());
    // Taken off the stage so that the key press below is answered by the second scene alone.
    silent->removeFromParent();

    SelectLevelScene2* layer = make(zl::SyncLoader::create("absent.plist", {}, ".png"), [&] { ++backs; });
    support::pressBack();
    EXPECT_EQ(backs, 1);
    layer->removeFromParent();
    support::pressBack();  // no longer registered
    EXPECT_EQ(backs, 1);
}

TEST_F(LevelSelect2Test, SyncLoaderButtonsReachTheCallbackGivenToTheLoader) {
    support::TempDir temp;
    const auto plist = temp.write("screen.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>ArrowPath</key><string>mainmenu/play.png</string>
<key>buttons</key><dict>
 <key>a</key><dict><key>path</key><string>mainmenu/play</string><key>pos</key><string>300,384</string>
  <key>callback</key><string>first</string><key>level</key><integer>1</integer></dict>
 <key>b</key><dict><key>path</key><string>mainmenu/play</string><key>pos</key><string>800,384</string>
  <key>callback</key><string>second</string><key>level</key><integer>4</integer></dict>
</dict></dict></plist>)");
    // The level in the property list becomes the button's tag. With two levels finished, level 1
    // is open and level 4 is locked.
    zl::Shared::resetNumberOfFinishLevelTo(2, false);
    std::vector<std::pair<std::string, int>> taps;
    auto record = [&](const std::string& name, int level) { taps.emplace_back(name, level); };
    SelectLevelScene2* layer = make(zl::SyncLoader::create(plist.string(), record, ".png"));
    EXPECT_TRUE(layer->getLoader()->isLoaded());
    EXPECT_EQ(buttonTags(layer), (std::vector<int>{1, 4}));
    auto* first = static_cast<engine::MenuItem*>(layer->getLevelMenu()->getChildByTag(1));
    EXPECT_FALSE(static_cast<engine::MenuItem*>(layer->getLevelMenu()->getChildByTag(4))->isEnabled());
    first->activate();
    EXPECT_EQ(taps, (std::vector<std::pair<std::string, int>>{{"first", 1}}));

    // An empty callback: a tap does nothing.
    SelectLevelScene2* quiet = make(zl::SyncLoader::create(plist.string(), {}, ".png"));
    // activate goes straight to the item, so the first scene, still on stage, plays no part in
    // this tap.
    static_cast<engine::MenuItem*>(quiet->getLevelMenu()->getChildByTag(1))->activate();
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(LevelSelect2Test, EditorLoaderBuildsShapesTreesAndButtonsAndItsBoundsSetTheLimits) {
    support::TempDir temp;
    support::TriFileBuilder shape;
    // One small triangle serves as both outline and mesh for the shape files written below.
    shape.outline = {0, 0, 10, 0, 10, -10};
    shape.vertices = {0, 0, 10, 0, 10, -10};
    // 5 + 4 + 3 + 1 + 2 = 15 names, which must match the 15 shapes counted further down.
    for (const char* name : {"1_1", "1_2", "1_3", "1_4", "1_5", "2_1", "2_2", "2_3", "2_4", "3_1", "3_2", "3_3", "4",
                             "5_1", "5_2"}) {
        temp.write(std::string("TriSprites/") + name + ".tri", shape.bytes());
    }
    const auto tree = temp.write("level.json", R"({"Content":{"Content":{"ObjectData":{"Children":[
 {"ctype":"SpriteObjectData","FileData":{"Path":"mainmenu/play.png"},"Position":{"X":40,"Y":50},"AnchorPoint":{},
  "Scale":{"ScaleX":1,"ScaleY":1},"CColor":{}},
 {"ctype":"SingleNodeObjectData","Name":"bird","Position":{"X":5,"Y":6},"Scale":{"ScaleX":1,"ScaleY":1},
  "UserData":"type:IDLE"}]}}}})");
    auto* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Added to the list and not put in its place, so that mainmenu/play.png is still found through
    // the earlier folders.
    paths.push_back(temp.withSlash());
    files->setSearchPaths(paths);

    zl::Shared::resetNumberOfFinishLevelTo(1, false);
    // Here the path carries its extension, since this loader is not given one.
    std::vector<zl::ButtonInfo> buttons(3, zl::ButtonInfo{"mainmenu/play.png", {200.f, 384.f}, {}, false});
    // broken.json is never written, so reading it fails. The pair at the end becomes the left
    // limit, 300, and the content width, 5000.
    auto* loader = zl::EditorSceneLoader::create({tree.string(), (temp / "broken.json").string()}, buttons, {300.f, 5000.f});
    SelectLevelScene2* layer = make(loader);
    EXPECT_TRUE(loader->isLoaded());
    EXPECT_EQ(layer->getLeftLimit(), 300);
    EXPECT_EQ(layer->getContentWidth(), 5000);

    int shapes = 0;
    engine::Node* editorTree = nullptr;
    // Children are told apart by what they are: a TriSprite is a shape, and a node with two
    // children is the tree, which holds the sprite and the bird of level.json.
    for (engine::Node* child : layer->getContent()->getChildren()) {
        if (dynamic_cast<TriSprite*>(child)) ++shapes;
        else if (child->getChildrenCount() == 2) editorTree = child;
    }
    EXPECT_EQ(shapes, 15);
    ASSERT_NE(editorTree, nullptr);  // the unreadable second file adds nothing
    EXPECT_EQ(editorTree->getLocalZOrder(), 0);
    EXPECT_EQ(buttonTags(layer), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(static_cast<engine::MenuItem*>(layer->getLevelMenu()->getChildByTag(2))->isEnabled());

    // The content may rest right of 0, up to the left limit.
    run(3.f);
    // With running moves stopped, the limit check of the next frame is what changes the position:
    // 250 is below 300 and stays, 400 is pulled back to 300.
    layer->getContent()->stopAllActions();
    layer->getContent()->setPositionX(250.f);
    frames(1);
    EXPECT_FLOAT_EQ(layer->getContent()->getPositionX(), 250.f);
    layer->getContent()->setPositionX(400.f);
    frames(1);
    EXPECT_FLOAT_EQ(layer->getContent()->getPositionX(), 300.f);
}

TEST_F(LevelSelect2Test, CompletionsAfterTheSceneLeftTouchNothing) {
    zl::Shared::resetNumberOfFinishLevelTo(5, false);
    AsyncLoader* kept = asyncLoader();
    kept->retain();  // outlives its scene
    SelectLevelScene2* first = make(kept);
    first->removeFromParent();
    // Leaving cuts the loader's link to its scene, so completions that come later have no scene to
    // add buttons to.
    EXPECT_EQ(kept->getScene(), nullptr);

    SelectLevelScene2* second = make(asyncLoader());  // its loader goes with it
    second->removeFromParent();
    // The pool still refers to the autoreleased objects. Clearing it destroys them now, so that
    // the completions below really arrive after their end.
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(SelectLevelScene2::instance, nullptr);

    finishLoads();  // ASan: neither the freed scenes nor the freed loader are touched
    // Images delivered without a scene do not bring the loader to the loaded state.
    EXPECT_FALSE(kept->isLoaded());
    kept->release();
}

TEST_F(LevelSelect2Test, AnIncomingSceneKeepsItsPlaceWhenTheOutgoingOneLeaves) {
    SelectLevelScene2* outgoing = make(zl::SyncLoader::create("absent.plist", {}, ".png"));
    SelectLevelScene2* incoming = make(zl::SyncLoader::create("absent.plist", {}, ".png"));
    outgoing->removeFromParent();
    // A leaving scene may clear the instance only while it is the registered one; otherwise it
    // would wipe out its successor.
    EXPECT_EQ(SelectLevelScene2::instance, incoming);
}

} // namespace
