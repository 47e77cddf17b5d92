/*
 * Runs the cloth that wipes the egg: a touch picks it up, it follows the finger, wipes after a
 * long enough stroke or dwell, and glides home when let go. The hint and hand animations run on
 * the picture in fingerSpot_, the glide on the cloth itself, so each can be stopped alone. Touch
 * ends, whether real, simulated or brought on by a wipe, meet in release(), where keepHolding_
 * keeps the cloth in the hand afterwards. hintRunning_ outlasts a pick-up so that goHome() can
 * bring the hint back.
 */
#include "game/Duster.h"

#include <vector>

#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "game/Egg.h"
#include "game/Preloader.h"
#include "game/Util.h"
#include "platform/FlurryAnalytics.h"

namespace {

// Glides a node to a point without going through its own setPosition: the
// cloth's setPosition moves its home, and a glide home must not.
class Glide : public engine::ActionInterval {
public:
    static Glide* create(float seconds, const engine::Vec2& to) {
        auto* glide = new Glide();
        glide->initWithDuration(seconds);
        glide->to_ = to;
        glide->autorelease();
        return glide;
    }
    [[nodiscard]] Glide* clone() const override { return create(duration_, to_); }
    void startWithTarget(engine::Node* target) override {
        engine::ActionInterval::startWithTarget(target);
        // Taken at the start of each run, so one stored glide works from wherever the cloth was
        // let go.
        from_ = target->getPosition();
    }
    void update(float t) override {
        // The qualified call bypasses the virtual setPosition(). Going from x 100 to 300, t = 0.25
        // gives 150.
        if (target_ != nullptr) target_->engine::Node::setPosition(from_ + (to_ - from_) * t);
    }

private:
    engine::Vec2 from_;
    engine::Vec2 to_;
};

// A copy of a preloaded action for this cloth; null for an empty slot.
engine::Action* own(int index) {
    engine::Action* preloaded = Preloader::shared()->getStainAction(index);
    return preloaded != nullptr ? preloaded->clone() : nullptr;
}

} // namespace

Duster* Duster::create() {
    auto* cloth = new Duster();
    if (!cloth->init() || !cloth->initPaint()) {
        delete cloth;
        return nullptr;
    }
    cloth->autorelease();
    return cloth;
}

Duster::Duster() = default;
Duster::~Duster() = default;

bool Duster::initPaint() {
    engine::Sprite* sprite = engine::Sprite::create(kImage);
    if (sprite == nullptr) {
        engine::log("Duster: no cloth picture %s", kImage);
        // An empty sprite takes the picture's place, so the animations still have a node to run
        // on.
        sprite = engine::Sprite::create();
    }
    fingerSpot_.reset(sprite);
    sprite->setPosition(engine::Vec2{0.f, 0.f});
    addChild(sprite);
    setContentSize({130.f, 250.f});
    return true;
}

const engine::Color3B& Duster::getColor() const { return GameColors::white; }

// Moves the home as well as the cloth. The glides are rebuilt because each holds a fixed goal;
// dragging calls engine::Node::setPosition() instead and leaves the home alone.
void Duster::setPosition(const engine::Vec2& point) {
    homePosition_ = point;
    buildHomeActions();
    engine::Node::setPosition(point);
}

void Duster::buildHomeActions() {
    engine::Action* home = Glide::create(kHomeSeconds, homePosition_);
    home->setTag(kHomeTag);
    homeAction_.reset(home);
    // Only once the hint's parts exist: the cloth has entered the screen.
    if (!hintAction_) return;
    // The same glide object serves alone and as the first step here, so the two must not run
    // together; the callers stop the cloth's actions before starting either.
    engine::Action* homeAndHint = engine::Sequence::create(
        home, engine::DelayTime::create(kHintDelay), engine::CallFunc::create([this] { animateForWhile(); }));
    homeAndHint->setTag(kHomeAndHintTag);
    homeAndHintAction_.reset(homeAndHint);
}

// ---------------------------------------------------------------- the screen

void Duster::onEnter() {
    // The cloth has no egg check: the scene learns of a wipe from the egg.
    engine::Node::onEnter();
    moveAction_.reset(own(Preloader::DUSTER_MOVE));
    restAction_.reset(own(Preloader::DUSTER_DOWN));
    std::vector<engine::FiniteTimeAction*> pickUp;
    // An empty preloader slot gives null and is left out, and the sequence then goes straight to
    // startMoving().
    if (auto* up = dynamic_cast<engine::FiniteTimeAction*>(own(Preloader::DUSTER_UP))) pickUp.push_back(up);
    pickUp.push_back(engine::CallFunc::create([this] { startMoving(); }));
    pickUpAction_.reset(engine::Sequence::createWithVector(pickUp));
    // The hint settles with its own copy of the rest animation, so restAction
    // never runs in two places.
    std::vector<engine::FiniteTimeAction*> hint{engine::CallFunc::create([this] { startRestAnimation(); }),
                                                engine::DelayTime::create(kHintRest),
                                                engine::CallFunc::create([this] { stopRestAnimation(); })};
    if (auto* rest = dynamic_cast<engine::FiniteTimeAction*>(own(Preloader::DUSTER_DOWN))) hint.push_back(rest);
    hintAction_.reset(engine::RepeatForever::create(engine::Sequence::createWithVector(hint)));
    // Must follow hintAction_, without which buildHomeActions() makes no combined action.
    buildHomeActions();
    if (zl::Shared::isRetina()) setScale(2.f);
    // A hint asked for before the cloth was on screen starts now.
    if (hintRunning_) runOnCloth(hintAction_.get());
}

void Duster::onExit() {
    Paint::onExit();
    // hintRunning_ is left alone here, so a hint that was running starts again in onEnter().
    moveAction_.reset();
    restAction_.reset();
    pickUpAction_.reset();
    hintAction_.reset();
    homeAndHintAction_.reset();
}

void Duster::runOnCloth(engine::Action* action) {
    if (action != nullptr && fingerSpot_) fingerSpot_->runAction(action);
}

// ---------------------------------------------------------------- the hint

void Duster::animateForWhile(int part) {
    // Marked even when the hint already runs, because the hint is shared and may end only when no
    // slot is marked.
    wipeNeeded_[slot(part)] = true;
    if (hintRunning_) return;
    runOnCloth(hintAction_.get());
    // Set even if there is no hint action yet; onEnter() reads it and starts the hint then.
    hintRunning_ = true;
    hintShown_ = true;
}

void Duster::stopAnimateForWhile(int part) {
    wipeNeeded_[slot(part)] = false;
    // With two slots marked, clearing one returns here and the hint goes on for the other.
    for (bool needed : wipeNeeded_)
        if (needed) return;
    if (!hintRunning_) return;
    if (hintAction_ && fingerSpot_) fingerSpot_->stopAction(hintAction_.get());
    hintRunning_ = false;
    // The hint's callbacks start the pick-up and move animations as separate actions, so stopping
    // the hint alone would leave them running.
    stopRestAnimation();
    runOnCloth(restAction_.get());
    hintShown_ = false;
}

// Starts the hint without touching the marks; used when the cloth comes home with the hint still
// due.
void Duster::animateForWhile() {
    if (!hintAction_) return;
    runOnCloth(hintAction_.get());
    hintRunning_ = true;
    hintShown_ = true;
}

// Stops the hint whatever the marks say, and leaves them as they are.
void Duster::stopAnimateForWhile() {
    if (!hintAction_) return;
    if (fingerSpot_) fingerSpot_->stopAction(hintAction_.get());
    hintRunning_ = false;
    stopRestAnimation();
    runOnCloth(restAction_.get());
    hintShown_ = false;
}

// ---------------------------------------------------------------- the cloth's animations

void Duster::startAnimation() {
    stopAnimation();
    runOnCloth(pickUpAction_.get());
}

void Duster::stopAnimation() {
    if (fingerSpot_) {
        for (const Retained<engine::Action>* a : {&moveAction_, &pickUpAction_, &restAction_})
            if (*a) fingerSpot_->stopAction(a->get());
    }
    // This one is stopped on the cloth itself, the three above on its picture.
    stopActionByTag(kCleanUpTag);
}

void Duster::stopRestAnimation() { stopAnimation(); }

// Runs the pick-up action, which leads on to the moving animation; restAction_ is not used here.
void Duster::startRestAnimation() {
    stopAnimation();
    runOnCloth(pickUpAction_.get());
}

void Duster::startMoving() { runOnCloth(moveAction_.get()); }

// ---------------------------------------------------------------- touches

void Duster::pickUp() {
    // Logged first, because stopAnimateForWhile() below can clear hintShown_.
    FlurryAnalytics::logEvent("TISSUE click", "TISSUE click", hintShown_ ? "animated" : "fixed", false);
    held_ = true;
    id = -1;
    startAnimation();
    // The hint pauses while the cloth is in the hand and comes back when it
    // goes home, so its running flag stays as it was.
    const bool wasRunning = hintRunning_;
    stopAnimateForWhile();
    hintRunning_ = wasRunning;
    currentPart_ = -2;
    // Runs under a key so that release() and onTouchCancelled() can end just this check.
    schedule([this](float dt) { checkTime(dt); }, kCheckTimeInterval, kCheckTimeKey);
}

bool Duster::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (touch->getID() > 0 || !enabled_ || held_) return false;
    keepHolding_ = false;
    const engine::Vec2 p = touch->getLocation();
    const engine::Size image = fingerSpot_ ? fingerSpot_->getContentSize() : engine::Size{};
    // Measured from the home position, with the width from the picture and the height from the
    // content size. With home (500, 300) and a picture 120 by 200, the area runs from x 440 to 560
    // and y 200 to 450.
    const engine::Rect cloth(homePosition_.x - image.width / 2, homePosition_.y - image.height / 2, image.width,
                             getContentSize().height);
    if (cloth.containsPoint(p)) {
        pickUp();
        keepTouch(touch);
        currentPart_ = -2;
    }
    // Claimed even off the cloth; onTouchMoved() and onTouchEnded() then do nothing while held_ is
    // false.
    return true;
}

void Duster::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touch->getID() > 0 || !held_) return;
    const engine::Vec2 p = touch->getLocation();
    engine::Node::setPosition(p);
    const bool over = isInEgg(getPosition());
    recordMove(p, over, touch);
    if (over && pathIsLongEnough()) {
        // Lets release() wipe and return early, so the cloth stays with the finger for the next
        // stroke.
        keepHolding_ = true;
        onTouchEnded(touch, event);
    }
    if (isInEgg(getPosition()) && dwellReached()) startPainting(0.9f);
}

void Duster::startPainting(float) {
    if (!takeDwell()) return;
    // Makes release() apply the stroke even if its own test finds the cloth off the egg.
    releaseRequested_ = true;
    keepHolding_ = true;
    engine::Touch touch = lastMoveTouch_;
    onTouchEnded(&touch, nullptr);
}

// Forces the same wipe as startPainting(), but without asking takeDwell() first.
void Duster::secondTimerEnded(float) {
    releaseRequested_ = true;
    keepHolding_ = true;
    engine::Touch touch = lastMoveTouch_;
    onTouchEnded(&touch, nullptr);
}

void Duster::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (touch->getID() > 0 || !enabled_ || !held_) return;
    release(touch->getLocation(), isInEgg(getPosition()));
}

void Duster::release(const engine::Vec2& point, bool overEgg) {
    // Keeps the cloth alive to the end, since the stroke can reach code that lets go of it.
    engine::RefGuard alive(this);
    unschedule(kCheckTimeKey);
    resetStroke();
    stopAnimation();
    if (overEgg || releaseRequested_) {
        held_ = false;
        clickPosition = point;
        applyStroke();
        // The part is read after the stroke has been applied; clearing its mark may end the hint.
        if (Egg* egg = listenerTarget_.get()) stopAnimateForWhile(egg->lastPart);
        releaseRequested_ = false;
        longPathMarked_ = false;
    }
    if (keepHolding_) {
        // Good for one release only; the next one sends the cloth home unless the flag is set
        // again.
        keepHolding_ = false;
        held_ = true;
        return;
    }
    held_ = false;
    goHome();
}

void Duster::goHome() {
    // With the hint still due, the glide is followed by a delay and then the hint; otherwise the
    // cloth just glides home and rests.
    if (hintRunning_ && homeAndHintAction_) {
        runOnCloth(restAction_.get());
        stopAllActions();
        runAction(homeAndHintAction_.get());
        return;
    }
    if (restAction_ && fingerSpot_) fingerSpot_->stopAction(restAction_.get());
    runOnCloth(restAction_.get());
    stopAllActions();
    if (homeAction_) runAction(homeAction_.get());
}

// Sends the cloth home without a wipe. A hint still due starts at once here, not after the glide.
void Duster::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (!held_) return;
    unschedule(kCheckTimeKey);
    keepHolding_ = false;
    stopAnimation();
    runOnCloth(restAction_.get());
    stopAllActions();
    if (homeAction_) runAction(homeAction_.get());
    held_ = false;
    if (hintRunning_) animateForWhile();
}

// Picks the cloth up with no position test, as there is no touch to check.
bool Duster::simulateTouchBegan() {
    if (!enabled_ || held_) return false;
    keepHolding_ = false;
    pickUp();
    return true;
}

void Duster::simulateTouchEnded(const engine::Vec2& point) {
    if (!enabled_ || !held_) return;
    clickPosition = point;
    // Judged by the point given, whereas onTouchEnded() goes by where the cloth itself is.
    release(point, isInEgg(point));
}
