/*
 * Checks a vertical list by dragging and tapping on a simulated screen, then reading the content's
 * position and the pixels. The list shows a 64 x 40 window on a 64 x 120 item, so the content's y
 * runs from -80, with the top in view, to 0, with the bottom in view. Touches reach a subclass
 * that decides how far each finger movement scrolls. Scroll bars and other protected children
 * belong to the list itself and do not move with the content.
 */
#include "RenderFixtures.h"

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/UIListView.h"

#include <gtest/gtest.h>

using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::ListView;

namespace {

// The framework's kind of list: a bar strip on the right moves the content
// like a thumb drag, in proportion to the content.
class StripList : public ListView {
public:
    // Virtual calls made during init() reach this class's overrides because the object is fully
    // constructed by then. If init() fails, the object isn't in the autorelease pool yet and has
    // to be deleted here.
    static StripList* create() {
        auto* l = new StripList();
        if (!l->init()) {
            delete l;
            return nullptr;
        }
        l->autorelease();
        return l;
    }
    int barsMade = 0;

protected:
    void initScrollBar() override {
        ++barsMade;
        ListView::initScrollBar();
    }
    // Turns the finger's movement into a scroll distance, moves the content, then records the same
    // distance for the movement that follows the touch. Without usable touch points it leaves the
    // content where it is.
    void handleMoveLogic(engine::Touch* touch) override {
        engine::Vec3 current, previous;
        if (!calculateCurrAndPrevTouchPoints(touch, &current, &previous)) return;
        Vec2 delta(current.x - previous.x, current.y - previous.y);
        // The bar is tested for null before it is used. The strip starts 30 units left of the bar
        // and reaches to the right without limit.
        if (direction_ == Direction::VERTICAL && verticalScrollBar_ &&
            touch->getLocation().x > verticalScrollBar_->convertToWorldSpace(Vec2::ZERO).x - 30.f) {
            // A thumb goes down as the content goes up, hence the minus. The factor is content
            // over view height, 120 / 40 = 3.
            delta.y = -delta.y * innerContainer_->getContentSize().height / getContentSize().height;
        }
        scrollChildren(delta);
        gatherTouchMove(delta);
    }
};

class UIListViewTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        list = StripList::create();
        ASSERT_NE(list, nullptr);
        list->setDirection(ListView::Direction::VERTICAL);
        // Without bounce the content stops exactly at its limits, so positions can be compared for
        // equality.
        list->setBounceEnabled(false);
        list->setGravity(static_cast<ListView::Gravity>(5));
        list->setContentSize(Size(64, 40));
        list->setPosition(0, 12);  // on screen y 12..52
        list->setScrollBarPositionFromCorner(Vec2(4, 2));
        list->setScrollBarAutoHideEnabled(false);
        item = Layout::create();
        item->setContentSize(Size(64, 120));
        // Bands of 40: red on top, then green, then blue.
        const engine::Color4B bands[] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}};
        for (int i = 0; i < 3; ++i) {
            // The bands are 48 wide, which leaves the right-hand 16 units, where the bar is,
            // uncovered.
            auto* band = engine::LayerColor::create(bands[i], 48, 40);
            band->setPosition(0, 40.f * i);
            item->addChild(band);
        }
        list->pushBackCustomItem(item);
        scene()->addChild(list);
    }
    // Moves from y0 to y1 in two equal parts, so the distances the list adds up come to y1 - y0.
    // Each y is flipped, since the view counts from the top.
    static void drag(float x, float y0, float y1) {
        support::glView()->touchBegan(0, x, 64 - y0);
        support::glView()->touchMoved(0, x, 64 - (y0 + (y1 - y0) / 2.f));
        support::glView()->touchMoved(0, x, 64 - y1);
        support::glView()->touchEnded(0, x, 64 - y1);
    }
    StripList* list = nullptr;
    Layout* item = nullptr;
};

} // namespace

TEST_F(UIListViewTest, ItemsStackFromTheTopAndTheViewClipsThem) {
    EXPECT_EQ(list->getInnerContainerSize(), Size(64, 120));
    // 40 - 120 = -80 lines up the item's top with the top of the view.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -80));
    EXPECT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(item->getParent(), list->getInnerContainer());
    auto f = renderFrame();
    // Screen y 30 is 18 inside the list and 98 inside the item, in the red band from 80 to 120.
    EXPECT_TRUE(support::pixelIs(f, 20, 30, render_fixtures::kRed));
    EXPECT_TRUE(support::pixelIs(f, 20, 56, render_fixtures::kBlack));  // above the view: clipped
    // Unclipped, this pixel would show row 76 of the item, which is green.
    EXPECT_TRUE(support::pixelIs(f, 20, 8, render_fixtures::kBlack));
}

TEST_F(UIListViewTest, DraggingMovesByTheFingerAndStopsAtTheLimitsWithoutBounce) {
    drag(20, 20, 30);  // up by 10
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -70));
    // 180 more would carry the content to 110; it must stop at 0. The steps that follow let any
    // remaining motion end.
    drag(20, 20, 200);
    step(30);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));  // bottom band in view
    EXPECT_TRUE(support::pixelIs(renderFrame(), 20, 30, render_fixtures::kBlue));
}

TEST_F(UIListViewTest, SubclassBarsAndTheStripRuleOfTheirMoveLogic) {
    EXPECT_GE(list->barsMade, 1);
    auto* bar = list->getVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    // Track 40 - 2 x 2 = 36, a third of it long, at the top, 4 from the right.
    EXPECT_FLOAT_EQ(bar->getLength(), 12.f);
    // 64 - 4 = 60 across; at the top, 40 - 2 - 12 = 26 up.
    EXPECT_EQ(bar->getPosition(), Vec2(60, 26));
    EXPECT_EQ(bar->getParent(), list);
    // getChildren lists the content, so the bar, though its parent is the list, is not in it.
    EXPECT_FALSE(list->getChildren().contains(bar));

    // On the strip: down by 10 moves the content up by 30 (10 x 120 / 40).
    drag(62, 40, 30);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -50));
    // The bar must have left its top position, 26, without reaching the bottom one, 2.
    EXPECT_GT(bar->getPosition().y, 2.f);
    EXPECT_LT(bar->getPosition().y, 26.f);
    // Elsewhere the finger's own distance, down by 10.
    drag(20, 40, 30);
    // x 20 is left of the strip, so the distance is neither reversed nor scaled: -50 - 10 = -60.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -60));
}

TEST_F(UIListViewTest, ProtectedChildrenDrawButStayOutOfTheContent) {
    auto* track = engine::DrawNode::create();
    track->drawSolidRect(Vec2(0, 0), Vec2(8, 40), engine::Color4F(1, 1, 1, 1));
    list->addProtectedChild(track, 1, 77);
    EXPECT_FALSE(list->getChildren().contains(track));
    EXPECT_TRUE(support::pixelIs(renderFrame(), 4, 30, render_fixtures::kWhite));
    // The track and the bar must survive this, as both are protected children.
    list->removeAllChildren();  // the content only
    EXPECT_EQ(list->getProtectedChildByTag(77), track);
    EXPECT_TRUE(list->getInnerContainer()->getChildren().empty());
    EXPECT_NE(list->getVerticalScrollBar(), nullptr);
}

TEST_F(UIListViewTest, AMenuInsideTheListGetsItsTouches) {
    int activated = 0;
    auto* button = engine::MenuItem::create([&](engine::Ref*) { ++activated; });
    button->setContentSize(Size(20, 20));
    auto* menu = engine::Menu::create(button, nullptr);
    menu->setPosition(0, 0);
    // The item's row 110 is drawn at 110 - 80 + 12 = 42.
    button->setPosition(10, 110);  // in the item: top band, on screen (10, 42) at first
    item->addChild(menu);
    support::glView()->touchBegan(0, 10, 64 - 42);
    support::glView()->touchEnded(0, 10, 64 - 42);
    // The tap must get through the list, which handles touches too, and fire the button exactly
    // once.
    EXPECT_EQ(activated, 1);
}
