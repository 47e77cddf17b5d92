#pragma once

#include "engine/Layer.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Renderer.h"

namespace engine {

class EventListenerTouchOneByOne;
class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

// A window of viewSize onto a larger container, dragged by one finger.
// Content offset = the container's position (its bottom-left) in the view;
// it lies between minContainerOffset() = viewSize - content size and
// maxContainerOffset() = (0, 0).  A finger has to travel 7/160 inch before
// it counts as a drag; dragging past the limits of a bounceable view moves
// at 0.35 of the finger's pace (not at all when not bounceable); on release
// the content glides on (deaccelerateScrolling), then settles back inside.
// Children outside the view are clipped (scissor).
class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };
    static constexpr float kBounceFactor = 0.35f;
    static constexpr float kMoveInch = 7.f / 160.f;
    static constexpr float kDeaccelerateRate = 0.95f;
    static constexpr float kBounceDuration = 0.15f;
    // Schedule key of the gliding step, for subclasses that end it themselves.
    static constexpr const char* kDeaccelerateKey = "engine.ScrollView.deaccelerate";

    [[nodiscard]] static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    [[nodiscard]] static ScrollView* create();
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    void setContentOffset(const Vec2& offset, bool animated = false);
    [[nodiscard]] Vec2 getContentOffset() const;
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    [[nodiscard]] Vec2 minContainerOffset() const;
    [[nodiscard]] Vec2 maxContainerOffset() const;

    void setViewSize(const Size& size);
    [[nodiscard]] const Size& getViewSize() const { return viewSize_; }
    void setContainer(Node* container);
    [[nodiscard]] Node* getContainer() const { return container_; }
    // The container's size.
    void setContentSize(const Size& size) override;
    [[nodiscard]] const Size& getContentSize() const override;

    virtual void setDirection(Direction direction) { direction_ = direction; }
    [[nodiscard]] Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    [[nodiscard]] bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    [[nodiscard]] bool isClippingToBounds() const { return clipping_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setTouchEnabled(bool enabled) override;

    [[nodiscard]] bool isDragging() const { return dragging_; }
    [[nodiscard]] bool isTouchMoved() const { return touchMoved_; }
    [[nodiscard]] bool isNodeVisible(Node* node) const;
    // Recomputes what depends on the view and content sizes.
    void updateInset();
    // Brings the offset back inside the limits.
    virtual void relocateContainer(bool animated);
    // One frame of gliding after a drag.
    virtual void deaccelerateScrolling(float dt);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Layer::addChild;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    // Called whenever the offset changed.
    virtual void onScrolled();
    [[nodiscard]] Rect getViewRect() const;
    void stopAnimatedScroll();

    Node* container_ = nullptr;  // child
    Size viewSize_;
    Direction direction_ = Direction::BOTH;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool animating_ = false;
    Vec2 touchPoint_;
    Vec2 scrollDistance_;
    Touch* touch_ = nullptr;
    ScrollViewDelegate* delegate_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;
    ScissorCommands scissor_;
};

} // namespace engine
