#pragma once

#include "engine/TableView.h"

class SelectLevelMenu;
class SelectLevelScrollViewScroller;
namespace engine {
class MenuItem;
}

// A row of the older level table: the five levels of one row of the level
// list as buttons (finished, open or not yet open).
class SelectLevelTableViewRow : public engine::TableViewCell {
public:
    using Callback = void (engine::Ref::*)(engine::Ref* sender);

    [[nodiscard]] static SelectLevelTableViewRow* create(int row, engine::Ref* target, Callback locked,
                                                         Callback unopened, engine::ScrollView* table,
                                                         SelectLevelScrollViewScroller* scroller);

    [[nodiscard]] engine::MenuItem* createMenuItem(int column);
    void menuCallback(engine::Ref* item);
    void menuCallbackLocked(engine::Ref* item);
    void menuCallbackUnopened(engine::Ref* item);

    [[nodiscard]] SelectLevelMenu* getMenu() const { return menu; }
    [[nodiscard]] int getRow() const { return row; }

private:
    int row = 0;
    engine::Ref* target = nullptr;
    Callback locked = nullptr;
    Callback unopened = nullptr;
    engine::ScrollView* table = nullptr;
    SelectLevelScrollViewScroller* scroller = nullptr;
    SelectLevelMenu* menu = nullptr;
};
