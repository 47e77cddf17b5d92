#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
class ScrollView;
class Touch;
class Event;
} // namespace engine

// The older level table's draggable thumb: dragging it between its two y
// limits scrolls the table to the matching share of its content.
class SelectLevelScrollViewScroller : public engine::Sprite {
public:
    static constexpr float kUpperY = 600.f;
    static constexpr float kLowerY = 100.f;

    // The table may be missing (its factory makes none): the thumb then only moves.
    [[nodiscard]] static SelectLevelScrollViewScroller* create(engine::ScrollView* table);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The thumb at y (strictly between the limits) and the table where it points.
    void dragTo(float y);
    void updateSprite();
    void onEnter() override;
    void onExit() override;

    [[nodiscard]] bool isDragging() const { return dragging; }
    void setScrollerEnabled(bool on) { enabled = on; }
    [[nodiscard]] bool isScrollerEnabled() const { return enabled; }
    void setImageName(const std::string& name) { imageName = name; }

private:
    engine::ScrollView* table = nullptr;
    bool dragging = false;
    bool enabled = true;
    engine::Rect touchRect;
    std::string imageName;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
