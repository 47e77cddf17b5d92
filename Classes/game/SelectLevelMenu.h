#pragma once

#include "engine/Menu.h"

namespace engine {
class ScrollView;
}
class SelectLevelScrollViewScroller;

// The older level table's row menu: a vertical drag of more than 20 points
// scrolls the table with the finger instead of pressing the item under it.
class SelectLevelMenu : public engine::Menu {
public:
    static constexpr float kDragStart = 20.f;
    static constexpr float kLimitSlack = 50.f;

    [[nodiscard]] static SelectLevelMenu* create(const engine::Vector<engine::MenuItem*>& items);

    void setScrollView(engine::ScrollView* view) { scrollView = view; }
    void setScroller(SelectLevelScrollViewScroller* thumb) { scroller = thumb; }
    [[nodiscard]] bool didScroll() const { return !allowActivation; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    engine::MenuItem* pressed = nullptr;
    float startY = 0.f;
    float startOffsetY = 0.f;
    engine::ScrollView* scrollView = nullptr;
    SelectLevelScrollViewScroller* scroller = nullptr;
    bool allowActivation = true;
};
