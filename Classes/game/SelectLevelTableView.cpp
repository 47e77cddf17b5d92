/*
 * Supplies the cells of the level table and moves its thumb as the table scrolls. setTable must
 * come before onEnter, because onEnter registers this node as data source and delegate only on a
 * table it already has. The table then asks tableCellAtIndex for cells and reports movement to
 * scrollViewDidScroll. Table and thumb are held as plain pointers with no retain, so they must
 * outlive their use here.
 */
#include "game/SelectLevelTableView.h"

#include <algorithm>

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "game/LevelManager.h"
#include "game/SelectLevelScrollViewScroller.h"
#include "game/SelectLevelTableViewRow.h"

SelectLevelTableView* SelectLevelTableView::create(engine::Ref*, Callback, Callback, Callback) { return nullptr; }

SelectLevelTableView::SelectLevelTableView(engine::Ref* target, Callback locked, Callback unopened,
                                           Callback infiniteLocked, int cells)
    : target(target), locked(locked), unopened(unopened), infiniteLocked(infiniteLocked), cells(cells) {}

void SelectLevelTableView::mInit() {}

void SelectLevelTableView::reload() {
    mInit();
    if (tableView) tableView->reloadData();
}

void SelectLevelTableView::setTable(engine::TableView* view, SelectLevelScrollViewScroller* thumb) {
    tableView = view;
    scroller = thumb;
}

void SelectLevelTableView::onEnter() {
    engine::Node::onEnter();
    if (tableView) {
        tableView->setDataSource(this);
        tableView->setDelegate(this);
    }
}

engine::TableViewCell* SelectLevelTableView::tableCellAtIndex(engine::TableView*, ssize_t idx) {
    // With 17 cells, indices 0 to 14 are level rows, 15 is the unlimited mode's cell and 16 stays
    // empty.
    if (idx < cells - 2) return SelectLevelTableViewRow::create(static_cast<int>(idx), target, locked, unopened,
                                                                 tableView, scroller);
    engine::TableViewCell* cell = engine::TableViewCell::create();
    cell->setContentSize({kCellWidth, kCellHeight});
    if (idx == cells - 2) {
        const bool open = LevelManager::shared()->isRowOpen(15);
        engine::Sprite* normal = engine::Sprite::create(open ? "levels/infinite.png" : "levels/infinite-locked.png");
        engine::Sprite* hover =
            engine::Sprite::create(open ? "levels/infinite-hover.png" : "levels/infinite-locked-hover.png");
        if (normal) {
            engine::MenuItem::Callback callback;
            // The lambda copies target and selector, so it keeps no pointer to this node; it is
            // set just for the locked picture.
            if (!open && target && infiniteLocked) {
                engine::Ref* receiver = target;
                Callback selector = infiniteLocked;
                callback = [receiver, selector](engine::Ref* sender) { (receiver->*selector)(sender); };
            }
            auto* item = engine::MenuItemSprite::create(normal, hover, callback);
            item->setAnchorPoint({0.5f, 0.5f});
            item->setPosition(488.f, item->getContentSize().height / 2.f - 20.f);
            auto* menu = engine::Menu::createWithItem(item);
            menu->setPosition(0.f, 0.f);
            cell->addChild(menu);
        }
    }
    return cell;
}

void SelectLevelTableView::scrollViewDidScroll(engine::ScrollView* view) {
    // A drag sets the offset itself. Answering it here would pull the thumb away from the finger,
    // as the two mappings differ: thumb y 350 over content 2000 high gives offset -760, which maps
    // back to 404.
    if (!view || !scroller || scroller->isDragging()) return;
    const float height = view->getContainer() ? view->getContainer()->getContentSize().height : 0.f;
    if (height <= 0.f) return;
    // Equals 100 + 800 * (-offset / height): offset -500 of 2000 gives 300, and from -1250 on the
    // cap holds the thumb at 600. The height check above keeps this from dividing by zero.
    const float y = (1.f - (view->getContentOffset().y + height) / height) * 800.f +
                    SelectLevelScrollViewScroller::kLowerY;
    scroller->setPositionY(std::min(y, SelectLevelScrollViewScroller::kUpperY));
}
