/*
 * Checks ScrollView and TableView by touch, by rendered pixels and by content offset. The fixture
 * makes window and design size equal at 200 x 600, so touches, points and pixels share one scale.
 * Shelf supplies 60 rows of 120 points, counts the cells it has to create and records taps. Tests
 * set an offset or send touches, then call step() to let glides and animations play out.
 */
#include "RenderFixtures.h"

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"

#include <gtest/gtest.h>

using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

namespace {

class ScrollTableTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        support::glView()->setFrameSize(200, 600);
        support::glView()->setDesignResolutionSize(200, 600, engine::ResolutionPolicy::NO_BORDER);
        engine::Director::getInstance()->setProjection2D();
        previousDpi = engine::Device::getDPI();
        engine::Device::setDPI(160);  // 7/160 inch = 7 points
    }
    // The DPI is a global setting, so the old value goes back for the tests that follow.
    void TearDown() override {
        engine::Device::setDPI(previousDpi);
        support::RenderTest::TearDown();
    }
    int previousDpi = 0;
    // Tests give y counted upwards, as node positions are, while the view takes touches with y
    // counted from the top. A press at y 500 is therefore sent as 600 - 500 = 100.
    static void press(float x, float y) { support::glView()->touchBegan(0, x, 600 - y); }
    static void move(float x, float y) { support::glView()->touchMoved(0, x, 600 - y); }
    static void release(float x, float y) { support::glView()->touchEnded(0, x, 600 - y); }
};

struct Shelf : engine::TableViewDataSource, engine::TableViewDelegate {
    int created = 0;
    int count = 60;
    std::vector<ssize_t> touched;
    Size cellSizeForTable(TableView*) override { return {200, 120}; }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        // A recycled cell is used first, and a new one is built only when none is free. A recycled
        // cell already has its face, so adding one again would pile up layers.
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
            auto* face = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 200, 110);
            // The tag is how the face is found again when the cell comes back for another row.
            face->setTag(1);
            cell->addChild(face);
        }
        // Even rows red, odd rows green.
        static_cast<engine::LayerColor*>(cell->getChildByTag(1))
            ->setColor(idx % 2 == 0 ? engine::Color3B(255, 0, 0) : engine::Color3B(0, 255, 0));
        // The colour is set on new and recycled cells alike, since a recycled one still shows its
        // former row.
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

} // namespace

TEST_F(ScrollTableTest, CellsFillTopDownAndOnlyThoseInSightExist) {
    Shelf shelf;
    TableView* table = TableView::create(&shelf, Size(200, 552));
    ASSERT_NE(table, nullptr);
    table->setDelegate(&shelf);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->setPosition(0, 24);  // the view spans y 24..576
    scene()->addChild(table);
    table->reloadData();
    // 60 rows of 120 points make 7200.
    EXPECT_EQ(table->getContentSize(), Size(200, 7200));
    EXPECT_EQ(table->getCellsInSight().size(), 5u);  // 552 / 120 = 4.6
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(5), nullptr);
    // Cell 0 is at the top of the view, inside the table's container.
    EXPECT_EQ(table->cellAtIndex(0)->getParent(), table->getContainer());
    // A cell's upper edge is at y 120 in its own space. For row 0 that must meet the top of the
    // view, 24 + 552 = 576.
    const Vec2 top = table->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 120));
    EXPECT_EQ(top, Vec2(0, 576));
    auto f = renderFrame();
    EXPECT_TRUE(support::pixelIs(f, 100, 500, render_fixtures::kRed));  // faces fill the lower 110 of 120
    // Row 1 spans 336..456, so y 400 falls on its green face.
    EXPECT_TRUE(support::pixelIs(f, 100, 400, render_fixtures::kGreen));
    EXPECT_TRUE(support::pixelIs(f, 100, 10, render_fixtures::kBlack));  // clipped below the view

    // Scrolling to the end reuses cells instead of making new ones.
    table->setContentOffset(Vec2(0, 0));
    // An offset of 0 lines the bottom of the content up with the bottom of the view, and with
    // top-down filling the last row, 59, sits there.
    EXPECT_NE(table->cellAtIndex(59), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    // Five cells are in sight at once, so a limit of 7 leaves room for two extra during the jump
    // but not for a second full set.
    EXPECT_LE(shelf.created, 7);
    table->updateCellAtIndex(60);  // past the end: ignored
    table->updateCellAtIndex(59);
    // Updating a visible row replaces its cell in place: the row is still there and the number in
    // sight stays at five.
    EXPECT_NE(table->cellAtIndex(59), nullptr);
    EXPECT_EQ(table->getCellsInSight().size(), 5u);
}

TEST_F(ScrollTableTest, TapTouchesACellAndDraggingScrollsWithinTheLimits) {
    Shelf shelf;
    TableView* table = TableView::create(&shelf, Size(200, 552));
    table->setDelegate(&shelf);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->setPosition(0, 24);
    scene()->addChild(table);
    table->reloadData();
    press(100, 500);  // cell 0 spans 456..576
    // One point of movement in each direction stays below the 7 point threshold, so this still
    // counts as a tap.
    release(101, 501);
    EXPECT_EQ(shelf.touched, (std::vector<ssize_t>{0}));

    const float start = table->getContentOffset().y;
    press(100, 300);
    move(100, 305);  // under 7 points: not a drag yet
    EXPECT_FALSE(table->isTouchMoved());
    move(100, 320);  // starts the drag
    EXPECT_TRUE(table->isTouchMoved());
    // The move that crosses the threshold only starts the drag. Scrolling is measured from this
    // point, so the 20 points already travelled do not make the content jump.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, start);
    move(100, 420);  // content follows the finger up
    EXPECT_FLOAT_EQ(table->getContentOffset().y, start + 100);
    release(100, 420);
    EXPECT_TRUE(shelf.touched.size() == 1);  // a drag is not a tap
    step(120);
    // Nothing touches the view during these steps, so any further movement comes from the speed at
    // release. The largest offset is 0, which the glide may reach but not pass.
    EXPECT_GT(table->getContentOffset().y, start + 100);  // glided on
    EXPECT_LE(table->getContentOffset().y, 0.f);

    // Past the top limit the content follows at 0.35 of the finger, then settles back.
    table->setContentOffset(Vec2(0, table->minContainerOffset().y));
    press(100, 300);
    // Ten points are enough to start the drag, and like any starting move they do not scroll.
    move(100, 290);
    move(100, 190);
    // The lower limit is 552 - 7200 = -6648. The finger goes 100 points past it and the content
    // follows by 100 * 0.35 = 35.
    EXPECT_NEAR(table->getContentOffset().y, table->minContainerOffset().y - 35.f, 0.01f);
    release(100, 190);
    step(120);
    EXPECT_NEAR(table->getContentOffset().y, table->minContainerOffset().y, 0.01f);
}

TEST_F(ScrollTableTest, NotBounceableStaysInsideAndAnimatedOffsetsArriveOverTime) {
    auto* view = engine::ScrollView::create(Size(200, 300));
    ASSERT_NE(view, nullptr);
    view->setDirection(engine::ScrollView::Direction::VERTICAL);
    view->setContentSize(Size(200, 1500));
    view->setBounceable(false);
    scene()->addChild(view);
    view->setContentOffset(Vec2(0, 100));
    // Without bounce an offset is clamped at once. The range is 300 - 1500 = -1200 up to 0, so 100
    // becomes 0 and -5000 becomes -1200.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(0, -5000));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -1200));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -1200));
    view->setContentOffsetInDuration(Vec2(0, -600), 0.2f);
    // Half of the 0.2 s has passed, so the offset must lie strictly between start and target,
    // whatever the easing.
    step(6);  // 0.1 s
    EXPECT_GT(view->getContentOffset().y, -1200.f);
    EXPECT_LT(view->getContentOffset().y, -600.f);
    step(12);
    // Eighteen steps make 0.3 s, past the end of the animation, which has to finish exactly on the
    // target.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    EXPECT_FALSE(view->isDragging());
}
