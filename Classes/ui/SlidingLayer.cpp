/*
 * Drags a content node sideways under the finger and lets it glide on after release. Only the
 * touch with id 0 counts: its start stores the finger and content positions, its moves place the
 * content and measure a velocity, and its end starts the glide. The per-frame update slows the
 * glide and holds the content within its limits, also during a drag. Leaving the stage clears the
 * content, after which moves and updates do nothing.
 */
#include "ui/SlidingLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/DataStorage.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace zl {

namespace {

// The first touch of the set whose id is 0, or null.
engine::Touch* firstFinger(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        if (touch && touch->getID() == 0) return touch;
    }
    return nullptr;
}

} // namespace

SlidingLayer::~SlidingLayer() = default;

engine::Scene* SlidingLayer::wrapInScene(engine::Layer* layer) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool SlidingLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    content = engine::Node::create();
    overlay = engine::Node::create();
    addChild(content);
    addChild(overlay);
    stopwatchStart = 0;
    inertia = false;
    setSliding(false);
    leftLimit = 0;
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    // With this default width the right-hand limit falls on the view's left edge, 0 for a view
    // from 0 to 1024, so the content has no room to slide until a larger width is set.
    contentWidth = static_cast<uint16_t>(visible.getMaxX() - visible.getMinX());
    return true;
}

void SlidingLayer::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
    engine::log("slidable on enter");
    touchListener = engine::EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    touchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    touchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    touchListener->setEnabled(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void SlidingLayer::onExit() {
    engine::Layer::onExit();
    if (content) content->removeAllChildrenWithCleanup(true);
    if (overlay) overlay->removeAllChildrenWithCleanup(true);
    removeAllChildrenWithCleanup(true);
    content = nullptr;
    overlay = nullptr;
    if (touchListener) getEventDispatcher()->removeEventListener(touchListener);
    touchListener = nullptr;
    engine::log("slidable on exit");
}

double SlidingLayer::stopwatchMs() const {
    return static_cast<double>(engine::Clock::nowMilliseconds() - stopwatchStart);
}

void SlidingLayer::setSliding(bool value) {
    sliding = value;
    DataStorage::set<bool>(kSlidingKey, value, TempData);
}

void SlidingLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    engine::Touch* touch = firstFinger(touches);
    if (!touch || !content) return;
    touchStart = touch->getLocation();
    contentStart = content->getPosition();
    velocity = 0.f;
    inertia = false;
    stopwatchStart = engine::Clock::nowMilliseconds();
    lastX = content->getPositionX();
    // Zero matches the stopwatch restarted above, so the first move is timed from the start of the
    // touch.
    lastMoveTime = 0.0;
}

void SlidingLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    engine::Touch* touch = firstFinger(touches);
    if (!touch || !content) return;
    const float dx = touchStart.x - touch->getLocation().x;
    content->setPositionX(contentStart.x - dx);
    // The cast drops the fraction, so a threshold of 150 needs a drag of 151 units either way.
    if (std::abs(static_cast<int>(dx)) > slideThreshold) setSliding(true);

    const double t = stopwatchMs();
    const float x = content->getPositionX();
    // Two moves within one millisecond would divide by zero, so the earlier velocity stands.
    // Otherwise 30 units in 10 ms give 30 / 10 * 150 = 450.
    if (t - lastMoveTime != 0.0) {
        velocity = static_cast<float>((static_cast<double>(x) - lastX) / (t - lastMoveTime) * 150.0);
    }
    velocity = std::clamp(velocity, -3000.f, 3000.f);
    lastMoveTime = t;
    lastX = x;
}

void SlidingLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!firstFinger(touches)) return;
    inertia = true;
    slideTime = 0.0;
}

void SlidingLayer::update(float dt) {
    if (!content) return;
    if (inertia) {
        const float sign = velocity > 0.f ? 1.f : -1.f;
        // The stored velocity stays as it was and the speed follows from the total glide time: 700
        // falls to 350 after one second and to 0 after two. When checkBounds has zeroed both
        // velocity and time, the speed is 0 and the glide ends on the next frame.
        const float speed = velocity - deceleration * static_cast<float>(slideTime) * sign;
        if (speed * velocity < 0.f) {
            // A long frame carried the speed past zero: the glide ends here
            // rather than accelerating backwards.
            inertia = false;
            setSliding(false);
        } else {
            content->setPositionX(content->getPositionX() + speed * dt);
            slideTime += dt;
            const int s = std::abs(static_cast<int>(speed));
            // The flag clears while the content may still be gliding slowly; the glide itself goes
            // on until the speed drops below 10.
            if (s < slideThreshold) setSliding(false);
            if (s <= 9) inertia = false;
        }
    }
    checkBounds();
}

void SlidingLayer::checkBounds() {
    if (!content) return;
    if (content->getPositionX() > leftLimit) {
        content->setPositionX(leftLimit);
        velocity = 0.f;
        slideTime = 0.0;
    }
    // Content 2400 wide in a view ending at 960 can go down to -1440. This check runs last, so it
    // wins if the two limits conflict.
    const float right = engine::Director::getInstance()->getVisibleRect().getMaxX() - contentWidth;
    if (content->getPositionX() < right) {
        content->setPositionX(right);
        velocity = 0.f;
        slideTime = 0.0;
    }
}

} // namespace zl
