/*
 * Loads animations and flight paths in scheduled one-shot steps, hands the resulting actions out
 * by index, and stages a bonus show with a mother bird and five chicks. A request is answered at
 * once when its data is loaded; otherwise it is stored, and the step with its key loads the data
 * and answers it on a scheduler tick. For the show, preload places the birds on a target, runBonus
 * starts them, and onBonusFinished removes the chicks and calls back. The chicks' flights come
 * from the path step, which neither preload nor runBonus schedules, so preloadPaths has to come
 * earlier.
 */
#include "game/Preloader.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"
#include "QMAPlayer/QMACore.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PointArray.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "game/BirdColor.h"
#include "game/ChameleonBird.h"
#include "game/Util.h"

// Entry i here belongs to start position i and chick i. Reordering one array alone would start a
// chick in one place and fly it along another's path.
const char* const Preloader::kPathFiles[kShowBirds] = {
    "paths/birdie-bonus-blue.plist", "paths/birdie-bonus-pink.plist", "paths/birdie-bonus-red.plist",
    "paths/birdie-bonus-violet.plist", "paths/birdie-bonus-yellow.plist"};

const engine::Vec2 Preloader::kStartPositions[kShowBirds] = {
    {254, 310}, {1016, 435}, {731, 297}, {647, 504}, {450, 225}};

namespace {

// Each string is both the scheduler key of a step and the value runStep compares to choose the
// function.
constexpr const char* kBirdieStep = "preloader.birdie";
constexpr const char* kStainStep = "preloader.stain";
constexpr const char* kPathStep = "preloader.paths";

// The animation's action, null (logged) when the lists did not give it.
engine::Animate* animate(const char* name) {
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name);
    if (animation == nullptr) {
        engine::log("Preloader: no animation %s", name);
        return nullptr;
    }
    return engine::Animate::create(animation);
}

// Passes a missing animation on as null instead of wrapping it, so the caller can still fill that
// slot in its list.
engine::Action* forever(const char* name) {
    engine::Animate* once = animate(name);
    return once != nullptr ? engine::RepeatForever::create(once) : nullptr;
}

void addFrameAnimations(const char* sheet, const char* list) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    engine::AnimationCache::getInstance()->addAnimationsWithFile(list);
}

float coordinate(const std::string& text) {
    // strtof skips leading blanks and gives 0 for text without a number; overflow, "inf" and "nan"
    // are turned into 0 below.
    const float v = std::strtof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.f;
}

engine::Color3B randomPaletteColour() {
    // lrand48 is never negative, so the remainder is a valid index as long as the palette is not
    // empty.
    return GamePalette[static_cast<std::size_t>(lrand48() % static_cast<long>(GamePalette.size()))];
}

} // namespace

Preloader* Preloader::shared() {
    // Made on the first call and kept by its initial reference, whereas create returns an
    // autoreleased object.
    static Preloader* instance = new Preloader();
    return instance;
}

Preloader* Preloader::create() {
    auto* preloader = new Preloader();
    preloader->autorelease();
    return preloader;
}

Preloader::~Preloader() {
    // The scheduled closures and the mother's callback hold a bare this, so both are cut off here.
    // Requests still waiting are released without being called.
    for (engine::Scheduler* s : schedulers_) {
        s->unscheduleAllForTarget(this);
        s->release();
    }
    if (birdieRequest_.target) birdieRequest_.target->release();
    if (stainRequest_.target) stainRequest_.target->release();
    if (mother_) {
        mother_->setCallback(nullptr);
        mother_->release();
    }
}

// ---------------------------------------------------------------- requests

void Preloader::remember(Request& pending, engine::Ref* target, Selector callback) {
    // Retaining first matters when the same target asks twice: releasing first could destroy it.
    // There is one slot per kind of request, so a newer request replaces a waiting one, whose
    // callback is then not called.
    if (target) target->retain();
    if (pending.target) pending.target->release();
    pending = {target, callback};
}

void Preloader::answer(Request& pending) {
    // The slot is emptied before the call so that whatever the callback stores there is not wiped
    // afterwards. The reference taken by remember is held until the callback has returned.
    const Request taken = pending;
    pending = {};
    callBack(taken.target, taken.callback);
    if (taken.target) taken.target->release();
}

void Preloader::request(Request& pending, bool loaded, const char* key, engine::Ref* target, Selector callback) {
    if (loaded) {
        // Here the callback runs before request returns, so callers must be ready for it while
        // still inside their own call.
        callBack(target, callback);
        return;
    }
    remember(pending, target, callback);
    schedule(key);
}

void Preloader::schedule(const char* key) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Asking again only changes the interval; the step still runs once.
    scheduler->schedule(
        [this, key = std::string(key)](float) {
            // runStep takes the key by reference, and unscheduling can destroy this closure with
            // its captured string; the local copy outlives both.
            const std::string step = key;
            runStep(step);
        },
        this, 0.f, false, key);
    // Each scheduler is listed and retained once, which matches the single release in the
    // destructor. The list lets runStep and the destructor reach a step even if the director has
    // since changed schedulers.
    for (engine::Scheduler* known : schedulers_)
        if (known == scheduler) return;
    scheduler->retain();
    schedulers_.push_back(scheduler);
}

void Preloader::runStep(const std::string& key) {
    // Unschedule from every scheduler first: the step's own closure may go.
    for (engine::Scheduler* s : schedulers_) s->unschedule(key, this);
    if (key == kBirdieStep) birdieStep();
    else if (key == kStainStep) stainStep();
    else if (key == kPathStep) pathStep();
}

void Preloader::preloadBirdie(engine::Ref* target, Selector callback) {
    request(birdieRequest_, birdieLoaded_, kBirdieStep, target, callback);
}

void Preloader::preloadStain(engine::Ref* target, Selector callback) {
    request(stainRequest_, stainLoaded_, kStainStep, target, callback);
}

void Preloader::preloadPaths() {
    if (!pathsLoaded_) schedule(kPathStep);
}

void Preloader::callBack(engine::Ref* target, Selector callback) {
    // A null target or callback is allowed and means that nobody is told.
    if (target != nullptr && callback != nullptr) (target->*callback)();
}

// ---------------------------------------------------------------- steps

void Preloader::birdieStep() {
    if (birdieLoaded_) return;
    addFrameAnimations("animations/birdie-crack.plist", "animations/birdie-crack-anim.plist");
    crackActions_.pushBack(animate("birdie-crack"));
    // Set before answering, so a callback that asks again is served directly instead of scheduling
    // another step.
    birdieLoaded_ = true;
    answer(birdieRequest_);
}

void Preloader::stainStep() {
    if (stainLoaded_) return;
    addFrameAnimations("animations/animation-stain-duster.plist", "animations/animation-stain-duster-anim.plist");
    // The push order is the index for getStainAction: 0 is stain-blue, 3 is duster-up, 5 is
    // duster-move. A missing clip is pushed as null rather than skipped.
    stainActions_.pushBack(forever("stain-blue"));
    stainActions_.pushBack(forever("stain-red"));
    stainActions_.pushBack(forever("stain-yellow"));
    stainActions_.pushBack(animate("duster-up"));
    stainActions_.pushBack(animate("duster-down"));
    stainActions_.pushBack(forever("duster-move"));
    stainLoaded_ = true;
    answer(stainRequest_);
}

std::optional<std::vector<engine::Vec2>> Preloader::readPath(const engine::ValueMap& file) {
    const auto list = file.find("0");
    // No list under "0" means no path at all, while an empty list gives a path without points.
    if (list == file.end() || list->second.getType() != engine::Value::Type::VECTOR) return std::nullopt;
    std::vector<engine::Vec2> points;
    points.reserve(kPathCapacity);
    for (const engine::Value& element : list->second.asValueVector()) {
        const std::string text = element.asString();
        const std::size_t comma = text.find(',');
        // "254, 310" becomes (254, 310). An entry without a comma becomes (0, 0) rather than being
        // dropped, so the number of points stays that of the list.
        if (comma == std::string::npos) points.emplace_back(0.f, 0.f);
        else points.emplace_back(coordinate(text.substr(0, comma)), coordinate(text.substr(comma + 1)));
    }
    return points;
}

void Preloader::pathStep() {
    if (pathsLoaded_) return;
    for (const char* file : kPathFiles) {
        const auto points = readPath(engine::FileUtils::getInstance()->getValueMapFromFile(file));
        engine::Action* flight = nullptr;
        if (points) {
            engine::PointArray* array = engine::PointArray::create(kPathCapacity);
            for (const engine::Vec2& p : *points) array->addControlPoint(p);
            flight = engine::CatmullRomTo::create(kFlightSeconds, array);
        }
        if (flight == nullptr) engine::log("Preloader: %s holds no flight path", file);
        // Null is pushed for an unreadable file too, so later flights keep the index of their
        // chick.
        pathActions_.pushBack(flight);
    }
    pathsLoaded_ = true;
}

engine::Action* Preloader::getStainAction(int index) const {
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
    return index >= 0 ? stainActions_.at(static_cast<std::size_t>(index)) : nullptr;
}
engine::Action* Preloader::getCrackAction(int index) const {
    return index >= 0 ? crackActions_.at(static_cast<std::size_t>(index)) : nullptr;
}
engine::Action* Preloader::getPathAction(int index) const {
    return index >= 0 ? pathActions_.at(static_cast<std::size_t>(index)) : nullptr;
}

// ---------------------------------------------------------------- the show

void Preloader::preload(engine::Node* target, Selector callback, std::vector<BirdColor> birds) {
    if (target == nullptr) return;
    // Five start positions, five paths: one visit hatches at most five chicks.
    assert(birds.size() <= static_cast<std::size_t>(kShowBirds));
    // With NDEBUG the assert is gone, and a longer list is cut to its first entries.
    if (birds.size() > static_cast<std::size_t>(kShowBirds)) birds.resize(kShowBirds);
    showTarget_ = target;
    showCallback_ = callback;
    addFrameAnimations("animations/bonusv4mlade.plist", "animations/bonusv4mlade-anim.plist");
    // Tops the list up with random birds: two hatched chicks get three companions.
    while (birds.size() < static_cast<std::size_t>(kShowBirds)) {
        BirdColor bird;
        bird.color1 = randomPaletteColour();
        bird.color2 = randomPaletteColour();
        bird.color3 = randomPaletteColour();
        birds.push_back(bird);
    }
    showBirds_.clear();
    for (std::size_t i = 0; i < birds.size(); ++i) {
        ChameleonBird* chick = ChameleonBird::create(kShowBirdFile);
        if (chick != nullptr) {
            target->addChild(chick, kShowBirdZ);
            chick->setPosition(kStartPositions[i]);
            chick->setColors(birds[i]);
            // Chicks 1 and 3 are mirrored.
            if (i % 2 == 1) chick->setFlippedX(true);
        }
        showBirds_.pushBack(chick);
    }
    if (mother_) {
        // The old mother may live on as a child of its target, so its callback into this object is
        // cleared before the reference is dropped.
        mother_->setCallback(nullptr);
        mother_->release();
    }
    mother_ = QMA::Player::create(kMotherFile, 1.f);
    if (mother_ != nullptr) {
        // This reference is separate from the target's, so the later calls on the mother do not
        // depend on her still being its child.
        mother_->retain();
        const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
        mother_->setPosition({visible.getMidX(), visible.getMidY()});
        mother_->setCallback([this](engine::Ref*) { onBonusFinished(); });
        target->addChild(mother_, kMotherZ, kMotherTag);
    }
}

void Preloader::runBonus() {
    if (mother_ != nullptr) {
        mother_->play(QMA::Core::ANIM_SEEK_START, QMA::Core::ANIM_SEEK_END);
    } else if (showTarget_ != nullptr) {
        // Without the mother no clip end comes: end the show after the flight.
        showTarget_->runAction(engine::Sequence::create(engine::DelayTime::create(kFlightSeconds),
                                                        engine::CallFunc::create([this] { onBonusFinished(); })));
    }
    for (std::size_t i = 0; i < showBirds_.size(); ++i) {
        ChameleonBird* chick = showBirds_.at(i);
        if (chick == nullptr) continue;
        chick->setRepeat(true);
        chick->play(QMA::Core::ANIM_SEEK_START, QMA::Core::ANIM_SEEK_END);
        // A running action is bound to one node, so each chick flies a clone and the stored path
        // can serve the next show.
        if (engine::Action* path = getPathAction(static_cast<int>(i))) chick->runAction(path->clone());
    }
}

void Preloader::onBonusFinished() {
    // The callback may drop the last reference to this object; the guard keeps it alive until the
    // function ends.
    engine::RefGuard alive(this);
    for (ChameleonBird* chick : showBirds_)
        if (chick != nullptr) chick->removeFromParentAndCleanup(true);
    showBirds_.clear();
    // Called last, after the list is emptied, so the callback can prepare a new show without
    // losing its chicks. The mother stays on the target.
    callBack(showTarget_, showCallback_);
}

void Preloader::setMotherVisible(bool visible) {
    if (mother_ != nullptr) mother_->setVisible(visible);
}

void Preloader::setVisible(bool visible) {
    setMotherVisible(visible);
    for (ChameleonBird* chick : showBirds_)
        if (chick != nullptr) chick->setVisible(visible);
}

float Preloader::getBirdYPosition() const { return mother_ != nullptr ? mother_->getPositionY() : 0.f; }

void Preloader::stopActionsOnMother() {
    if (mother_ == nullptr) return;
    // Hides the mother as well as stopping her; setMotherVisible(true) is needed to show her
    // again. The chicks are not touched.
    mother_->setVisible(false);
    mother_->stop(0);
}
