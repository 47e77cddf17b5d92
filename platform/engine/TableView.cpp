/*
 * Shows a long list with cells only for the part in view. The data source gives the count and
 * sizes, from which positions_ gets the start of each cell; scrolling leads to refill, which turns
 * the visible span into an index range, recycles cells outside it and requests those missing.
 * cellsUsed_ and indices_ describe the same placed cells and must change together, while
 * cellsFreed_ holds cells waiting for dequeueCell. Touches are matched to cells through the same
 * positions and reported to the delegate.
 */
#include "engine/TableView.h"

#include "engine/Touch.h"

#include <algorithm>

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, Node* container) {
    auto* table = new TableView();
    if (!table->initWithViewSize(size, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    // The order matters: updateCellPositions needs the data source, and updateContentSize takes
    // its length from the positions.
    table->dataSource_ = dataSource;
    table->updateCellPositions();
    table->updateContentSize();
    return table;
}

bool TableView::initWithViewSize(const Size& size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    direction_ = Direction::VERTICAL;
    return true;
}

// The table keeps its own typed pointer for cell events and hands the same object to the base
// class for scroll events.
void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (!cellsUsed_.empty()) reloadData();
}

// Stores count + 1 running sums, so cell i spans positions_[i] to positions_[i + 1] and the last
// entry is the total length. Sizes 40, 60 and 50 give 0, 40, 100, 150. With no data source the
// list is empty; with no cells it holds a single 0.
void TableView::updateCellPositions() {
    positions_.clear();
    if (!dataSource_) return;
    const ssize_t count = dataSource_->numberOfCellsInTableView(this);
    positions_.reserve(static_cast<size_t>(std::max<ssize_t>(0, count)) + 1);
    float at = 0.f;
    for (ssize_t i = 0; i < count; ++i) {
        positions_.push_back(at);
        const Size s = dataSource_->tableCellSizeForIndex(this, i);
        at += direction_ == Direction::HORIZONTAL ? s.width : s.height;
    }
    positions_.push_back(at);
}

void TableView::updateContentSize() {
    const float length = positions_.empty() ? 0.f : positions_.back();
    Size size = direction_ == Direction::HORIZONTAL ? Size(length, viewSize_.height) : Size(viewSize_.width, length);
    ScrollView::setContentSize(size);
    // Start at the first cell.
    if (direction_ == Direction::HORIZONTAL) {
        setContentOffset(Vec2::ZERO);
    } else if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
        // Top-down, cell 0 lies at the upper end of the content, which the lowest container offset
        // brings into view.
        setContentOffset(Vec2(0, minContainerOffset().y));
    } else {
        setContentOffset(Vec2::ZERO);
    }
}

// Gives a cell's lower left corner; idx must be a valid cell index. With y pointing up, top-down
// order is mirrored: for sizes 40, 60 and 50, cell 1 sits at 150 - 40 - 60 = 50.
Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    const float start = positions_[static_cast<size_t>(idx)];
    if (direction_ == Direction::HORIZONTAL) return {start, 0.f};
    if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
        const float height = positions_[static_cast<size_t>(idx) + 1] - start;
        return {0.f, getContentSize().height - start - height};
    }
    return {0.f, start};
}

// The inverse of offsetFromIndex for any point along the list. For sizes 40, 60 and 50 top-down, y
// = 70 becomes 150 - 70 = 80; the first start above 80 is cell 2's 100, so the answer is cell 1.
// Points outside the content clamp to the first or last cell, and -1 means there are no cells.
ssize_t TableView::indexFromOffset(Vec2 offset) const {
    const ssize_t count = static_cast<ssize_t>(positions_.size()) - 1;
    if (count <= 0) return -1;
    float along = direction_ == Direction::HORIZONTAL ? offset.x : offset.y;
    if (direction_ != Direction::HORIZONTAL && fillOrder_ == VerticalFillOrder::TOP_DOWN) {
        along = getContentSize().height - along;
    }
    auto it = std::upper_bound(positions_.begin(), positions_.end() - 1, along);
    ssize_t idx = static_cast<ssize_t>(it - positions_.begin()) - 1;
    return std::clamp<ssize_t>(idx, 0, count - 1);
}

void TableView::placeCell(TableViewCell* cell, ssize_t idx) {
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    // The delegate is told first, while the cell still has its index and its place in the
    // container.
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    RefGuard keep(cell);
    cellsFreed_.pushBack(cell);
    cellsUsed_.eraseObject(cell);
    // The index has to be read before reset() is called on the cell.
    indices_.erase(cell->getIdx());
    if (touchedCell_ == cell) touchedCell_ = nullptr;
    cell->reset();
    if (cell->getParent() == container_) container_->removeChild(cell, true);
}

TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    TableViewCell* cell = cellsFreed_.front();
    // This reference keeps the cell alive for the caller once cellsFreed_ lets go of it.
    cell->retain();
    cell->autorelease();
    cellsFreed_.erase(0);
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    if (!indices_.count(idx)) return nullptr;
    for (TableViewCell* cell : cellsUsed_) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

void TableView::reloadData() {
    // Walks a copy because moveCellOutOfSight erases from cellsUsed_.
    for (TableViewCell* cell : Vector<TableViewCell*>(cellsUsed_)) moveCellOutOfSight(cell);
    indices_.clear();
    updateCellPositions();
    updateContentSize();
    refill();
}

void TableView::updateCellAtIndex(ssize_t idx) {
    if (!dataSource_ || idx < 0) return;
    if (idx >= dataSource_->numberOfCellsInTableView(this)) return;
    // The old cell is freed before the data source is asked, so dequeueCell can hand it straight
    // back for reuse.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // The index stays out of indices_, so a later refill asks for this cell again.
    if (!cell) return;
    placeCell(cell, idx);
    if (cell->getParent() != container_) container_->addChild(cell);
    cellsUsed_.pushBack(cell);
    indices_.insert(idx);
}

void TableView::insertCellAtIndex(ssize_t idx) {
    (void)idx;
    // Any insertion can shift all later cells, so everything is rebuilt whatever the index, and
    // the view returns to the first cell. Removal works the same way.
    reloadData();
}

void TableView::removeCellAtIndex(ssize_t idx) {
    (void)idx;
    reloadData();
}

void TableView::onScrolled() {
    refill();
    ScrollView::onScrolled();
}

void TableView::refill() {
    // refilling_ blocks a nested pass if a delegate or data source callback scrolls the table
    // while cells are being exchanged.
    if (!dataSource_ || refilling_ || positions_.size() < 2) return;
    const ssize_t count = dataSource_->numberOfCellsInTableView(this);
    if (count <= 0) return;
    refilling_ = true;
    // The part of the content in the view, in content coordinates.
    const Vec2 offset = getContentOffset() * -1.f;
    const Vec2 far = offset + Vec2(viewSize_.width / container_->getScaleX(), viewSize_.height / container_->getScaleY());
    ssize_t start = indexFromOffset(offset);
    // The small step back keeps a view that ends exactly on a boundary from taking in the next
    // cell: for sizes 40, 60 and 50 placed left to right, an edge at 100 gives cell 1, not 2.
    ssize_t end = indexFromOffset(far - Vec2(0.001f, 0.001f));
    // Top-down, a higher y means a lower index, so the two ends come out reversed.
    if (start > end) std::swap(start, end);
    end = std::min(end, count - 1);
    // Cells are recycled before new ones are requested, so those leaving the view can serve those
    // entering it.
    for (TableViewCell* cell : Vector<TableViewCell*>(cellsUsed_)) {
        if (cell->getIdx() < start || cell->getIdx() > end) moveCellOutOfSight(cell);
    }
    for (ssize_t i = start; i <= end; ++i) {
        if (!indices_.count(i)) updateCellAtIndex(i);
    }
    refilling_ = false;
}

TableViewCell* TableView::cellUnderTouch(Touch* touch) const {
    const Vec2 p = container_->convertToNodeSpace(touch->getLocation());
    for (TableViewCell* cell : cellsUsed_) {
        const Vec2 at = cell->getPosition();
        const ssize_t idx = cell->getIdx();
        if (idx < 0 || static_cast<size_t>(idx) + 1 >= positions_.size()) continue;
        const float length = positions_[static_cast<size_t>(idx) + 1] - positions_[static_cast<size_t>(idx)];
        // The hit area is the cell's slot across the full view, not the cell node's own size.
        const Rect r = direction_ == Direction::HORIZONTAL ? Rect(at.x, at.y, length, viewSize_.height)
                                                           : Rect(at.x, at.y, viewSize_.width, length);
        if (r.containsPoint(p)) return cell;
    }
    return nullptr;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    touchedCell_ = cellUnderTouch(touch);
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Once the touch counts as a drag the cell loses its highlight and can no longer be tapped by
    // this touch.
    if (touchedCell_ && touchMoved_) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
        touchedCell_ = nullptr;
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    TableViewCell* tapped = !touchMoved_ ? touchedCell_ : nullptr;
    touchedCell_ = nullptr;
    if (tapped && getViewRect().containsPoint(touch->getLocation())) {
        // The delegate may reload the table in these calls, so the guard keeps the cell alive
        // through both.
        RefGuard keep(tapped);
        if (tableDelegate_) {
            tableDelegate_->tableCellUnhighlight(this, tapped);
            tableDelegate_->tableCellTouched(this, tapped);
        }
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touchedCell_);
    touchedCell_ = nullptr;
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace engine
