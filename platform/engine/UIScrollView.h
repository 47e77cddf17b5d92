#pragma once

#include "engine/ClippingRectangleNode.h"
#include "engine/Renderer.h"
#include "engine/UIWidget.h"

#include <deque>

namespace engine {
class DrawNode;
class EventListenerTouchOneByOne;
class Touch;
class Event;
}

namespace engine::ui {

class ScrollView;

// The scroll position indicator of a ui::ScrollView: a bar placed from the
// view's corner, as long as the visible part of the content is of all of it.
// Shown at the shown opacity while the content moves; with auto-hide it fades
// out once the content has rested for the auto-hide time.  A horizontal bar is
// turned by 90 degrees.  The drawn body is made by init(); a subclass that
// draws its own skips it by calling Widget::init().
class ScrollViewBar : public Widget {
public:
    enum class Direction { VERTICAL, HORIZONTAL };

    [[nodiscard]] static ScrollViewBar* create(ScrollView* parent, Direction direction);
    ScrollViewBar(ScrollView* parent, Direction direction);
    bool init() override;

    void setPositionFromCorner(const Vec2& position);
    [[nodiscard]] const Vec2& getPositionFromCorner() const { return marginFromCorner_; }
    virtual void setWidth(float width);
    [[nodiscard]] float getWidth() const { return width_; }
    void setAutoHideEnabled(bool enabled);
    [[nodiscard]] bool isAutoHideEnabled() const { return autoHideEnabled_; }
    void setAutoHideTime(float seconds) { autoHideTime_ = seconds; }
    [[nodiscard]] float getAutoHideTime() const { return autoHideTime_; }
    [[nodiscard]] float getAutoHideRemainingTime() const { return autoHideRemainingTime_; }
    void setShownOpacity(uint8_t opacity) { shownOpacity_ = opacity; }
    [[nodiscard]] uint8_t getShownOpacity() const { return shownOpacity_; }
    [[nodiscard]] Direction getDirection() const { return direction_; }
    [[nodiscard]] float getLength() const { return length_; }

    // The content moved; outOfBoundary is how far past its limits it is.
    virtual void onScrolled(const Vec2& outOfBoundary);
    virtual void onTouchBegan();
    virtual void onTouchEnded();
    void update(float dt) override;

protected:
    // The bar's length along its direction changed.
    virtual void updateLength(float length);
    void redraw();

    ScrollView* parent_;  // the owner, not retained
    Direction direction_;
    Vec2 marginFromCorner_{20.f, 20.f};
    float width_ = 4.f;
    float length_ = 0.f;
    uint8_t shownOpacity_ = 100;
    bool autoHideEnabled_ = true;
    float autoHideTime_ = 0.2f;
    float autoHideRemainingTime_ = 0.f;
    bool touching_ = false;
    DrawNode* body_ = nullptr;  // protected child, when drawn by the engine
};

// A UI scroll view: an inner container larger than the view, moved by a
// finger (by the finger's distance), gliding on after release, bouncing back
// inside its limits when bounce is on (held inside them otherwise).
// Subclasses may override the touch steps; handleMoveLogic scrolls the
// children by the finger's delta in the view's space and records the delta
// for the glide.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    [[nodiscard]] static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    virtual void setDirection(Direction direction);
    [[nodiscard]] Direction getDirection() const { return direction_; }
    [[nodiscard]] Layout* getInnerContainer() const { return innerContainer_; }
    void setInnerContainerSize(const Size& size);
    [[nodiscard]] const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    [[nodiscard]] const Vec2& getInnerContainerPosition() const;
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    [[nodiscard]] bool isBounceEnabled() const { return bounceEnabled_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    void setContentSize(const Size& size) override;

    void setScrollBarEnabled(bool enabled);
    [[nodiscard]] bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarPositionFromCorner(const Vec2& position);
    void setScrollBarPositionFromCornerForVertical(const Vec2& position);
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& position);
    void setScrollBarWidth(float width);
    void setScrollBarAutoHideEnabled(bool enabled);
    [[nodiscard]] ScrollViewBar* getVerticalScrollBar() const { return verticalScrollBar_; }
    [[nodiscard]] ScrollViewBar* getHorizontalScrollBar() const { return horizontalScrollBar_; }

    void jumpToTop();
    void jumpToBottom();
    // Children are moved by delta, held inside the limits without bounce.
    virtual void scrollChildren(const Vec2& delta);

    // Ordinary children go into the inner container.
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Layout::addChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    [[nodiscard]] Vector<Node*>& getChildren() { return innerContainer_->getChildren(); }

    void update(float dt) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;

protected:
    // Creates the bars the direction calls for (when the bar is enabled).
    virtual void initScrollBar();
    virtual void removeScrollBar();
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // The touch's current and previous points in this view's space; false
    // when they cannot be had.
    bool calculateCurrAndPrevTouchPoints(Touch* touch, Vec3* current, Vec3* previous) const;
    // Records a move for the glide after release.
    void gatherTouchMove(const Vec2& delta);
    [[nodiscard]] Vec2 outOfBoundary() const;
    void updateScrollBars(const Vec2& outOfBoundary);
    [[nodiscard]] Vec2 minInnerPosition() const;
    void clampInner();

    Direction direction_ = Direction::NONE;
    Layout* innerContainer_ = nullptr;  // protected child
    ScrollViewBar* verticalScrollBar_ = nullptr;    // protected children or null
    ScrollViewBar* horizontalScrollBar_ = nullptr;
    bool bounceEnabled_ = false;
    bool inertiaEnabled_ = true;
    bool scrollBarEnabled_ = true;
    Vec2 barCornerVertical_{20.f, 20.f};
    Vec2 barCornerHorizontal_{20.f, 20.f};
    float barWidth_ = 4.f;
    bool barAutoHide_ = true;
    bool touching_ = false;
    Touch* touch_ = nullptr;
    std::deque<std::pair<Vec2, float>> moves_;  // recent deltas and their times
    float clock_ = 0.f;
    Vec2 velocity_;
    bool gliding_ = false;
    EventListenerTouchOneByOne* listener_ = nullptr;
    ScissorCommands scissor_;
};

} // namespace engine::ui
