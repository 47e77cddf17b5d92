#pragma once

#include "engine/UIScrollView.h"

namespace engine::ui {

// Items stacked in the scroll direction (top-down when vertical), the inner
// container as large as they are.  Gravity places items across the
// direction (LEFT, RIGHT, CENTER_HORIZONTAL for a vertical list; TOP,
// BOTTOM, CENTER_VERTICAL for a horizontal one); the values are the ones the
// callers pass as numbers (CENTER_VERTICAL is 5).
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    [[nodiscard]] static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeAllItems();
    [[nodiscard]] Widget* getItem(ssize_t index) const;
    [[nodiscard]] const Vector<Widget*>& getItems() const { return items_; }
    [[nodiscard]] ssize_t getIndex(Widget* item) const { return items_.getIndex(item); }
    void setGravity(Gravity gravity);
    [[nodiscard]] Gravity getGravity() const { return gravity_; }
    void setItemsMargin(float margin);
    [[nodiscard]] float getItemsMargin() const { return margin_; }
    void setDirection(Direction direction) override;
    void setContentSize(const Size& size) override;
    // Lays the items out again (after an item changed its size).
    void doLayout();

private:
    Vector<Widget*> items_;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    float margin_ = 0.f;
};

} // namespace engine::ui
