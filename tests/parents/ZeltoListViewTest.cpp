/*
 * Drives a ZeltoListView with simulated touches and checks how far its content moves and how its
 * scroll bar is built. The fixture puts a 300 x 200 list with one item of a chosen length on the
 * stage; drags are given in the list's own space and sent through the GL view like real touches.
 * Next to the vertical bar a drag moves the content in proportion to its length, and elsewhere by
 * the finger's distance. The screen density is global state that selects the thumb's picture, so
 * it is set before a list is created and restored afterwards.
 */
#include "parents/ZeltoListView.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "support/DialogStage.h"

namespace {

using zl::ZeltoListView;
using zl::ZeltoScrollViewBar;

class ListViewTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        // Saved here because device() changes the density for the whole process.
        dpi_ = engine::Device::getDPI();
    }
    void TearDown() override {
        engine::Device::setDPI(dpi_);
        DialogStageTest::TearDown();
    }
    // The two densities lie on either side of the phone and tablet split, as the thumb pictures
    // checked below show.
    static void device(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }

    // A 300 x 200 list at (400, 200) holding one item `length` long.
    ZeltoListView* list(float length, engine::ui::ScrollView::Direction direction =
                                          engine::ui::ScrollView::Direction::VERTICAL) {
        ZeltoListView* view = ZeltoListView::create();
        if (!view) return nullptr;
        view->setDirection(direction);
        view->setContentSize({300, 200});
        view->setPosition({400, 200});
        // Without inertia the content stops where the finger lets go, so positions can be compared
        // exactly.
        view->setInertiaScrollEnabled(false);
        auto* item = engine::ui::Widget::create();
        const bool vertical = direction == engine::ui::ScrollView::Direction::VERTICAL;
        item->setContentSize(vertical ? engine::Size(300, length) : engine::Size(length, 200));
        view->pushBackCustomItem(item);
        scene()->addChild(view);
        // Lets the list lay out its item before a test reads or sets positions.
        frames();
        return view;
    }
    // A drag from a point of the list's space, by (dx, dy) in GL points.
    void drag(ZeltoListView* view, const engine::Vec2& from, const engine::Vec2& by) {
        const auto* director = engine::Director::getInstance();
        // Touches are fed in UI coordinates while the drag is given in the list's space, so both
        // ends are converted before the first touch is sent.
        const engine::Vec2 a = director->convertToUI(view->convertToWorldSpace(from));
        const engine::Vec2 b = director->convertToUI(view->convertToWorldSpace(from + by));
        // The parameter hides the fixture's view(), hence the explicit this.
        this->view()->touchBegan(0, a.x, a.y);
        this->view()->touchMoved(0, b.x, b.y);
        this->view()->touchEnded(0, b.x, b.y);
        frames();
    }

private:
    int dpi_ = 0;
};

TEST_F(ListViewTest, ADragOnTheBarStripMovesTheContentInProportionElsewhereByTheFinger) {
    ZeltoListView* view = list(600);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(dynamic_cast<ZeltoScrollViewBar*>(view->getVerticalScrollBar()), nullptr);
    EXPECT_EQ(view->getHorizontalScrollBar(), nullptr);
    const float barX = view->getVerticalScrollBar()->getPosition().x;

    // Midway, so the content can move both ways.
    view->setInnerContainerPosition({0, -200});
    drag(view, {barX - 10, 100}, {0, -10});
    // On the strip the finger's distance is scaled by content over window: 10 * 600 / 200 = 30,
    // and -200 + 30 = -170. The direction is reversed, as for a dragged thumb.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -170.f) << "a finger 10 down moves the content 30 up";

    view->setInnerContainerPosition({0, -200});
    drag(view, {50, 100}, {0, -10});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -210.f);
}

// The move step on its own, for a list that no touch could reach.
class MoveStep : public ZeltoListView {
public:
    using ZeltoListView::handleMoveLogic;
};

TEST_F(ListViewTest, AListOfNoHeightMovesByTheFingerOnTheStripToo) {
    auto* view = engine::createAutoreleased<MoveStep>();
    ASSERT_NE(view, nullptr);
    // With height 0 the strip's ratio of content to window would divide by zero, so the step must
    // fall back to the plain finger distance.
    view->setContentSize({300, 0});
    scene()->addChild(view);
    const float barX = view->getVerticalScrollBar()->getPosition().x;
    const auto* director = engine::Director::getInstance();
    auto* touch = new engine::Touch();
    touch->autorelease();
    // The point is set twice to give the touch a previous and a current location 10 apart; a
    // single call would leave no movement to apply.
    for (const float y : {0.f, -10.f}) {
        const engine::Vec2 at = director->convertToUI(view->convertToWorldSpace({barX, y}));
        touch->setTouchInfo(0, at.x, at.y);
    }
    view->handleMoveLogic(touch);
    const engine::Vec2 position = view->getInnerContainerPosition();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y));
}

TEST_F(ListViewTest, AHorizontalListGetsOneBarTurnedAndNoStrip) {
    ZeltoListView* view = list(900, engine::ui::ScrollView::Direction::HORIZONTAL);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getVerticalScrollBar(), nullptr);
    ASSERT_NE(dynamic_cast<ZeltoScrollViewBar*>(view->getHorizontalScrollBar()), nullptr);
    EXPECT_FLOAT_EQ(view->getHorizontalScrollBar()->getRotation(), 90.f);

    view->setInnerContainerPosition({-300, 0});
    // x = 290 is close to the right edge, where a vertical list has its strip. Here the content
    // simply follows the finger, from -300 to -310.
    drag(view, {290, 100}, {-10, 0});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -310.f);
}

TEST_F(ListViewTest, TheThumbFollowsTheDeviceClassAndTheBarsLength) {
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        // Must come before list(), because the bar picks its picture while it is being built.
        device(phone);
        ZeltoListView* view = list(600);
        ASSERT_NE(view, nullptr);
        auto* bar = static_cast<ZeltoScrollViewBar*>(view->getVerticalScrollBar());
        engine::Scale9Sprite* thumb = bar->getThumb();
        ASSERT_NE(thumb, nullptr);
        // The cache hands out one texture object per key, so comparing pointers is enough to tell
        // the pictures apart.
        const auto* picture = engine::Director::getInstance()->getTextureCache()->getTextureForKey(
            phone ? "images/settings/scroll_ball_language_mobile.png" : "images/settings/scroll_ball_language_tablet.png");
        EXPECT_EQ(thumb->getTexture(), picture);
        EXPECT_FLOAT_EQ(thumb->getPreferredSize().height, bar->getLength());
        EXPECT_EQ(bar->getShownOpacity(), 255);
        bar->setWidth(12);
        EXPECT_FLOAT_EQ(thumb->getPreferredSize().width, 12.f);
        // Takes the list off the stage so that the next pass starts without it.
        view->removeFromParent();
    }
}

} // namespace
