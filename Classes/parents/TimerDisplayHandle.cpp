#include "parents/TimerDisplayHandle.h"

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "parents/TimerDisplay.h"

namespace zl {

// Draws nothing and takes no touches; its only job is to be told, as every
// child is, when its parent leaves the screen or is freed.
class TimerDisplayHandle::Marker : public engine::Node {};

TimerDisplayHandle::TimerDisplayHandle(TimerDisplay* display) { reset(display); }

TimerDisplayHandle::~TimerDisplayHandle() { reset(); }

void TimerDisplayHandle::reset(TimerDisplay* display) {
    if (marker_) {
        marker_->removeFromParent();
        marker_->release();
        marker_ = nullptr;
    }
    display_ = nullptr;
    auto* node = dynamic_cast<engine::Node*>(display);
    if (!node) return;
    marker_ = engine::createAutoreleased<Marker>();
    if (!marker_) return;
    marker_->retain();
    marker_->setVisible(false);
    node->addChild(marker_);
    display_ = display;
}

TimerDisplay* TimerDisplayHandle::get() const {
    // A freed parent clears its children's parent link, and leaving the
    // screen stops every child, so both cases read here without touching
    // the display itself.
    if (!marker_ || !marker_->getParent() || !marker_->isRunning()) return nullptr;
    return display_;
}

void TimerDisplayHandle::removeAllChildrenKeepingHandles(engine::Node* display) {
    if (!display) return;
    std::vector<Marker*> markers;
    for (engine::Node* child : display->getChildren())
        if (auto* marker = dynamic_cast<Marker*>(child)) {
            marker->retain();
            markers.push_back(marker);
        }
    display->removeAllChildren();
    for (Marker* marker : markers) {
        display->addChild(marker);
        marker->release();
    }
}

} // namespace zl
