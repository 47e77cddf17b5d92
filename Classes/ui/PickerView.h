#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/Abstract_Dialog.h"

namespace engine {
class LayerGradient;
} // namespace engine

namespace zl {

class MMenu;
class MenuItemSprite;
class ScrollView;

// A scrolling list of entries, 95 points a row in a 600 x 480 panel, from
// which the user ticks up to maxTicked entries.  The choice reaches the
// close callback once, when the list closes by a drag outside the panel or
// by onClose.
class PickerView : public Abstract_Dialog {
public:
    // An entry shows its smallest key.
    using Entry = std::map<std::string, std::string>;
    // Entry index to a copy of the entry.
    using Choice = std::map<int, Entry>;
    using CloseCallback = std::function<void(const Choice&)>;

    static constexpr int kTag = 748393;
    static constexpr int kParentZ = 9999;
    static constexpr float kRowHeight = 95.f;
    static constexpr float kWidth = 600.f;
    static constexpr float kHeight = 480.f;
    static constexpr int kTickTagBase = 1000;
    static constexpr int kTextTagBase = 2000;

    [[nodiscard]] static PickerView* create(const std::vector<Entry>& entries, int maxTicked, const Choice& choice,
                                            const CloseCallback& closeCallback);
    ~PickerView() override;

    // Opens the list as a dialog.
    void show();
    // Adds the list to `parent` unless a list is there already.
    void show(engine::Node* parent);

    virtual void onCloseCallbacks() {}
    virtual void callbacksWithFalse() {}
    virtual void setTouchPriorities(int) {}
    virtual void dismiss() { close(); }

    void setTick(engine::Ref* row);
    void disableOrEnableCells();
    void callbackFunc();
    void onClose(engine::Ref* sender);
    void fadeInSliderCube();
    void fadeOutSliderCube();
    void setIsVisibleSliderCube(bool visible);
    void repositionSlider(float y);
    void setContentSizeOfSliderCube(float) {}

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    [[nodiscard]] ScrollView* getScrollView() const { return scrollView_; }
    [[nodiscard]] engine::LayerGradient* getPanel() const { return panel_; }
    [[nodiscard]] MMenu* getMenu() const { return menu_; }
    [[nodiscard]] engine::LayerGradient* getSliderCube() const { return sliderCube_; }
    [[nodiscard]] const Choice& getTicked() const { return ticked_; }
    [[nodiscard]] int getLastTicked() const { return lastTicked_; }
    [[nodiscard]] const std::vector<MenuItemSprite*>& getTickedRows() const { return tickedRows_; }
    [[nodiscard]] const std::vector<MenuItemSprite*>& getUntickedRows() const { return untickedRows_; }
    [[nodiscard]] bool isTouchStartedInPanel() const { return touchStartedInPanel_; }

    // The text an entry is shown by: its smallest key ("" for an empty entry).
    [[nodiscard]] static std::string displayText(const Entry& entry);

private:
    bool init(const std::vector<Entry>& entries, int maxTicked, const Choice& choice,
              const CloseCallback& closeCallback);
    MenuItemSprite* makeRow(int index, float containerHeight, bool tickedAtStart);
    void markRow(MenuItemSprite* row, bool ticked);
    [[nodiscard]] bool insidePanel(engine::Touch* touch) const;

    ScrollView* scrollView_ = nullptr;
    CloseCallback choiceCallback_;  // the list's close callback
    engine::LayerGradient* panel_ = nullptr;
    std::vector<Entry> entries_;
    MMenu* menu_ = nullptr;
    Choice ticked_;
    int maxTicked_ = 1;
    int lastTicked_ = -1;
    std::vector<MenuItemSprite*> tickedRows_;
    std::vector<MenuItemSprite*> untickedRows_;
    bool touchStartedInPanel_ = false;
    engine::LayerGradient* sliderCube_ = nullptr;
};

} // namespace zl
