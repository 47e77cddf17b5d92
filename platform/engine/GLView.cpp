/*
 * Maps between frame pixels and design points, and turns platform pointers into touch events for
 * the director's dispatcher. Frame size, design size and policy feed updateDesignResolution, which
 * derives the scales and the viewport that the visible area, scissor and touch conversions then
 * share. Each finger holds a slot from its begin to its end or cancel, and the slot's index is its
 * touch id. The view factory and the context attributes are process-wide and live outside any
 * view.
 */
#include "engine/GLView.h"

#include <algorithm>
#include <mutex>

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a factory can be installed even during the
// static initialisation of another source file.
GLView::Factory& factory() {
    static GLView::Factory f;
    return f;
}

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

} // namespace

GLView* GLView::create(const std::string& title) {
    // A factory that returns null falls through to the headless view, just as an empty one does.
    if (factory()) {
        if (GLView* view = factory()(title)) return view;
    }
    return createHeadless(title);
}

void GLView::setFactory(Factory f) {
    factory() = std::move(f);
}

GLView* GLView::createHeadless(const std::string& title, const Size& frameSize) {
    auto* view = new GLView(title);
    view->setFrameSize(frameSize.width, frameSize.height);
    view->autorelease();
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

GLView::GLView(const std::string& title) : title_(title) {
    designSize_ = frameSize_;
    viewPort_ = {0.f, 0.f, frameSize_.width, frameSize_.height};
}

GLView::~GLView() {
    for (Slot& slot : slots_)
        if (slot.touch) slot.touch->release();
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    // Without a policy the design size follows the frame, which keeps both scales at 1.
    if (policy_ == ResolutionPolicy::UNKNOWN) designSize_ = frameSize_;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) return;
    designSize_ = {width, height};
    policy_ = policy;
    updateDesignResolution();
}

// Derives scale and viewport, with the scaled design rectangle centred in the frame. For a
// 1000x500 frame and a 500x500 design, NO_BORDER takes the larger of 2 and 1, so the viewport is
// 1000x1000 at (0, -250) and is cropped above and below. UNKNOWN scales each axis on its own and
// fills the frame exactly.
void GLView::updateDesignResolution() {
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) return;
    const float sx = frameSize_.width / designSize_.width;
    const float sy = frameSize_.height / designSize_.height;
    scaleX_ = scaleY_ = policy_ == ResolutionPolicy::NO_BORDER ? std::max(sx, sy) : 1.f;
    if (policy_ == ResolutionPolicy::UNKNOWN) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    const float w = designSize_.width * scaleX_, h = designSize_.height * scaleY_;
    viewPort_ = {(frameSize_.width - w) / 2.f, (frameSize_.height - h) / 2.f, w, h};
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

// Half of what is cropped on each axis. In the 1000x500 example the visible size is 500x250, so
// the origin is (0, 125).
Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        return {(designSize_.width - visible.width) / 2.f, (designSize_.height - visible.height) / 2.f};
    }
    return Vec2::ZERO;
}

// Applies the scale, then the viewport offset; sizes take the scale alone. In the same example the
// visible rectangle (0, 125, 500, 250) becomes the whole frame, (0, 0, 1000, 500).
Rect GLView::pointsToPixels(const Rect& p) const {
    return {p.origin.x * scaleX_ + viewPort_.origin.x, p.origin.y * scaleY_ + viewPort_.origin.y,
            p.size.width * scaleX_, p.size.height * scaleY_};
}

void GLView::setScissorInPoints(float x, float y, float w, float h) {
    scissorPixels_ = pointsToPixels({x, y, w, h});
}

void GLView::setDPI(int dpi) {
    Device::setDPI(dpi);
}

int GLView::getDPI() const {
    return Device::getDPI();
}

void GLView::end() {
    ended_ = true;
}

size_t GLView::getActiveTouchCount() const {
    return static_cast<size_t>(std::count_if(std::begin(slots_), std::end(slots_), [](const Slot& s) { return s.used; }));
}

// Updates the slots for one batch of pointers and sends them as a single event. BEGAN takes the
// lowest free slot and skips a pointer that is already down or finds all ten slots taken; the
// other phases skip pointers without a slot. If nothing is left, no event goes out.
void GLView::handleTouches(Phase phase, int count, const intptr_t ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> touches;
    std::vector<Slot*> finished;
    for (int i = 0; i < count; ++i) {
        // Frame pixels to view points.
        const float x = (xs[i] - viewPort_.origin.x) / scaleX_;
        const float y = (ys[i] - viewPort_.origin.y) / scaleY_;
        Slot* slot = nullptr;
        for (Slot& s : slots_)
            if (s.used && s.platformId == ids[i]) slot = &s;
        if (phase == Phase::BEGAN) {
            if (slot) continue;  // already down
            for (Slot& s : slots_)
                if (!s.used) {
                    slot = &s;
                    break;
                }
            if (!slot) continue;  // more fingers than we track
            slot->used = true;
            slot->platformId = ids[i];
            // A slot keeps its reference to the last touch after the finger lifts, and drops it
            // here on reuse or in the destructor.
            if (slot->touch) slot->touch->release();
            slot->touch = new Touch();
            slot->touch->setTouchInfo(static_cast<int>(slot - slots_), x, y);
        } else {
            if (!slot) continue;
            slot->touch->setTouchInfo(slot->touch->getID(), x, y);
            if (phase != Phase::MOVED) finished.push_back(slot);
        }
        touches.push_back(slot->touch);
    }
    if (touches.empty()) return;

    // A listener may feed new input during dispatch and so make a slot replace its touch. The
    // extra reference keeps the touches of this event alive until it returns.
    for (Touch* t : touches) t->retain();
    EventTouch event;
    event.setEventCode(phase == Phase::BEGAN   ? EventTouch::EventCode::BEGAN
                       : phase == Phase::MOVED ? EventTouch::EventCode::MOVED
                       : phase == Phase::ENDED ? EventTouch::EventCode::ENDED
                                               : EventTouch::EventCode::CANCELLED);
    event.setTouches(touches);
    // Freed before dispatch, so listeners that ask getActiveTouchCount no longer count the lifted
    // fingers.
    for (Slot* s : finished) s->used = false;  // the id is free again once the event is out
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    for (Touch* t : touches) t->release();
}

void GLView::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::BEGAN, count, ids, xs, ys);
}

void GLView::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::MOVED, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::ENDED, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::CANCELLED, count, ids, xs, ys);
}

// Copies the active pointers out first, because handleTouches changes the slots. Positions go back
// to frame pixels since handleTouches converts them again: with scale 2 and offset -250, view y
// 125 becomes 0 and then 125 once more. Claims are cancelled even when no finger is down.
void GLView::cancelAllTouches() {
    std::vector<intptr_t> ids;
    std::vector<float> xs, ys;
    for (Slot& s : slots_) {
        if (!s.used) continue;
        const Vec2 p = s.touch->getLocationInView();
        ids.push_back(s.platformId);
        xs.push_back(p.x * scaleX_ + viewPort_.origin.x);
        ys.push_back(p.y * scaleY_ + viewPort_.origin.y);
    }
    if (!ids.empty()) handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    Director::getInstance()->getEventDispatcher()->cancelClaimedTouches();
}

// The code is cast to KeyCode as it stands; no platform mapping happens here. The event lives on
// the stack, so it is valid only during the dispatch.
void GLView::handleKeyReleased(int keyCode) {
    EventKeyboard event(static_cast<KeyCode>(keyCode), false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleKeyPressed(int keyCode) {
    EventKeyboard event(static_cast<KeyCode>(keyCode), true);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace engine
