#pragma once

#include "engine/Layer.h"
#include "engine/Vector.h"

#include <cstdarg>

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;

// Holds menu items and tracks one finger over them.  By default it fills the
// window and sits at its centre with the anchor ignored, so its children are
// placed in coordinates whose origin is the centre of the window.
//
// Its own one-by-one listener (scene-graph priority, swallowing) calls the
// virtual touch hooks: a press of the first finger on an enabled, visible
// item (with the menu and every ancestor visible) selects it and claims the
// touch; moving re-selects the item under the finger; releasing unselects
// and activates the item still under it; a cancel only unselects.
class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    [[nodiscard]] static Menu* create();
    // The list ends with nullptr.
    [[nodiscard]] static Menu* create(MenuItem* item, ...);
    [[nodiscard]] static Menu* createWithArray(const Vector<MenuItem*>& items);
    [[nodiscard]] static Menu* createWithItem(MenuItem* item);
    [[nodiscard]] static Menu* createWithItems(MenuItem* firstItem, va_list args);

    bool init() override;
    virtual bool initWithArray(const Vector<MenuItem*>& items);
    ~Menu() override;

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Layer::addChild;
    void removeChild(Node* child, bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] virtual bool isEnabled() const { return enabled_; }
    [[nodiscard]] State getState() const { return state_; }
    [[nodiscard]] MenuItem* getSelectedItem() const { return selectedItem_; }

    void alignItemsVertically() { alignItemsVerticallyWithPadding(5.f); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.f); }
    void alignItemsHorizontallyWithPadding(float padding);

protected:
    // The enabled, visible item under the touch, front-most first.
    virtual MenuItem* getItemForTouch(Touch* touch);

    bool enabled_ = true;
    State state_ = State::WAITING;
    MenuItem* selectedItem_ = nullptr;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
};

} // namespace engine
