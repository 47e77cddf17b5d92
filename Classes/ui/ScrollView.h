#pragma once

#include "engine/ScrollView.h"

namespace zl {

class MMenu;
class PickerView;

// The engine's scroll view with the menu whose items scroll in it and the
// layer that holds it; when that layer sits in a picker list, the view drives
// the list's slider cube.
class ScrollView : public engine::ScrollView {
public:
    // Initialised with the view size and container.
    [[nodiscard]] static ScrollView* create(const engine::Size& viewSize, MMenu* menu, engine::Node* panel,
                                            engine::Node* container);
    // An empty view.
    [[nodiscard]] static ScrollView* create(MMenu* menu);

    // Replaces everything in the view by `container`; null does nothing.
    virtual void setContainer(engine::Node* container);
    // The view's rectangle in world space.
    [[nodiscard]] virtual engine::Rect getViewRect() const;
    void deaccelerateScrolling(float dt) override;
    void relocateContainer(bool animated) override;
    // Moves the picker's slider cube to match the scroll position.
    void repositionOfSlider();

    // The engine's handlers with the picker's extras; nothing calls them on
    // its own.
    virtual bool TouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);

    [[nodiscard]] MMenu* getMenu() const { return menu_; }
    [[nodiscard]] engine::Node* getPanel() const { return panel_; }
    [[nodiscard]] int getMoveCount() const { return moveCount_; }

private:
    [[nodiscard]] PickerView* picker() const;

    MMenu* menu_ = nullptr;
    engine::Node* panel_ = nullptr;
    int moveCount_ = 0;
};

} // namespace zl
