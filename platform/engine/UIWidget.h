#pragma once

#include "engine/Node.h"
#include "engine/Vector.h"

namespace engine::ui {

// A node with a second set of children, the protected ones: drawn with it
// (those with negative z below, the others above the ordinary children), but
// not among getChildren(), so clearing a widget's content leaves them.
class Widget : public Node {
public:
    [[nodiscard]] static Widget* create();
    bool init() override;
    ~Widget() override;

    void addProtectedChild(Node* child, int localZOrder = 0, int tag = INVALID_TAG);
    void removeProtectedChild(Node* child, bool cleanup = true);
    void removeAllProtectedChildren();
    [[nodiscard]] Node* getProtectedChildByTag(int tag) const;
    [[nodiscard]] const Vector<Node*>& getProtectedChildren() const { return protectedChildren_; }

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    virtual void ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }
    [[nodiscard]] bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The point is in the widget's rectangle (world coordinates).
    [[nodiscard]] bool hitTest(const Vec2& worldPoint) const;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    Vector<Node*> protectedChildren_;
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool ignoreSize_ = false;
};

// A plain container widget of a given size.
class Layout : public Widget {
public:
    [[nodiscard]] static Layout* create();
};

} // namespace engine::ui
