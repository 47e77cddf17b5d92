#pragma once

#include "engine/ScrollView.h"
#include "engine/Vector.h"

#include <set>
#include <vector>

namespace engine {

class TableView;

// A row of a table view.  Cells scrolled out of sight are kept for reuse:
// the data source takes them back with dequeueCell().
class TableViewCell : public Node {
public:
    [[nodiscard]] static TableViewCell* create();
    [[nodiscard]] ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    virtual void reset() { idx_ = -1; }

private:
    ssize_t idx_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView*) { return Size::ZERO; }
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

// A scroll view of cells from a data source, laid out in one column
// (vertical) or row (horizontal).  Only the cells in sight exist in the
// container; a tap (a touch that did not drag) on one reports it touched.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    [[nodiscard]] static TableView* create(TableViewDataSource* dataSource, const Size& size,
                                           Node* container = nullptr);
    bool initWithViewSize(const Size& size, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    [[nodiscard]] TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate);
    [[nodiscard]] TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    [[nodiscard]] VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything; the offset goes back to
    // the first cell.
    void reloadData();
    // Asks the data source again for one cell in sight; indices past the
    // end are ignored.
    void updateCellAtIndex(ssize_t idx);
    void insertCellAtIndex(ssize_t idx);
    void removeCellAtIndex(ssize_t idx);
    // A cell kept for reuse, or null.
    [[nodiscard]] TableViewCell* dequeueCell();
    // The cell in sight with that index, or null.
    [[nodiscard]] TableViewCell* cellAtIndex(ssize_t idx) const;
    [[nodiscard]] const Vector<TableViewCell*>& getCellsInSight() const { return cellsUsed_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void onScrolled() override;
    void updateCellPositions();
    void updateContentSize();
    [[nodiscard]] Vec2 offsetFromIndex(ssize_t idx) const;
    [[nodiscard]] ssize_t indexFromOffset(Vec2 offset) const;
    void moveCellOutOfSight(TableViewCell* cell);
    void placeCell(TableViewCell* cell, ssize_t idx);
    [[nodiscard]] TableViewCell* cellUnderTouch(Touch* touch) const;
    void refill();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> positions_;  // start of each cell along the axis, plus the end
    Vector<TableViewCell*> cellsUsed_;
    Vector<TableViewCell*> cellsFreed_;
    std::set<ssize_t> indices_;
    TableViewCell* touchedCell_ = nullptr;
    bool refilling_ = false;
};

} // namespace engine
