/*
 * Builds animation nodes that listen for touches from the moment they are initialised. The
 * factories load the player and then register one listener, whose callbacks lead back to the
 * virtual touch methods. A touch that hits the area starts playback and a sound, then runs the
 * user callback. Leaving the scene stops the last sound and removes the listener, and the
 * destructor removes it too if it is still there.
 */
#include "ui/YATouchableAnimation.h"

#include "QMAPlayer/QMACore.h"
#include "audio/SoundsController.h"
#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

#include <cstdlib>

namespace zl {

namespace {

// On success the node is autoreleased, so a caller that keeps it must retain it or add it to a
// parent. On failure it is deleted at once; its destructor copes because no listener has been made
// by then.
template <typename T>
T* make(const std::string& path, float quality, bool sceneGraph) {
    auto* a = new T();
    const bool ok = sceneGraph ? a->initWithSceneGraphPriority(path, quality) : a->init(path, quality);
    if (!ok) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace

YATouchableAnimation* YATouchableAnimation::create(const std::string& path, float quality) {
    return make<YATouchableAnimation>(path, quality, false);
}

YATouchableAnimation* YATouchableAnimation::createWithSceneGraphPriority(const std::string& path, float quality) {
    return make<YATouchableAnimation>(path, quality, true);
}

YATouchableAnimation::~YATouchableAnimation() {
    // A listener registered with fixed priority outlives the node unless removed here.
    removeListener();
}

bool YATouchableAnimation::init(const std::string& path, float quality) {
    if (!QMA::Player::init(path, quality)) return false;
    makeListener(false);
    return true;
}

bool YATouchableAnimation::initWithSceneGraphPriority(const std::string& path, float quality) {
    if (!QMA::Player::init(path, quality)) return false;
    makeListener(true);
    return true;
}

// The extra retain is balanced by the release in removeListener, so the pointer stays valid until
// then whatever the dispatcher does. Scene graph priority ties the order of delivery to where the
// node is drawn; fixed priority does not.
void YATouchableAnimation::makeListener(bool sceneGraph) {
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->retain();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    auto* dispatcher = getEventDispatcher();
    if (sceneGraph) dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
    else dispatcher->addEventListenerWithFixedPriority(touchListener, 1);
}

// Reached from both onExit and the destructor; clearing the pointer makes the second call return
// early.
void YATouchableAnimation::removeListener() {
    if (!touchListener) return;
    getEventDispatcher()->removeEventListener(touchListener);
    touchListener->release();
    touchListener = nullptr;
}

// Returning true claims the touch, which the swallowing listener then withholds from listeners
// after it; false lets it travel on. Touchable rectangles are in node space, hence the conversion.
// With none set, the content box from (0, 0) is the target.
bool YATouchableAnimation::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touchEnabled || !isVisible()) return false;
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    bool inside = false;
    if (touchableRects.empty()) {
        inside = engine::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p);
    } else {
        for (const engine::Rect& r : touchableRects)
            if (r.containsPoint(p)) {
                inside = true;
                break;
            }
    }
    if (!inside) return false;
    // With the lock on, a touch during playback neither restarts the timeline nor plays a sound,
    // yet the callback still runs and the touch is still claimed.
    if (internalActionEnabled && (!isPlaying() || !internalActionLockedWhilePlaying)) {
        play(QMA::Core::ANIM_SEEK_START, QMA::Core::ANIM_SEEK_END);
        if (!touchSounds.empty()) {
            // lrand48 is never negative, so the remainder is a valid index: 7 with 3 sounds picks
            // index 1.
            const auto& sound = touchSounds[static_cast<std::size_t>(lrand48()) % touchSounds.size()];
            touchSoundId = SoundsController::playEffect(sound.c_str(), false, 1.f);
        }
    }
    if (touchCallback) touchCallback(this);
    return true;
}

void YATouchableAnimation::setEndOnFirstFrameEnabled(bool on) {
    if (on == endOnFirstFrameEnabled) return;
    endOnFirstFrameEnabled = on;
    if (on) {
        // Adds the whole timeline and then frame 0 alone: 30 frames give {0, 29} and {0, 0}. The
        // zero test keeps the unsigned subtraction from wrapping when there are no frames.
        const std::uint32_t frames = getFramesCount();
        firstFrameSet->addPart({0, frames > 0 ? frames - 1 : 0});
        firstFrameSet->addPart({0, 0});
        setAnimSet(firstFrameSet.get());
    } else {
        setAnimSet(static_cast<QMA::AnimSet*>(nullptr));
    }
}

void YATouchableAnimation::onExit() {
    QMA::Player::onExit();
    // A negative id stands for no sound and would become a huge number in the cast.
    if (touchSoundId >= 0) SoundsController::shared()->stopEffect(static_cast<unsigned>(touchSoundId));
    removeListener();
}

void YATouchableAnimation::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    QMA::Player::draw(renderer, transform, flags);
    if (!debugDrawEnabled || !renderer) return;
    debugCommand_.init(getGlobalZOrder());
    // The renderer runs this later, so the transform is captured by value, while the rectangles
    // are read only when the command runs.
    debugCommand_.func = [this, transform] {
        auto* director = engine::Director::getInstance();
        director->pushMatrix(engine::MatrixStack::MODELVIEW);
        // Loading the node's transform lets the rectangles be drawn in the same node coordinates
        // that the hit test uses; the push and pop keep it from leaking into later drawing.
        director->loadMatrix(engine::MatrixStack::MODELVIEW, transform);
        const engine::Color4F magenta(1.f, 0.f, 1.f, 1.f);
        if (touchableRects.empty()) {
            engine::DrawPrimitives::drawRect({0, 0}, {getContentSize().width, getContentSize().height}, magenta);
        } else {
            for (const engine::Rect& r : touchableRects)
                engine::DrawPrimitives::drawRect(r.origin, {r.origin.x + r.size.width, r.origin.y + r.size.height},
                                                 magenta);
        }
        director->popMatrix(engine::MatrixStack::MODELVIEW);
    };
    renderer->addCommand(&debugCommand_);
}

} // namespace zl
