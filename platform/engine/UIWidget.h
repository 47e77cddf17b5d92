#pragma once

#include "engine/ProtectedNode.h"

namespace engine::ui {

// The base of the UI widgets: a node with protected children (drawn, entered
// and reached by touch priority, but not among getChildren(), so clearing a
// widget's content leaves them), an enabled and a touch-enabled switch.
class Widget : public ProtectedNode {
public:
    [[nodiscard]] static Widget* create();
    bool init() override;

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    virtual void ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }
    [[nodiscard]] bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The point is in the widget's rectangle (world coordinates).
    [[nodiscard]] bool hitTest(const Vec2& worldPoint) const;

protected:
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
