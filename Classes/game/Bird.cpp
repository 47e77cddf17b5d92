/*
 * Plays the mother bird's clips by number. runAnimation() looks up the timeline range and sound
 * and starts the clip, or just notes the number while another is playing. The player's end-of-clip
 * function, installed in init(), calls stopAnimation(), which can start a noted joy clip. Taps
 * come in through a listener held from onEnter() to onExit() and take the same path through
 * runAnimation().
 */
#include "game/Bird.h"

#include "QMAPlayer/QMACore.h"

#include <cstdlib>

#include "audio/SoundsController.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"
#include "platform/FlurryAnalytics.h"

namespace {

// A stretch of the timeline, with a null sound for a clip that starts none.
struct Clip {
    std::uint32_t start;
    std::uint32_t end;
    const char* sound;
};

// Timeline positions of the mother's clips; any other number plays 594 to 688.
constexpr Clip kClips[] = {
    {469, 471, nullptr}, {688, 721, nullptr}, {114, 144, nullptr}, {0, 33, nullptr},
    {203, 293, nullptr}, {394, 418, nullptr}, {33, 89, nullptr},   {90, 114, nullptr},
    {144, 203, nullptr}, {156, 181, nullptr}, {594, 688, "sounds/idle-mavajici.mp3"},
    {533, 597, "sounds/idle-smich.mp3"},      {438, 528, "sounds/idle-vyskok.mp3"},
};
// Covers the same range as clip 10 but without its sound.
constexpr Clip kOtherClip = {594, 688, nullptr};
constexpr float kClipFps = 30.f;
constexpr float kFlightFps = 15.f;
constexpr float kTapDeadStrip = 60.f;

void playSound(const char* file) { zl::SoundsController::shared()->playEffect(file, {}, 128, false); }

} // namespace

Bird* Bird::create() {
    auto* bird = new Bird();
    if (bird->init(kFile, 1.f)) {
        bird->autorelease();
        return bird;
    }
    delete bird;
    return nullptr;
}

bool Bird::init(const std::string& path, float quality) {
    if (!QMA::Player::init(path, quality)) return false;
    touchEnabled_ = true;
    pendingClip_ = currentClip_ = -1;
    // A later setCallback() replaces this function, and a noted joy clip then starts only if the
    // new function calls stopAnimation().
    QMA::Player::setCallback([this](engine::Ref*) { stopAnimation(); });
    scheduleUpdate();
    return true;
}

Bird::~Bird() { removeListener(); }

bool Bird::runAnimation(int clip) {
    setFps(kClipFps);
    if (isPlaying()) {
        pendingClip_ = clip;
        return false;
    }
    currentClip_ = clip;
    // Numbers outside the table, such as -1 or 13, fall back to kOtherClip instead of reading past
    // the array.
    const Clip& c = clip >= 0 && clip < static_cast<int>(std::size(kClips)) ? kClips[clip] : kOtherClip;
    if (clip == 0) {
        // Clip 0 repeats and runs at half speed, so its 33 positions take about 2.2 seconds
        // instead of 1.1.
        setFps(kFlightFps);
        setRepeat(true);
    }
    if (c.sound != nullptr) playSound(c.sound);
    play(c.start, c.end);
    return true;
}

void Bird::stopAnimation() {
    // The second test keeps a joy clip that has just ended from starting itself again.
    if (pendingClip_ == kJoyClip && currentClip_ != kJoyClip) {
        runAnimation(kJoyClip);
        playSound("sounds/odmena.mp3");
        pendingClip_ = -1;
    }
    currentClip_ = -1;
}

bool Bird::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 p = touch->getLocation();
    const engine::Vec2 at = getPosition();
    const engine::Size size = getContentSize();
    // The strip is cut from the right side only: a bird 300 by 200 at (500, 400) takes taps from x
    // 350 to 590 and y 300 to 500.
    const engine::Rect area(at.x - size.width / 2, at.y - size.height / 2, size.width - kTapDeadStrip, size.height);
    if (area.containsPoint(p) && touchEnabled_) {
        FlurryAnalytics::logEvent("Bird_level click");
        runAnimation(10 + static_cast<int>(lrand48() % 3));
    }
    return true;
}

void Bird::setCallback(ClipEnd callback) { QMA::Player::setCallback(std::move(callback)); }

void Bird::onEnter() {
    QMA::Player::onEnter();
    // Entering again without an exit must not leave two listeners.
    removeListener();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Bird::onExit() {
    removeListener();
    QMA::Player::onExit();
}

// Does nothing without a listener, so onExit() and the destructor can both call it. The dispatcher
// lets go of the listener before the bird gives up its own reference.
void Bird::removeListener() {
    if (listener_ == nullptr) return;
    getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}
