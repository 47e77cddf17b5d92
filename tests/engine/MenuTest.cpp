/*
 * Sends touches through the view to a menu and checks selection, callbacks and drawn pixels. The
 * fixture puts one item in a 64 x 64 window with a different colour for its normal, selected and
 * disabled image, so a single pixel tells which one is showing. A touch that begins on an enabled
 * item is tracked by the menu until it ends or is cancelled, and only an end over an item
 * activates it. Tests with toggles and image items build these themselves.
 */
#include "RenderFixtures.h"

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace render_fixtures;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Vec2;

namespace {

// Drawn from (0, 0) to (16, 16), with the content size set to match so that the item covers
// exactly what is painted.
engine::Node* box(const engine::Color4F& colour) {
    auto* node = engine::DrawNode::create();
    node->drawSolidRect({0, 0}, {16, 16}, colour);
    node->setContentSize(engine::Size(16, 16));
    return node;
}

class MenuTest : public support::RenderTest {
protected:
    // The base set-up has to run first, as it provides the scene used at the end. Red, green and
    // blue stand for normal, selected and disabled.
    void SetUp() override {
        support::RenderTest::SetUp();
        item = MenuItemSprite::create(box(engine::Color4F(1, 0, 0, 1)), box(engine::Color4F(0, 1, 0, 1)),
                                      box(engine::Color4F(0, 0, 1, 1)), [this](engine::Ref* sender) {
                                          ++activations;
                                          lastSender = sender;
                                      });
        ASSERT_NE(item, nullptr);
        item->setPosition(-16, 0);  // menu space: origin at the window centre
        // The argument list has no count, so the nullptr marks its end.
        menu = Menu::create(item, nullptr);
        ASSERT_NE(menu, nullptr);
        scene()->addChild(menu);
    }
    // GL coordinates to the view's (y down) for the platform touch calls.
    static void press(float x, float y, intptr_t id = 0) { support::glView()->touchBegan(id, x, 64 - y); }
    static void move(float x, float y, intptr_t id = 0) { support::glView()->touchMoved(id, x, 64 - y); }
    static void release(float x, float y, intptr_t id = 0) { support::glView()->touchEnded(id, x, 64 - y); }
    static void cancel(float x, float y, intptr_t id = 0) { support::glView()->touchCancelled(id, x, 64 - y); }

    // Both pointers are plain references to nodes that the scene keeps alive.
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    // Counts callback runs, so a test can tell one activation from none or several.
    int activations = 0;
    engine::Ref* lastSender = nullptr;
};

} // namespace

TEST_F(MenuTest, SitsAtTheWindowCentreWithTheWindowSize) {
    // Half of the 64 x 64 window in each direction.
    EXPECT_EQ(menu->getPosition(), Vec2(32, 32));
    EXPECT_EQ(menu->getContentSize(), engine::Size(64, 64));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    // The item (16 x 16, centred on (-16, 0)) covers x 8..24, y 24..40 on screen.
    EXPECT_TRUE(support::pixelIs(renderFrame(), 16, 32, kRed));
}

TEST_F(MenuTest, PressSelectsReleaseOverTheItemActivatesIt) {
    press(16, 32);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), item);
    EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 16, 32, kGreen));  // the selected image
    // Not the point of the press but still on the item, so a small movement of the finger does not
    // prevent activation.
    release(17, 33);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lastSender, item);
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 16, 32, kRed));
}

TEST_F(MenuTest, MovingOffUnselectsAndReleaseThereDoesNothingCancelOnlyUnselects) {
    press(16, 32);
    // Outside the item's x range of 8 to 24. The menu goes on tracking the touch, which is why
    // moving back selects the item again.
    move(50, 50);
    EXPECT_FALSE(item->isSelected());
    move(16, 30);
    EXPECT_TRUE(item->isSelected());
    move(50, 50);
    release(50, 50);
    EXPECT_EQ(activations, 0);

    press(16, 32);
    // Over the item, where an ordinary release would have activated it.
    cancel(16, 32);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
}

TEST_F(MenuTest, DisabledItemsMenusAndHiddenAncestorsTakeNoTouch) {
    item->setEnabled(false);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 16, 32, kBlue));  // the disabled image
    press(16, 32);
    release(16, 32);
    EXPECT_EQ(activations, 0);
    item->setEnabled(true);

    // The item is enabled again by now, so only the menu's own switch can stop this touch.
    menu->setEnabled(false);
    press(16, 32);
    release(16, 32);
    EXPECT_EQ(activations, 0);
    menu->setEnabled(true);

    auto* holder = engine::Node::create();
    scene()->addChild(holder);
    // Leaving the scene drops the scene's reference, so this one keeps the menu alive until holder
    // has taken it; release then gives it back.
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    holder->addChild(menu);
    menu->release();
    // The menu itself stays visible, so it has to look at its ancestors to refuse the touch.
    holder->setVisible(false);
    press(16, 32);
    release(16, 32);
    EXPECT_EQ(activations, 0);
    holder->setVisible(true);
    press(16, 32);
    release(16, 32);
    // One activation in total: the refused touches were dropped, not saved up for later.
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, OnlyTheFirstFingerAndTheTouchIsSwallowed) {
    int below = 0;
    auto* layer = engine::Layer::create();
    // Order -1 puts the layer behind the menu, so its listener is asked only after the menu's.
    scene()->addChild(layer, -1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        // Counts the touches the menu let through.
        ++below;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);

    press(16, 32);          // finger 0 on the item: claimed and swallowed
    press(16, 32, 7);       // a second finger: the menu refuses it
    // The 1 comes from finger 7; finger 0 never got this far.
    EXPECT_EQ(below, 1);
    // The second finger lifts first, over the item, and must not activate it on behalf of finger
    // 0.
    release(16, 32, 7);
    release(16, 32);
    EXPECT_EQ(activations, 1);
    press(50, 50);  // off every item: passes through
    EXPECT_EQ(below, 2);
    release(50, 50);
}

TEST_F(MenuTest, ToggleSwitchesBeforeItsCallbackAndWraps) {
    std::vector<unsigned> seen;
    auto* off = MenuItemSprite::create(box(engine::Color4F(1, 0, 0, 1)), nullptr);
    auto* on = MenuItemSprite::create(box(engine::Color4F(0, 1, 0, 1)), nullptr);
    // Declared ahead because the callback refers to it; the pointer is set by the time the
    // callback first runs.
    engine::MenuItemToggle* toggle = nullptr;
    toggle = engine::MenuItemToggle::createWithCallback([&](engine::Ref*) { seen.push_back(toggle->getSelectedIndex()); },
                                                        off, on, nullptr);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getContentSize(), engine::Size(16, 16));
    // Menu space starts at (32, 32), so the toggle's centre is at (48, 32) on screen.
    toggle->setPosition(16, 0);
    menu->addChild(toggle);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 48, 32, kRed));
    press(48, 32);
    release(48, 32);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 48, 32, kGreen));
    toggle->activate();
    // The tap goes from 0 to 1 and the direct activate wraps from 1 back to 0. The callback sees
    // the new index each time, so it records 1, then 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
    // Without a callback it only switches.
    auto* silent = engine::MenuItemToggle::create(MenuItem::create());
    silent->addSubItem(MenuItem::create());
    silent->activate();
    // Also shows that an item added after creation joins the cycle.
    EXPECT_EQ(silent->getSelectedIndex(), 1u);
    toggle->setSelectedIndex(5);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

TEST_F(MenuTest, ImageItemsLoadTheirPicturesAndLeaveOutMissingOnes) {
    support::TempDir dir;
    const std::string red = (dir.path() / "red.png").string();
    ASSERT_TRUE(writePicture(red, 10, 6, [](int, int) { return kRed; }));
    auto* image = engine::MenuItemImage::create(red, "", "", nullptr);
    ASSERT_NE(image, nullptr);
    // The item takes its size from the normal picture, 10 x 6.
    EXPECT_EQ(image->getContentSize(), engine::Size(10, 6));
    EXPECT_NE(image->getNormalImage(), nullptr);
    EXPECT_EQ(image->getSelectedImage(), nullptr);
    image->selected();  // no selected image: the normal one stays
    EXPECT_TRUE(image->getNormalImage()->isVisible());
}
