#pragma once

#include <cstdarg>
#include <functional>
#include <vector>

#include "engine/Menu.h"
#include "engine/Rect.h"

namespace zl {

// The framework's touch menu.  Only one MMenu in the process tracks a press
// at a time (lastMenuTag) and only the first finger counts; a press stays
// bound to the item it began on; a click plays the click sound when sound is
// on; for 0.1 s after a click releases are ignored.
class MMenu : public engine::Menu {
public:
    using TouchesCallback = std::function<void(const std::vector<engine::Touch*>&, engine::Event*)>;
    using TouchBeganCallback = std::function<bool(engine::Touch*, engine::Event*)>;
    using TouchCallback = std::function<void(engine::Touch*, engine::Event*)>;

    // The menu that tracks the current press, or null.
    static MMenu* lastMenuTag;

    [[nodiscard]] static MMenu* create();
    // The list ends with nullptr.
    [[nodiscard]] static MMenu* create(engine::MenuItem* item, ...);
    [[nodiscard]] static MMenu* createWithItems(engine::MenuItem* firstItem, va_list args);
    [[nodiscard]] static MMenu* createWithArray(const engine::Vector<engine::MenuItem*>& items);
    ~MMenu() override;

    void setSoundEnabled(bool enabled) { soundEnabled_ = enabled; }
    // On by default: a press the menu claims reaches nothing beneath it.  A
    // menu inside a scrolling list switches it off so the list sees the drag.
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isSwallowTouches() const;
    [[nodiscard]] bool isSoundEnabled() const { return soundEnabled_; }
    void enableTouch() { clickEnabled_ = true; }
    void disableTouch() { clickEnabled_ = false; }
    [[nodiscard]] bool isTouchAllowed() const { return clickEnabled_; }
    // World coordinates; (0, 0, 0, 0) sets no limit.
    void setViewRect(const engine::Rect& rect) { viewRect_ = rect; }
    [[nodiscard]] const engine::Rect& getViewRect() const { return viewRect_; }
    // View coordinates of the last press that passed the view rectangle.
    [[nodiscard]] const engine::Vec2& getPressLocation() const { return pressLocation_; }

    // The highest-z enabled, visible item under the touch (the later child of
    // equal z), or null.
    [[nodiscard]] engine::MenuItem* itemForTouch(engine::Touch* touch);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // Leaves the menu empty and touch-disabled.
    void onExit() override;

    TouchesCallback touchesBeganCallback;
    TouchesCallback touchesMovedCallback;
    TouchesCallback touchesEndedCallback;
    TouchBeganCallback touchBeganCallback;  // its answer is not used
    TouchCallback touchMovedCallback;
    TouchCallback touchEndedCallback;

protected:
    engine::MenuItem* getItemForTouch(engine::Touch* touch) override { return itemForTouch(touch); }

private:
    engine::Vec2 pressLocation_;
    engine::Rect viewRect_;
    bool clickEnabled_ = true;
    bool soundEnabled_ = false;
};

} // namespace zl
