/*
 * Runs a paint pot: the player drags a blob of colour from it onto the egg, or taps the pot and
 * then the egg. onTouchBegan() selects the pot, onTouchMoved() collects path and dwell time for
 * each egg part, and a long path, a long dwell or a release over the egg leads to onTouchEnded().
 * That calls the egg's callback and then runs the parent scene's check. The static id, shared by
 * the pots, tells which one is selected. Touches are heard from the end of the entry transition
 * until onExit().
 */
#include "game/Paint.h"

#include <cmath>

#include "audio/SoundsController.h"
#include "core/Shared.h"
#include "core/StopWatch.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "game/Egg.h"
#include "game/InfinityScene.h"
#include "game/MainGame.h"
#include "game/Preloader.h"
#include "game/Util.h"
#include "platform/FlurryAnalytics.h"

// Set before the egg's callback runs, so the callback can read where the stroke ended.
engine::Vec2 Paint::clickPosition{0.f, 0.f};
// Holds the potId_ of the selected pot, or -1 for none. Being shared, selecting one pot deselects
// the others.
int Paint::id = -1;

namespace {

constexpr float kRetinaScale = 2.f;

struct PotLook {
    engine::Color3B colour;
    const char* image;
    engine::Vec2 offset;
    // Not the same numbering as colorIndex_: yellow is pot 0 but colour index 2, and blue is pot 2
    // but colour index 0. Only red is 1 in both.
    int potId;
    const char* event;
};

const PotLook kPots[] = {
    {GameColors::yellow, "palette_yellow.png", {0.f, -32.f}, 0, "YELLOW color"},
    {GameColors::red, "palette_red.png", {-1.f, -32.f}, 1, "RED color"},
    {GameColors::blue, "palette_blue.png", {0.f, -34.f}, 2, "BLUE color"},
};

const char* eventOf(int potId) {
    for (const PotLook& pot : kPots)
        if (pot.potId == potId) return pot.event;
    // For an unknown id the caller gets null and logs no event.
    return nullptr;
}

long long nowMillis() { return static_cast<long long>(WallClockDate().milliseconds); }

float blobScale() { return zl::Shared::isRetina() ? kRetinaScale : 1.f; }

} // namespace

// ---------------------------------------------------------------- creation

Paint* Paint::create(const engine::Color3B& colour) {
    auto* pot = new Paint();
    if (!pot->initWithPallete(colour)) {
        delete pot;
        return nullptr;
    }
    pot->autorelease();
    return pot;
}

// Makes a pot without a palette picture, so potSprite_ stays empty and code that uses it has to
// test for that.
Paint* Paint::create() {
    auto* pot = new Paint();
    if (!pot->init() || !pot->initPaint()) {
        delete pot;
        return nullptr;
    }
    pot->autorelease();
    return pot;
}

Paint::Paint() = default;

Paint::~Paint() {
    removeTouchListener();
    // A glide still running would call back into this pot.
    if (fingerSpot_) fingerSpot_->stopAllActions();
}

bool Paint::initWithPallete(const engine::Color3B& colour) {
    if (!init()) return false;
    // A selection left over from the last scene would paint this scene's egg
    // on the first release over it.
    id = -1;
    // Red is the fallback for a colour that matches no row.
    const PotLook* look = &kPots[1];
    for (const PotLook& pot : kPots)
        if (pot.colour == colour) look = &pot;
    engine::Sprite* sprite = engine::Sprite::create(look->image);
    if (sprite != nullptr) {
        sprite->setPosition(look->offset);
        addChild(sprite, 0);
        potSprite_.reset(sprite);
    } else {
        engine::log("Paint: no pot picture %s", look->image);
    }
    potId_ = look->potId;
    return initPaint();
}

bool Paint::initPaint() {
    engine::Sprite* spot = engine::Sprite::create("skvrna-cervena.png");
    // A blank sprite replaces a missing picture, because the lines below use the blob without a
    // test.
    if (spot == nullptr) spot = engine::Sprite::create();
    fingerSpot_.reset(spot);
    // The touch area in onTouchBegan() comes from this size, so it follows the blob's picture and
    // not the palette's.
    setContentSize(spot->getContentSize());
    spot->setPosition(engine::Vec2{0.f, 0.f});
    addChild(spot, kSpotZ);
    // Besides hiding the blob, this goes through setPosition() and so builds the first return
    // glide.
    hide();
    return true;
}

void Paint::setColor(const engine::Color3B& colour) {
    getSpriteByColor(colour);
    color_ = colour;
}

// Chooses the blob's picture and scale, and the index that startAnimation() uses to pick the stain
// animation. White and unknown colours change the picture but leave colorIndex_ as it was; white
// also keeps scale 1 on retina screens.
void Paint::getSpriteByColor(const engine::Color3B& colour) {
    const char* image = "skvrna.png";
    float scale = blobScale();
    if (colour == GameColors::blue) {
        image = "skvrna-modra.png";
        colorIndex_ = 0;
    } else if (colour == GameColors::yellow) {
        image = "skvrna-zluta.png";
        colorIndex_ = 2;
    } else if (colour == GameColors::red) {
        image = "skvrna-cervena.png";
        colorIndex_ = 1;
    } else if (colour == GameColors::white) {
        image = "hadr.png";
        scale = 1.f;
    }
    if (fingerSpot_ && !fingerSpot_->setTexture(image)) engine::log("Paint: no blob picture %s", image);
    if (fingerSpot_) fingerSpot_->setScale(scale);
}

// ---------------------------------------------------------------- placement

void Paint::setPosition(const engine::Vec2& point) {
    // The glide's target is fixed when the action is created, so each change of position has to
    // build a new glide.
    homePosition_ = point;
    engine::Node::setPosition(point);
    // Where the blob rests, in the pot's own space.
    const engine::Vec2 home = getParent() != nullptr
                                  ? convertToNodeSpace(getParent()->convertToWorldSpace(homePosition_))
                                  : engine::Vec2{0.f, 0.f};
    engine::Action* glide = engine::Sequence::create(engine::MoveTo::create(kReturnSeconds, home),
                                                     engine::CallFunc::create([this] { hide(); }));
    // hide() replaces returnAction_ while an older glide may still be running on the blob. The tag
    // finds that older one, where the stored pointer would not.
    glide->setTag(kReturnTag);
    // The engine keeps its own reference to a glide that is still running.
    returnAction_.reset(glide);
    if (fingerSpot_) fingerSpot_->setPosition(engine::Vec2{0.f, 0.f});
}

void Paint::hide() {
    if (fingerSpot_) fingerSpot_->setVisible(false);
    setPosition(homePosition_);
}

void Paint::addListener(Egg* target, Listener callback) {
    listenerTarget_.reset(target);
    listenerCallback_ = callback;
}

// Changes the egg but keeps the callback given to addListener().
void Paint::updateListener(Egg* target) { listenerTarget_.reset(target); }

void Paint::updateSelected(bool selected) {
    // The scale doubles as a mark: onTouchEnded() reads a scale of 1 as "not highlighted" and then
    // drops the selection.
    if (potSprite_) potSprite_->setScale(selected ? 1.2f : 1.f);
}

void Paint::startAnimation() {
    engine::Action* preloaded = Preloader::shared()->getStainAction(colorIndex_);
    if (preloaded == nullptr || !fingerSpot_) return;
    // Each pot runs its own copy: during a slide two scenes' pots live at once.
    engine::Action* own = preloaded->clone();
    if (own == nullptr) return;
    fingerAnimation_.reset(own);
    fingerSpot_->runAction(own);
}

void Paint::stopAnimation() {
    if (fingerAnimation_ && fingerSpot_) fingerSpot_->stopAction(fingerAnimation_.get());
}

bool Paint::isInEgg(const engine::Vec2& point) const {
    if (!listenerTarget_) return engine::Rect().containsPoint(point);
    const engine::Size size = listenerTarget_->getBoundingBox().size;
    const engine::Vec2 at = listenerTarget_->getPosition();
    // Built around the egg's position as the centre. An egg of 200 by 300 at (400, 300) accepts x
    // 300 to 500 and y 150 to 450.
    return engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height).containsPoint(point);
}

// Adds up the straight pieces between neighbouring points and cuts off the fraction. The points
// (0,0), (3,4), (3,10) give 5 + 6 = 11; fewer than two points give 0.
int Paint::getDistance(const std::vector<engine::Vec2>& points) {
    double sum = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double dx = static_cast<double>(points[i].x) - points[i - 1].x;
        const double dy = static_cast<double>(points[i].y) - points[i - 1].y;
        sum += std::sqrt(dx * dx + dy * dy);
    }
    return static_cast<int>(sum);
}

// ---------------------------------------------------------------- the scene's check

void Paint::setCheckEggAction() {
    // The play scenes with an egg check add their branch here, recognising
    // themselves by their class; any other parent gets no check.
    if (auto* game = dynamic_cast<MainGame*>(getParent())) {
        // The level scene and its tutorial: the scene's own (virtual) check.
        setCheckEggAction([game] { game->checkEgg(); });
        return;
    }
    // The lambda holds the parent as a plain pointer. onExit() drops the action, and the next
    // onEnter() makes one for the parent of that time.
    if (auto* unlimited = dynamic_cast<InfinityScene*>(getParent())) {
        setCheckEggAction([unlimited] { unlimited->checkEgg(); });
        return;
    }
    checkEggAction_.reset();
}

void Paint::setCheckEggAction(std::function<void()> check) {
    // An empty function clears the action, and onTouchEnded() then runs no check.
    checkEggAction_.reset(check ? engine::CallFunc::create(std::move(check)) : nullptr);
}

// ---------------------------------------------------------------- the stroke

void Paint::recordMove(const engine::Vec2& p, bool overEgg, const engine::Touch* touch) {
    if (!overEgg) {
        // Only the current part is forgotten. Points already collected stay, so a drag that comes
        // back to the egg adds to them.
        currentPart_ = -1;
        return;
    }
    const long long now = nowMillis();
    currentPart_ = listenerTarget_ ? listenerTarget_->findPart(p) : 0;
    if (currentPart_ >= 1 && currentPart_ <= 3) {
        const auto k = static_cast<std::size_t>(currentPart_ - 1);
        paths_[k].push_back(p);
        // Zero means that timing has not started, so the first move adds nothing. Moves at 1000,
        // 1040 and 1100 ms bring the dwell to 0, 40 and 100.
        if (lastTimes_[k] == 0) lastTimes_[k] = now;
        dwell_[k] += now - lastTimes_[k];
        lastTimes_[k] = now;
    }
    keepTouch(touch);
}

// Compares the path on the current part with a limit that depends on the egg's case. With case 6 a
// path of 500 is enough on parts 1 and 3 (450) but not on part 2 (550). Without an egg the limit
// is 550.
bool Paint::pathIsLongEnough() const {
    const int eggCase = listenerTarget_ ? listenerTarget_->getEggCase() : 0;
    int threshold = 550;
    switch (eggCase) {
        case 3: case 4: case 7: case 8: case 11: threshold = 450; break;
        case 2: case 6: case 10: threshold = currentPart_ == 2 ? 550 : 450; break;
        default: break;
    }
    const bool part = currentPart_ >= 1 && currentPart_ <= 3;
    return part && getDistance(paths_[static_cast<std::size_t>(currentPart_ - 1)]) > threshold;
}

bool Paint::dwellReached() const {
    // One part alone must pass the limit; times on different parts are not added together.
    for (long long d : dwell_)
        if (d > kDwellMillis) return true;
    return false;
}

// Uses up the dwell of the current part and tells whether to paint now. A short path paints at
// once. The first time a longer path gets here it is only marked, so the time has to build up
// again before the second call returns true.
bool Paint::takeDwell() {
    std::vector<engine::Vec2> path;
    if (currentPart_ >= 1 && currentPart_ <= 3) {
        const auto k = static_cast<std::size_t>(currentPart_ - 1);
        path = paths_[k];
        lastTimes_[k] = 0;
        dwell_[k] = 0;
    }
    if (getDistance(path) <= kShortPath) return true;
    if (!longPathMarked_) {
        longPathMarked_ = true;
        return false;
    }
    return true;
}

void Paint::applyStroke() {
    if (listenerTarget_ && listenerCallback_ != nullptr) {
        // The callback may replace the listener's egg, so a separate reference keeps this one
        // alive until the call returns.
        Retained<Egg> egg(listenerTarget_.get());
        (egg.get()->*listenerCallback_)(this);
    }
}

// Leaves applyOnRelease_ and longPathMarked_ alone; those are cleared once a stroke has been
// applied.
void Paint::resetStroke() {
    dwell_ = {};
    lastTimes_ = {};
    for (auto& path : paths_) path.clear();
}

// Counts time as recordMove() does but adds no point, so the dwell can grow while the finger
// rests.
void Paint::checkTime(float) {
    if (currentPart_ >= 1 && currentPart_ <= 3) {
        const auto k = static_cast<std::size_t>(currentPart_ - 1);
        const long long now = nowMillis();
        if (lastTimes_[k] == 0) lastTimes_[k] = now;
        dwell_[k] += now - lastTimes_[k];
        lastTimes_[k] = now;
    }
    if (dwellReached()) startPainting(0.9f);
}

void Paint::startPainting(float) {
    if (!takeDwell()) return;
    // Makes onTouchEnded() apply the stroke even if the last kept point is not inside the egg.
    applyOnRelease_ = true;
    engine::Touch touch = lastMoveTouch_;
    onTouchEnded(&touch, nullptr);
}

// ---------------------------------------------------------------- touches

bool Paint::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Only the first finger counts, and a pot already being dragged refuses another touch.
    if (touch->getID() > 0 || !enabled_ || held_) return false;
    const engine::Vec2 p = touch->getLocation();
    const engine::Size size = getContentSize();
    // The area is centred on the home position and extended downwards only. With size 100 by 80,
    // home (500, 300) and a reach of 20 it covers x 450 to 550 and y 240 to 340.
    const engine::Rect pot(homePosition_.x - size.width / 2, homePosition_.y - size.height / 2 - kTouchReachBelow,
                           size.width, size.height + kTouchReachBelow);
    if (pot.containsPoint(p)) {
        id = potId_;
        updateSelected(true);
        held_ = true;
        (void)zl::SoundsController::shared()->playEffect(kDipSound, {}, 128, false);
        if (returnAction_) {
            hide();
            // The glide runs on the blob: a glide left from the last release
            // must not pull the blob home in the middle of this drag.
            if (fingerSpot_) fingerSpot_->stopActionByTag(kReturnTag);
        }
        startAnimation();
    } else {
        const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
        const engine::Rect strip(visible.getMaxX() - kDeselectStripWidth, visible.getMinY() + kDeselectStripBottom,
                                 kDeselectStripWidth, visible.getMaxY());
        // A touch in this strip at the right edge drops the selection. A touch elsewhere only
        // removes the highlight and keeps id, which tap-then-tap painting relies on.
        if (strip.containsPoint(p)) id = -1;
        updateSelected(false);
    }
    // True even when the pot was missed, since the release over the egg must still reach
    // onTouchEnded().
    return true;
}

void Paint::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touch->getID() > 0 || !held_) return;
    const engine::Vec2 p = touch->getLocation();
    if (fingerSpot_) {
        fingerSpot_->setPosition(convertToNodeSpace(p));
        fingerSpot_->setVisible(true);
    }
    const bool over = isInEgg(p);
    // Over the egg the pot takes a different drawing order among its siblings, and the blob goes
    // with it as its child.
    if (getParent() != nullptr) getParent()->reorderChild(this, over ? kDraggedZ : kAwayZ);
    recordMove(p, over, touch);
    // Ends the stroke while the finger is still down. held_ is false afterwards, so further moves
    // of this touch are ignored.
    if (over && pathIsLongEnough()) onTouchEnded(touch, event);
    // If the line above has just ended the stroke, resetStroke() has already zeroed the times.
    if (isInEgg(p) && dwellReached()) startPainting(0.9f);
}

void Paint::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (touch->getID() > 0 || !enabled_) return;
    // Lets through a dragged pot, or one tapped earlier whose id is still set; the other pots hear
    // the same release and stop here.
    if (!held_ && id != potId_) return;
    // The egg's callback or the scene's check may remove this pot, so it is kept alive until the
    // end.
    engine::RefGuard alive(this);
    stopAnimation();
    unschedule(kCheckTimeKey);
    resetStroke();
    clickPosition = touch->getLocation();
    if (isInEgg(clickPosition) || applyOnRelease_) {
        held_ = false;
        applyStroke();
        // Cleared after applyStroke(), so during the callback id still names the pot that painted.
        id = -1;
        updateSelected(false);
        hide();
        if (checkEggAction_) {
            // The action from an earlier stroke may still be attached, and one action object must
            // not run twice at once.
            stopAction(checkEggAction_.get());
            runAction(checkEggAction_.get());
        }
        applyOnRelease_ = false;
        longPathMarked_ = false;
    } else {
        // After a tap on the pot the highlight is still on and the selection stays. A later tap
        // that misses both pot and egg has removed the highlight, so here the selection ends.
        if (!potSprite_ || potSprite_->getScaleX() == 1.f) id = -1;
        if (returnAction_ && fingerSpot_) {
            fingerSpot_->stopActionByTag(kReturnTag);
            fingerSpot_->runAction(returnAction_.get());
        }
    }
    if (const char* event = eventOf(potId_)) FlurryAnalytics::logEvent(event, event, "click", false);
    held_ = false;
}

// Drops the drag without painting and without a glide. The selection in id is left as it is.
void Paint::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (!held_) return;
    stopAnimation();
    hide();
    held_ = false;
}

// Does what a hit in onTouchBegan() does, but with no position test and no stain animation.
bool Paint::simulateTouchBegan() {
    engine::log("aaaaa: isTouchEnabled=%i, isMoveable=%i", enabled_ ? 1 : 0, held_ ? 1 : 0);
    if (!enabled_) return false;
    id = potId_;
    updateSelected(true);
    held_ = true;
    (void)zl::SoundsController::shared()->playEffect(kDipSound, {}, 128, false);
    if (returnAction_) {
        hide();
        if (fingerSpot_) fingerSpot_->stopActionByTag(kReturnTag);
    }
    return true;
}

// Follows the rules of onTouchEnded() for a bare point, without a finger to check and without an
// analytics event.
void Paint::simulateTouchEnded(const engine::Vec2& point) {
    if (!enabled_ || !(held_ || id == potId_)) return;
    engine::RefGuard alive(this);
    clickPosition = point;
    unschedule(kCheckTimeKey);
    resetStroke();
    if (isInEgg(point) || applyOnRelease_) {
        applyStroke();
        id = -1;
        updateSelected(false);
        hide();
        if (checkEggAction_) {
            stopAction(checkEggAction_.get());
            runAction(checkEggAction_.get());
        }
        applyOnRelease_ = false;
        longPathMarked_ = false;
    } else {
        if (!potSprite_ || potSprite_->getScaleX() == 1.f) id = -1;
        if (returnAction_ && fingerSpot_) {
            fingerSpot_->stopActionByTag(kReturnTag);
            fingerSpot_->runAction(returnAction_.get());
        }
    }
}

// ---------------------------------------------------------------- the screen

void Paint::onEnter() {
    engine::Node::onEnter();
    // Needs the parent, whose class decides which check is used, so it cannot be done at creation.
    setCheckEggAction();
}

void Paint::onEnterTransitionDidFinish() {
    engine::Node::onEnterTransitionDidFinish();
    // Waiting for the transition to finish keeps a pot from being grabbed while its scene is still
    // sliding in.
    addTouchListener();
}

void Paint::onExit() {
    engine::Node::onExit();
    // Stays empty until the next setPosition() builds a glide, which is why the touch code tests
    // it before use.
    returnAction_.reset();
    checkEggAction_.reset();
    removeTouchListener();
}

void Paint::addTouchListener() {
    // Calling this twice therefore leaves one listener, not two.
    removeTouchListener();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->retain();
    // Through the virtual table, so the cloth's versions run for the cloth.
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Paint::removeTouchListener() {
    if (touchListener_ == nullptr) return;
    // Unregistered before the release, so the pointer is still valid when the dispatcher gets it.
    getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_->release();
    touchListener_ = nullptr;
}
