/*
 * Builds one table row of up to five level buttons and stores the chosen level when one is
 * pressed. create fills the cell's fields, asks createMenuItem for a button per column and puts
 * them in a SelectLevelMenu that is given the scroll view and thumb. Finished and open levels lead
 * to menuCallback, which sets LevelManager::currLevel; unopened ones are passed on to the target's
 * selector.
 */
#include "game/SelectLevelTableViewRow.h"

#include <string>

#include "audio/SoundsController.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "game/LevelManager.h"
#include "game/SelectLevelMenu.h"

SelectLevelTableViewRow* SelectLevelTableViewRow::create(int row, engine::Ref* target, Callback locked,
                                                         Callback unopened, engine::ScrollView* table,
                                                         SelectLevelScrollViewScroller* scroller) {
    auto* cell = new SelectLevelTableViewRow();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    // Set before the loop, since createMenuItem builds its level key and picture names from it.
    cell->row = row;
    cell->target = target;
    cell->locked = locked;
    cell->unopened = unopened;
    cell->table = table;
    cell->scroller = scroller;
    engine::Vector<engine::MenuItem*> items;
    for (int column = 0; column < 5; ++column) {
        engine::MenuItem* item = cell->createMenuItem(column);
        // A button that can't be made is left out; the others keep their tags and places, which
        // come from the column and not from the number of items.
        if (!item) continue;
        item->setTag(column + 1);
        const engine::Size size = item->getContentSize();
        // 200 is the left margin and 15 the gap between buttons: at width 100 the centres lie at
        // 250, 365, 480 and so on.
        item->setPosition(size.width * (2 * column + 1) / 2.f + 200.f + 15.f * column, size.height / 2.f);
        items.pushBack(item);
    }
    cell->menu = SelectLevelMenu::create(items);
    cell->menu->setPosition(0.f, 0.f);
    cell->menu->setScrollView(table);
    cell->menu->setScroller(scroller);
    cell->menu->setEnabled(LevelManager::shared()->tableEnabled);
    cell->addChild(cell->menu, 10);
    return cell;
}

engine::MenuItem* SelectLevelTableViewRow::createMenuItem(int column) {
    LevelManager* levels = LevelManager::shared();
    // The key counts rows from 1 and columns from 0, while the picture name below counts both from
    // 1: row 0, column 2 gives level1_2 and predlohy/1-03.png.
    const std::string key = "level" + std::to_string(row + 1) + "_" + std::to_string(column);
    auto item = [](const char* normal, const char* hover, const engine::MenuItem::Callback& callback) {
        engine::Sprite* n = engine::Sprite::create(normal);
        engine::Sprite* h = engine::Sprite::create(hover);
        return n ? engine::MenuItemSprite::create(n, h, callback) : nullptr;
    };
    // Completion is tested first, so a finished level keeps its finished button whatever isRowOpen
    // says of the row.
    if (levels->isLevelCompleted(key)) {
        engine::MenuItemSprite* done =
            item("levels/SL.png", "levels/SL-hover.png", [this](engine::Ref* s) { menuCallback(s); });
        if (!done) return nullptr;
        const engine::Vec2 centre(done->getContentSize().width / 2.f, done->getContentSize().height / 2.f);
        const std::string sample = "predlohy/" + std::to_string(row + 1) + "-0" + std::to_string(column + 1) + ".png";
        for (const std::string& picture : {sample, std::string("predlohy/maska.png")})
            if (engine::Sprite* s = engine::Sprite::create(picture)) {
                s->setPosition(centre);
                done->addChild(s);
            }
        if (column == 0 && (row == 0 || row == 1 || row == 6))
            if (engine::Sprite* mark = engine::Sprite::create("predlohy/T.png")) {
                mark->setAnchorPoint({1.f, 0.f});
                mark->setPosition(done->getContentSize().width, 0.f);
                done->addChild(mark);
            }
        engine::log("row cell %d", row);
        return done;
    }
    if (levels->isRowOpen(row + 1))
        return item("levels/Q.png", "levels/Q-hover.png", [this](engine::Ref* s) { menuCallback(s); });
    return item("levels/QL.png", "levels/QL-hover.png", [this](engine::Ref* s) { menuCallbackUnopened(s); });
}

void SelectLevelTableViewRow::menuCallback(engine::Ref* sender) {
    zl::SoundsController::shared()->playEffect("zlsounds/click.mp3");
    auto* item = dynamic_cast<engine::Node*>(sender);
    // Tags run from 1 to 5; a sender that is no node, or another tag, falls back to the row's
    // first level. Row 2 with tag 4 gives 2 * 5 + 3 = 13.
    const int tag = item ? item->getTag() : 0;
    // Rows of the level list hold six levels; this older table counts five a row.
    LevelManager::currLevel = row * 5 + (tag >= 2 && tag <= 5 ? tag - 1 : 0);
    engine::log("selectedLevel %d", LevelManager::currLevel);
}

void SelectLevelTableViewRow::menuCallbackLocked(engine::Ref* item) {
    if (target && locked) (target->*locked)(item);
}

// The member call needs both the object and the selector; if either is null the press does
// nothing.
void SelectLevelTableViewRow::menuCallbackUnopened(engine::Ref* item) {
    if (target && unopened) (target->*unopened)(item);
}
