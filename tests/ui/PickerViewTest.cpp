/*
 * Tests the picker list, the menu item that opens it and the scroll view inside it, mostly through
 * touches at computed screen points. A list starts from a given choice, changes it as rows are
 * tapped, and hands it to its callback once when a drag outside the panel closes it. The menu item
 * passes its stored choice to each new list and, on closing, saves the result to UserDefault and
 * updates its label. The geometry rests on a 600 x 480 panel with rows 95 high, so a change to
 * either means recalculating the expected numbers.
 */
#include "ui/PickerView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundsController.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "support/DialogStage.h"
#include "support/FrameworkState.h"
#include "ui/DialogManager.h"
#include "ui/Label.h"
#include "ui/MMenu.h"
#include "ui/MenuItemPicker.h"
#include "ui/MenuItemSprite.h"
#include "ui/ScrollView.h"

namespace {

using zl::PickerView;
using Choice = PickerView::Choice;
using Entry = PickerView::Entry;

// The panel is centred in the 1366 x 768 window.
constexpr float kPanelX = 383.f, kPanelY = 144.f;

class SoundRecorder : public support::RecordingSoundEngine {
public:
    int playEffect(const char* file, bool, float) override {
        played.emplace_back(file);
        // The override hides the base class's other playEffect overloads; the using declaration
        // below makes them callable again.
        return 1;
    }
    using support::RecordingSoundEngine::playEffect;
    std::vector<std::string> played;
};

class PickerViewTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        zl::MMenu::lastMenuTag = nullptr;
        previous_ = zl::SoundsController::shared()->getAudioEngine();
        zl::SoundsController::shared()->setAudioEngine(&sound);
    }
    void TearDown() override {
        // The base teardown runs while the recorder is still installed. The old engine must be
        // back before the fixture is destroyed, because the recorder is a member and the
        // controller would keep a pointer to it.
        DialogStageTest::TearDown();
        zl::SoundsController::shared()->setAudioEngine(previous_);
    }

    static std::vector<Entry> entries(int n) {
        std::vector<Entry> list;
        // Each entry has two keys, and "row0" sorts before "x-later", so the row name is the
        // smallest key.
        for (int i = 0; i < n; ++i) list.push_back({{"row" + std::to_string(i), "value"}, {"x-later", "other"}});
        return list;
    }

    PickerView* openList(int n, int maxTicked, const Choice& choice = {}) {
        PickerView* list = PickerView::create(entries(n), maxTicked, choice, [this](const Choice& c) {
            closed.push_back(c);
        });
        list->show();
        return list;
    }

    // World points; the view takes frame pixels with y down.
    void press(float x, float y) { view()->touchBegan(0, x, 768.f - y); }
    void move(float x, float y) { view()->touchMoved(0, x, 768.f - y); }
    void release(float x, float y) { view()->touchEnded(0, x, 768.f - y); }
    void tapRow(PickerView* list, int i) {
        const float offset = list->getScrollView()->getContentOffset().y;
        const float height = list->getScrollView()->getContainer()->getContentSize().height;
        // Row 0 is at the top of the container, so rows count down from its upper edge, and 47.5
        // is half a row. With 5 rows the offset is 5 and the height 475, which puts the middle of
        // row 0 at 144 + 5 + 475 - 95 + 47.5 = 576.5. The list is not scrolled here, so the row
        // has to be in view already.
        const float y = kPanelY + offset + height - static_cast<float>(i + 1) * 95.f + 47.5f;
        press(kPanelX + 300.f, y);
        release(kPanelX + 300.f, y);
        frames(10);  // the menu ignores releases for 0.1 s after a click
    }
    void dragOutside() {
        // x = 100 lies left of the panel, which begins at 383.
        press(100.f, 100.f);
        move(100.f, 120.f);
        release(100.f, 120.f);
    }
    static std::vector<int> keys(const Choice& choice) {
        std::vector<int> out;
        for (const auto& [index, entry] : choice) out.push_back(index);
        return out;
    }
    static zl::MenuItemSprite* row(PickerView* list, int i) {
        return static_cast<zl::MenuItemSprite*>(list->getMenu()->getChildByTag(i));
    }
    // In row i the tick has tag i + 1000 and the text has tag i + 2000.
    static bool tickShown(PickerView* list, int i) { return row(list, i)->getChildByTag(i + 1000)->isVisible(); }

    SoundRecorder sound;
    std::vector<Choice> closed;

private:
    zl::SoundEngine::Abstract_SoundEngine* previous_ = nullptr;
};

TEST_F(PickerViewTest, OneAtATimeSwapsTheTick) {
    PickerView* list = openList(3, 1);
    tapRow(list, 0);
    EXPECT_EQ(keys(list->getTicked()), std::vector<int>{0});
    // With a maximum of 1 the other rows stay enabled, and a tap moves the tick. With a higher
    // maximum the unticked rows are disabled once it is reached.
    tapRow(list, 2);
    EXPECT_EQ(keys(list->getTicked()), std::vector<int>{2});
    EXPECT_EQ(list->getLastTicked(), 2);
    EXPECT_FALSE(tickShown(list, 0));
    EXPECT_TRUE(tickShown(list, 2));
    EXPECT_EQ(row(list, 0)->getChildByTag(2000)->getColor(), engine::Color3B(71, 71, 71));
    EXPECT_EQ(row(list, 2)->getChildByTag(2002)->getColor(), engine::Color3B(62, 206, 52));
    // The choice holds the complete entry under its row index, including the second key.
    EXPECT_EQ(list->getTicked().at(2), entries(3)[2]);

    tapRow(list, 2);  // the ticked row again: nothing chosen
    EXPECT_TRUE(list->getTicked().empty());
    EXPECT_FALSE(tickShown(list, 2));
    EXPECT_EQ(list->getTickedRows().size(), 0u);
    EXPECT_EQ(list->getUntickedRows().size(), 3u);
}

TEST_F(PickerViewTest, TheMaximumDisablesTheUntickedRowsUntilOneIsUnticked) {
    PickerView* list = openList(5, 3);
    for (int i : {0, 1, 2}) tapRow(list, i);
    EXPECT_EQ(keys(list->getTicked()), (std::vector<int>{0, 1, 2}));
    // The ticked rows 0 to 2 stay enabled, otherwise nothing could be unticked to get below the
    // maximum again.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(row(list, i)->isEnabled(), i < 3) << i;

    tapRow(list, 4);  // disabled: the menu passes it by
    EXPECT_EQ(list->getTicked().size(), 3u);
    EXPECT_FALSE(tickShown(list, 4));

    tapRow(list, 1);
    EXPECT_EQ(keys(list->getTicked()), (std::vector<int>{0, 2}));
    EXPECT_FALSE(tickShown(list, 1));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(row(list, i)->isEnabled()) << i;
}

TEST_F(PickerViewTest, TheCubeAppearsOnlyWhenTheRowsDoNotFit) {
    struct Case {
        int rows;
        Choice choice;
        bool cube;
        float offsetY;
    };
    // The starting offset lines the container's top up with the panel's: 480 - 475 = 5 for five
    // rows and 480 - 570 = -90 for six. Only a container taller than 480 gets a cube.
    const Case cases[] = {
        {5, {}, false, 5.f},
        {6, {}, true, -90.f},
        // lastTicked 3: 3 x 95 = 285, halved in integers to 142.
        {7, {{3, {{"row3", "value"}}}}, true, 480.f - 665.f + 142.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        PickerView* list = PickerView::create(entries(c.rows), 1, c.choice, nullptr);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getTag(), 748393);
        EXPECT_EQ(list->getScrollView()->getContentOffset(), engine::Vec2(0.f, c.offsetY));
        EXPECT_EQ(list->getScrollView()->getContainer()->getContentSize(),
                  engine::Size(600.f, static_cast<float>(c.rows) * 95.f));
        ASSERT_EQ(list->getSliderCube() != nullptr, c.cube);
        if (c.cube) {
            engine::LayerGradient* cube = list->getSliderCube();
            // The cube is to the view as the view is to the content: for six rows 480 / (570 /
            // 480), about 404. At x = 591 and 6 wide it ends 3 short of the panel's right edge.
            EXPECT_FLOAT_EQ(cube->getContentSize().height, 480.f / (static_cast<float>(c.rows) * 95.f / 480.f));
            EXPECT_FLOAT_EQ(cube->getContentSize().width, 6.f);
            EXPECT_EQ(cube->getPosition(), engine::Vec2(591.f, 0.f));
            EXPECT_TRUE(cube->isVisible());  // shown by the one gliding step
        }
    }
}

TEST_F(PickerViewTest, ASecondShowOnTheSameParentAddsNothing) {
    engine::Node* parent = engine::Node::create();
    scene()->addChild(parent);
    PickerView* first = PickerView::create(entries(2), 1, {}, nullptr);
    PickerView* second = PickerView::create(entries(2), 1, {}, nullptr);
    first->show(parent);
    // Neither the same list shown twice nor another list may add a second child; the second list
    // is left without a parent.
    first->show(parent);
    second->show(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(first->getParent(), parent);
    EXPECT_EQ(first->getLocalZOrder(), 9999);
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(PickerViewTest, ADragOutsideThePanelClosesOnceWithTheChoice) {
    PickerView* list = openList(4, 2, {{1, entries(4)[1]}});
    tapRow(list, 3);
    // Closing takes the list off its parent, which could free it. The extra reference keeps it
    // valid for the checks below and is given back at the end.
    list->retain();
    dragOutside();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(keys(closed[0]), (std::vector<int>{1, 3}));
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
    list->onClose(nullptr);  // the callback is spent
    EXPECT_EQ(closed.size(), 1u);
    list->release();
}

TEST_F(PickerViewTest, AMoveThatStartsInThePanelClosesOnTheSecondMoveOutside) {
    // Inside the panel the scroll view and the rows claim touches first, so
    // the list's own hooks are driven directly.
    PickerView* list = openList(2, 1);
    // The touch is autoreleased, so it stays valid for the call it is passed to and the test need
    // not free it.
    auto touchAt = [](float x, float y) {
        auto* t = new engine::Touch();
        t->autorelease();
        t->setTouchInfo(0, x, 768.f - y);
        return t;
    };
    EXPECT_TRUE(list->onTouchBegan(touchAt(kPanelX + 300.f, kPanelY + 20.f), nullptr));
    EXPECT_TRUE(list->isTouchStartedInPanel());
    // The first move outside is tolerated when the touch began in the panel; the list is retained
    // before the second because that one closes it.
    list->onTouchMoved(touchAt(100.f, 100.f), nullptr);
    EXPECT_TRUE(closed.empty());
    list->retain();
    list->onTouchMoved(touchAt(100.f, 110.f), nullptr);
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EQ(list->getParent(), nullptr);
    list->release();
}

class MenuItemPickerTest : public PickerViewTest {
protected:
    zl::MenuItemPicker* item() {
        engine::Node* normal = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 200.f, 80.f);
        engine::Node* selected = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 200.f, 80.f);
        // The first entry lists "zeta" before "alpha" on purpose, to show that the stored key
        // depends on sorting and not on the order written here.
        std::vector<Entry> list = {{{"zeta", "1"}, {"alpha", "2"}}, {{"beta", "3"}}, {{"gamma", "4"}}};
        zl::MenuItemPicker* picker = zl::MenuItemPicker::create(
            normal, selected, "choose", "zlfonts/NotoSans-Regular.ttf", engine::Color3B(1, 2, 3), 30.f, list, 2,
            [this](const Choice& c) { changes.push_back(c); });
        scene()->addChild(picker);
        return picker;
    }
    PickerView* openedList() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        // Gives null both for an empty stack and when the topmost dialog is not a picker list.
        return stack.empty() ? nullptr : dynamic_cast<PickerView*>(stack.back());
    }
    std::vector<Choice> changes;
};

TEST_F(MenuItemPickerTest, TwoEntriesAreStoredUnderNumberedKeys) {
    zl::MenuItemPicker* picker = item();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getLabel()->getString(), "choose");
    picker->activate();
    // Checked before any row is tapped, so the recorder can only hold the sound of the activation
    // itself.
    EXPECT_EQ(sound.played, std::vector<std::string>{"zlsounds/click.mp3"});
    PickerView* list = openedList();
    ASSERT_NE(list, nullptr);
    tapRow(list, 0);
    tapRow(list, 2);
    dragOutside();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(keys(changes[0]), (std::vector<int>{0, 2}));
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("set-0"), "alpha");  // the smallest key
    // The number in the key counts the chosen entries, not the rows: row 2 is the second choice
    // and goes under set-1.
    EXPECT_EQ(store->getStringForKey("set-1"), "gamma");
    EXPECT_EQ(picker->getLabel()->getString(), "selected items: 2");
    EXPECT_EQ(keys(picker->getChoice()), (std::vector<int>{0, 2}));

    // The next list starts from the stored choice.
    picker->activate();
    EXPECT_EQ(keys(openedList()->getTicked()), (std::vector<int>{0, 2}));
}

TEST_F(MenuItemPickerTest, ChoosingNothingStoresNothing) {
    zl::MenuItemPicker* picker = item();
    picker->activate();
    dragOutside();
    // The callback runs even when nothing was chosen, with an empty choice.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].empty());
    // The default "none" comes back only if the key was never written, which tells a missing value
    // from an empty one.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("set-0", "none"), "none");
    EXPECT_EQ(picker->getLabel()->getString(), "choose");
    EXPECT_EQ(picker->getTextOfLabel(1), "choose");
}

TEST_F(MenuItemPickerTest, AnItemGoneWhileItsListIsOpenIsNotCalledBack) {
    zl::MenuItemPicker* picker = item();
    picker->activate();
    ASSERT_NE(openedList(), nullptr);
    // The open list is not a child of the item, so it stays on screen. Clearing the pool drops the
    // last reference to the item while the list can still be tapped and closed.
    picker->removeFromParent();
    engine::AutoreleasePool::current().clear();  // the item is freed
    tapRow(openedList(), 1);
    dragOutside();  // ASan: the closing list must not reach the freed item
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("set-0", "none"), "none");
}

TEST_F(PickerViewTest, TheSliderFollowsTheScrollAndAViewTallContainerDividesByNothing) {
    struct Case {
        float containerHeight;
        float containerY;
        float cubeY;
    };
    // The container's y runs from 480 minus its height at the top of the list to 0 at the bottom,
    // and the cube covers its own free space in the same proportion. For 570, y = -90 is the full
    // way, so the cube rests at 480 - 404.2 = 75.8. For 400, 40 / 80 is half of 480 - 576, which
    // gives -48.
    const Case cases[] = {
        {570.f, -90.f, 480.f - 480.f / (570.f / 480.f)},
        {570.f, 0.f, 0.f},
        {480.f, 0.f, 0.f},             // cannot scroll: 0 / 0 unguarded
        {480.f, -30.f, 0.f},
        {400.f, 40.f, 240.f - 288.f},  // below zero, as computed
    };
    // Six rows are needed so that the list has a cube to move; the container is then resized by
    // hand for each case.
    PickerView* list = PickerView::create(entries(6), 1, {}, nullptr);
    zl::ScrollView* scroll = list->getScrollView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.containerHeight);
        scroll->getContainer()->setContentSize({600.f, c.containerHeight});
        scroll->getContainer()->setPosition(0.f, c.containerY);
        scroll->repositionOfSlider();
        const float y = list->getSliderCube()->getPositionY();
        // NaN or infinity is caught here first, so a division by zero shows up as such and not as
        // a wrong position.
        ASSERT_TRUE(std::isfinite(y));
        EXPECT_NEAR(y, c.cubeY, 1e-3f);
    }
}

TEST_F(PickerViewTest, TheViewRectangleTakesTheScalesByMagnitude) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(1000.f, 100.f);
    parent->setScaleX(-1.f);
    parent->setScaleY(0.5f);
    scene()->addChild(parent);
    zl::ScrollView* scroll = zl::ScrollView::create({200.f, 100.f}, nullptr, nullptr, nullptr);
    parent->addChild(scroll);
    const engine::Rect rect = scroll->getViewRect();
    // The negative x scale mirrors the view to the left of its parent, so it spans 800 to 1000.
    // The origin must be the left edge and the width positive, or a point inside the view would
    // fail the test against the rectangle.
    EXPECT_FLOAT_EQ(rect.origin.x, 800.f);
    EXPECT_FLOAT_EQ(rect.origin.y, 100.f);
    EXPECT_FLOAT_EQ(rect.size.width, 200.f);
    // The height follows the parent's y scale: 100 x 0.5.
    EXPECT_FLOAT_EQ(rect.size.height, 50.f);
}

} // namespace
