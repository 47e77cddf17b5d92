/*
 * Drives menus with made-up touches and checks which item ends up selected or clicked and when the
 * click sound plays. The press, move and release helpers go through the view, so the engine's
 * dispatcher picks the menu, while touchAt builds a touch that is handed straight to one menu so
 * that its answer can be read. Item callbacks append their names to clicks, and the sound recorder
 * appends file names to played. The static lastMenuTag is shared by the menus and names the one
 * tracking a press.
 */
#include "ui/MMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundsController.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/GLView.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "support/EngineStage.h"
#include "support/FrameworkState.h"

namespace {

// Stands in for the audio engine and notes each requested file. The using-declaration keeps the
// base class's other playEffect overloads visible, which the override would otherwise hide.
class ClickRecorder : public support::RecordingSoundEngine {
public:
    int playEffect(const char* file, Callback, int, bool, float) override {
        played.emplace_back(file);
        return 1;
    }
    using support::RecordingSoundEngine::playEffect;
    std::vector<std::string> played;
};

// The menu sits at the window centre: menu space (0, 0) is world (683, 384).
constexpr float kCx = 683.f, kCy = 384.f;

class MMenuTest : public support::StageTest {
protected:
    void SetUp() override {
        support::StageTest::SetUp();
        // A static outlives the test that set it, and a menu left in it would make the next test's
        // menus refuse their presses.
        zl::MMenu::lastMenuTag = nullptr;
        // Kept so that TearDown can put it back; the controller is shared, and the recorder dies
        // with the fixture.
        previous_ = zl::SoundsController::shared()->getAudioEngine();
        zl::SoundsController::shared()->setAudioEngine(&sound);
    }
    void TearDown() override {
        zl::SoundsController::shared()->setAudioEngine(previous_);
        support::StageTest::TearDown();
    }

    // A 100 x 50 item centred on (x, y) in menu space.
    engine::MenuItem* item(const std::string& name, float x = 0, float y = 0) {
        engine::MenuItem* i = engine::MenuItem::create([this, name](engine::Ref*) { clicks.push_back(name); });
        i->setContentSize({100, 50});
        i->setPosition(x, y);
        return i;
    }
    zl::MMenu* menu(engine::MenuItem* a, engine::MenuItem* b = nullptr) {
        // nullptr ends the item list, so a menu of one item passes it twice.
        zl::MMenu* m = zl::MMenu::create(a, b, nullptr);
        scene()->addChild(m);
        return m;
    }

    // World (GL) coordinates relative to the window centre; platform pointer ids.
    void press(float x, float y, intptr_t finger = 0) { view()->touchBegan(finger, kCx + x, 768 - (kCy + y)); }
    // The view counts y downwards from the top of a window 768 high. Menu point (0, 100) is world
    // y 484 and goes in as 768 - 484 = 284.
    void move(float x, float y, intptr_t finger = 0) { view()->touchMoved(finger, kCx + x, 768 - (kCy + y)); }
    void release(float x, float y, intptr_t finger = 0) { view()->touchEnded(finger, kCx + x, 768 - (kCy + y)); }
    void tap(float x, float y) {
        press(x, y);
        release(x, y);
    }
    // A first-finger touch handed straight to one menu.
    static engine::Touch* touchAt(float x, float y) {
        auto* t = new engine::Touch();
        t->autorelease();
        t->setTouchInfo(0, kCx + x, 768 - (kCy + y));
        return t;
    }

    ClickRecorder sound;
    std::vector<std::string> clicks;

private:
    zl::SoundEngine::Abstract_SoundEngine* previous_ = nullptr;
};

using Names = std::vector<std::string>;

} // namespace

// Pointer ids are turned into finger numbers in the order they go down: id 10 becomes finger 0 and
// id 11 finger 1, so the press on the item is not the first finger's.
TEST_F(MMenuTest, OnlyTheFirstFingerCounts) {
    engine::MenuItem* a = item("a");
    menu(a);
    press(400, 300, 10);  // finger 0, on nothing
    press(0, 0, 11);      // finger 1, on the item
    EXPECT_FALSE(a->isSelected());
    release(0, 0, 11);
    release(400, 300, 10);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MMenuTest, OneMenuTracksAPressAtATime) {
    engine::MenuItem* a = item("a", -200);
    engine::MenuItem* b = item("b", 200);
    zl::MMenu* first = menu(a);
    zl::MMenu* second = menu(b);
    press(-200, 0);
    EXPECT_EQ(zl::MMenu::lastMenuTag, first);
    // Calling the second menu directly shows that it refuses by itself, whatever the dispatcher
    // would have done.
    EXPECT_FALSE(second->onTouchBegan(touchAt(200, 0), nullptr));
    EXPECT_FALSE(b->isSelected());
    release(-200, 0);
    EXPECT_EQ(zl::MMenu::lastMenuTag, nullptr);
    EXPECT_TRUE(second->onTouchBegan(touchAt(200, 0), nullptr));
    EXPECT_EQ(clicks, Names{"a"});
}

// Leaving the stage during a press clears the shared tag, empties the menu and stops it taking
// touches. If the tag stayed set, the second menu could not accept a press.
TEST_F(MMenuTest, AMenuThatLeavesMidPressReleasesTheLock) {
    zl::MMenu* first = menu(item("a", -200));
    zl::MMenu* second = menu(item("b", 200));
    press(-200, 0);
    first->retain();  // an owner keeps it alive off stage
    first->removeFromParent();
    EXPECT_EQ(zl::MMenu::lastMenuTag, nullptr);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_FALSE(first->isTouchAllowed());
    EXPECT_TRUE(second->onTouchBegan(touchAt(200, 0), nullptr));
    first->release();
}

// Item a covers x -250 to -150 and y -25 to 25. Sliding to (0, 0) deselects it and coming back to
// (-190, 5) selects it again, but sliding onto b neither selects nor clicks b.
TEST_F(MMenuTest, APressStaysBoundToItsItem) {
    engine::MenuItem* a = item("a", -200);
    engine::MenuItem* b = item("b", 200);
    menu(a, b);
    press(-200, 0);
    move(0, 0);
    EXPECT_FALSE(a->isSelected());
    move(-190, 5);
    EXPECT_TRUE(a->isSelected());
    release(-190, 5);
    EXPECT_EQ(clicks, Names{"a"});

    frames(10);  // past the lockout
    press(-200, 0);
    move(200, 0);
    EXPECT_FALSE(b->isSelected());
    release(200, 0);
    EXPECT_EQ(clicks, Names{"a"});
}

TEST_F(MMenuTest, ReleasesWithinATenthOfASecondAfterAClickAreIgnored) {
    engine::MenuItem* a = item("a");
    menu(a);
    tap(0, 0);
    frames(3);  // 0.05 s
    press(0, 0);
    release(0, 0);
    EXPECT_EQ(clicks, Names{"a"});
    EXPECT_TRUE(a->isSelected());  // keeps its pressed look
    run(0.1f);
    tap(0, 0);
    EXPECT_EQ(clicks, (Names{"a", "a"}));
    EXPECT_FALSE(a->isSelected());
}

TEST_F(MMenuTest, ViewRectangleLimitsPresses) {
    zl::MMenu* m = menu(item("a"));
    int observed = 0;
    m->touchesBeganCallback = [&](const std::vector<engine::Touch*>&, engine::Event*) { ++observed; };
    // The rectangle is in world space and spans x 783 to 983 and y 484 to 684. The touch at (50,
    // 50) is world (733, 434), outside it, so the observer is not called either.
    m->setViewRect({kCx + 100, kCy + 100, 200, 200});
    EXPECT_FALSE(m->onTouchBegan(touchAt(50, 50), nullptr));
    EXPECT_EQ(observed, 0);
    // A zero rectangle lifts the limit.
    m->setViewRect(engine::Rect::ZERO);
    EXPECT_TRUE(m->onTouchBegan(touchAt(0, 0), nullptr));
    EXPECT_EQ(observed, 1);
    EXPECT_EQ(m->getPressLocation(), engine::Vec2(kCx, 768 - kCy));
}

TEST_F(MMenuTest, ClickSoundOnlyForClicksWhenOn) {
    zl::MMenu* m = menu(item("a"));
    tap(0, 0);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_FALSE(m->isSoundEnabled());
    m->setSoundEnabled(true);
    // Waits out the lockout of the previous click, or the next release would be ignored and make
    // no sound.
    run(0.2f);
    press(0, 0);
    EXPECT_TRUE(sound.played.empty());
    release(0, 0);
    EXPECT_EQ(sound.played, Names{"zlsounds/click.mp3"});
    run(0.2f);
    press(0, 0);
    move(300, 0);
    release(300, 0);
    EXPECT_EQ(sound.played.size(), 1u);
}

// Both items lie at (0, 0), so the tap hits both. Equal z, the third case, goes to the item added
// later.
TEST_F(MMenuTest, OverlappingItemsHighestZThenLatestWins) {
    struct Case {
        int zFirst, zSecond;
        const char* winner;
    };
    for (const Case& c : {Case{2, 1, "first"}, Case{1, 2, "second"}, Case{1, 1, "second"}}) {
        SCOPED_TRACE(c.winner);
        clicks.clear();
        zl::MMenu* m = zl::MMenu::create();
        m->addChild(item("first"), c.zFirst);
        m->addChild(item("second"), c.zSecond);
        scene()->addChild(m);
        tap(0, 0);
        EXPECT_EQ(clicks, Names{c.winner});
        m->removeFromParent();
        run(0.2f);
    }
}

TEST_F(MMenuTest, SwallowingCanBeSwitchedOffSoATouchAlsoReachesWhatLiesBeneath) {
    // A listener of a node drawn beneath the menu.
    auto* beneath = engine::Node::create();
    // The z of -1 draws the node before the menu, so the menu is offered the touch first and can
    // swallow it.
    scene()->addChild(beneath, -1);
    int reached = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&reached](engine::Touch*, engine::Event*) {
        ++reached;
        return true;
    };
    beneath->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, beneath);

    zl::MMenu* m = menu(item("a"));
    EXPECT_TRUE(m->isSwallowTouches());
    tap(0, 0);
    EXPECT_EQ(reached, 0);
    m->setSwallowTouches(false);
    EXPECT_FALSE(m->isSwallowTouches());
    run(0.2f);
    tap(0, 0);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(clicks, (Names{"a", "a"}));
}
