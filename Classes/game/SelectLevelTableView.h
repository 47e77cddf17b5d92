#pragma once

#include "engine/Node.h"
#include "engine/TableView.h"

class SelectLevelScrollViewScroller;

// The older level table: rows of five levels, the unlimited mode's cell and
// an empty last cell. Its factory makes none, so no scene shows it; the
// data source and the scroll handling are complete for whoever builds one.
class SelectLevelTableView : public engine::Node,
                             public engine::TableViewDataSource,
                             public engine::TableViewDelegate {
public:
    using Callback = void (engine::Ref::*)(engine::Ref* sender);
    static constexpr float kCellWidth = 1000.f;
    static constexpr float kCellHeight = 120.f;

    // Answers null: the table component is not made here.
    [[nodiscard]] static SelectLevelTableView* create(engine::Ref* target, Callback locked, Callback unopened,
                                                      Callback infiniteLocked);
    // Does nothing.
    void mInit();
    void reload();

    // The pieces, made directly (tests, or a builder of the table).
    SelectLevelTableView(engine::Ref* target, Callback locked, Callback unopened, Callback infiniteLocked, int cells);
    void setTable(engine::TableView* view, SelectLevelScrollViewScroller* thumb);

    engine::Size cellSizeForTable(engine::TableView*) override { return {kCellWidth, kCellHeight}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return cells; }
    void scrollViewDidScroll(engine::ScrollView* view) override;

    void onEnter() override;

private:
    engine::Ref* target = nullptr;
    Callback locked = nullptr;
    Callback unopened = nullptr;
    Callback infiniteLocked = nullptr;
    int cells = 0;
    engine::TableView* tableView = nullptr;
    SelectLevelScrollViewScroller* scroller = nullptr;
};
