#pragma once

#include <vector>

#include "engine/Layer.h"

namespace engine {
class EventListenerTouchAllAtOnce;
class Scene;
class TableView;
class Touch;
class Event;
} // namespace engine
class SelectLevelScrollViewScroller;
class SelectLevelTableView;

// An earlier level selection that nothing opens: a background with its
// decorations and a home button. Its table's factory makes none, so no
// table is shown; the table's pieces stand ready in their own classes.
class MySelectLevelScene : public engine::Layer {
public:
    [[nodiscard]] static engine::Scene* scene();
    [[nodiscard]] static MySelectLevelScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onLockedItemClick(engine::Ref* sender);
    void onUnopenedItemClick(engine::Ref* sender);
    void infiniteLockedCallback(engine::Ref* sender);
    void soundClick(engine::Ref* item);
    void soundOnOff(bool off);
    void runMenu();

    [[nodiscard]] SelectLevelTableView* getTable() const { return table; }
    [[nodiscard]] SelectLevelScrollViewScroller* getScroller() const { return scroller; }
    // A table and thumb put in from outside (the factory makes none).
    void setTable(SelectLevelTableView* view, engine::TableView* tableView, SelectLevelScrollViewScroller* thumb);

private:
    SelectLevelTableView* table = nullptr;
    engine::TableView* tableView = nullptr;
    SelectLevelScrollViewScroller* scroller = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
    bool leaving = false;
};
