/*
 * Turns a progress value t, normally 0 to 1, into positions, scales, angles, opacities, colours
 * and percentages on a target, and builds composites out of other actions. A run goes
 * startWithTarget, then update calls, then stop; actions that depend on the target's state read it
 * at each start, so an instance can be run again. Sequence, Spawn and Repeat drive their parts
 * through the same calls with a local progress, while RepeatForever steps its part. A part may
 * stop or restart its composite from inside a call, hence the self-references and run counters.
 * Clones are built from configured values, not from run state.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/PointArray.h"
#include "engine/Progressable.h"

namespace engine {

// --- Sequence ------------------------------------------------------------------

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

// starts_ gets one entry per kept action, the sum of the durations before it, so its indexes match
// those of actions_. Durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;  // tolerates the trailing-null idiom
        actions_.pushBack(a);
        starts_.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

// Starts no part; update does that when it reaches each one. Raising run_ tells an update still on
// the stack that its run is over.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    nextStarted_ = false;
    ++run_;
}

void Sequence::stop() {
    // Only the part in progress needs stopping: update has stopped the earlier ones, and the later
    // ones have not started. Clearing the flag before the call keeps a nested stop() from stopping
    // the part again.
    if (nextStarted_ && next_ < actions_.size()) {
        FiniteTimeAction* running = actions_.at(next_);
        nextStarted_ = false;
        if (running->getTarget()) running->stop();
    }
    ActionInterval::stop();
}

// One call may start, finish and stop several parts. With starts 0, 1 and 1 and a total of 3, a
// first call with t = 0.5 gives now = 1.5: part 0 gets update(1), the instant part 1 fires, and
// part 2 starts and gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    const unsigned run = run_;
    // At t = 1 the time comparisons are bypassed, so rounding in the summed starts cannot leave a
    // last part unrun.
    const bool finishing = t >= 1.f;
    const float now = t * duration_;
    // A part's call may drop the last reference to this sequence, and members are still read after
    // it returns.
    RefGuard keep(this);
    while (next_ < actions_.size()) {
        FiniteTimeAction* a = actions_.at(next_);
        if (!nextStarted_) {
            if (!finishing && now < starts_[next_]) break;
            nextStarted_ = true;
            a->startWithTarget(target_);
        }
        const float d = a->getDuration();
        // Parts without duration count as complete at once, which also avoids a division by zero.
        const float local = finishing || d <= 0.f ? 1.f : (now - starts_[next_]) / d;
        if (local < 1.f) {
            a->update(std::max(local, 0.f));
            break;
        }
        a->update(1.f);
        // A call may have stopped or restarted this sequence.
        if (run != run_ || !target_) return;
        // Moving on before a->stop() means that stopping the sequence from inside that call does
        // not stop the same part twice.
        nextStarted_ = false;
        ++next_;
        a->stop();
    }
}

// --- Spawn -----------------------------------------------------------------------

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        actions_.pushBack(a);
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    // update indexes finished_ without a size check, so it relies on this call having come first.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

// Parts marked finished have already been stopped by update. Marking all of them afterwards turns
// later update calls into no-ops.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i] && actions_.at(i)->getTarget()) actions_.at(i)->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const unsigned run = run_;
    RefGuard keep(this);
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_.at(i);
        const float d = a->getDuration();
        // Rescales the spawn's progress to the part's own length, capped at 1. With a longest part
        // of 4 s, t = 0.25 is 1 s in: a 2 s part gets 0.5, and a 1 s part gets 1 and ends.
        const float local = t >= 1.f || d <= 0.f ? 1.f : std::min(1.f, t * duration_ / d);
        a->update(local);
        if (run != run_ || !target_) return;
        if (local >= 1.f) {
            // Set before a->stop(), so a nested Spawn::stop() skips this part.
            finished_[i] = true;
            a->stop();
        }
    }
}

// --- Repeat ----------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action ? createAutoreleased<Repeat>(action, times) : nullptr;
}

// The action must not be null, which create checks. The reference taken here is given back in the
// destructor. With times 0 the duration is 0 and inner_ is not started.
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    action->retain();
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    ++run_;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // completed_ equal to times_ means that no round is open, so a second stop() leaves inner_
    // alone.
    if (completed_ < times_ && inner_->getTarget()) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

// Progress is counted in rounds. With times_ = 3 and t = 0.5, total is 1.5: if no round is closed
// yet, the first one is closed, inner_ is restarted, and it then gets update(0.5). A long step can
// close several rounds in one call.
void Repeat::update(float t) {
    const unsigned run = run_;
    RefGuard keep(this);
    const float total = t * static_cast<float>(times_);
    while (completed_ < times_ && (t >= 1.f || total >= static_cast<float>(completed_ + 1))) {
        inner_->update(1.f);
        // If the round just run stopped or restarted this Repeat, completed_ belongs to another
        // run and must not be advanced here.
        if (run != run_ || !target_) return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) inner_->update(total - static_cast<float>(completed_));
}

// --- RepeatForever -----------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? createAutoreleased<RepeatForever>(action) : nullptr;
}

// Sets no duration: inner_ times each round itself, and isDone is fixed at false. The action must
// not be null, which create checks.
bool RepeatForever::init(ActionInterval* action) {
    action->retain();
    inner_ = action;
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    RefGuard keep(this);
    inner_->step(dt);
    // inner_ may have stopped this action from inside its own step.
    if (!target_ || !inner_->isDone()) return;
    const float duration = inner_->getDuration();
    // Taken before inner_ is restarted, because it describes the round that has just ended.
    float over = inner_->getElapsed() - duration;
    inner_->stop();
    inner_->startWithTarget(target_);
    // Carry the overshoot into the next round (at most one round per step).
    if (duration > 0.f && over > 0.f) inner_->step(std::fmod(over, duration));
}

// --- DelayTime ---------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}

// --- MoveBy / MoveTo ---------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // With previous_ at the current position, the first update sees no outside movement.
    previous_ = start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // The difference from previous_ is what others moved the target since the last update, and it
    // shifts the origin of the path. With a delta of 100 from 0, a target left at 50 and pushed to
    // 60 moves start_ to 10, so t = 0.6 gives 70.
    start_ += target_->getPosition() - previous_;
    const Vec2 position = start_ + delta_ * t;
    target_->setPosition(position);
    previous_ = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

// Recomputes delta_ at each start, so a rerun from another place still heads for end_. Movement by
// others is added as in MoveBy, so the final position is off end_ by that amount.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

// --- Bezier ----------------------------------------------------------------------------

namespace {
// Blends one axis of a cubic Bezier curve: gives a at t = 0 and d at t = 1, with b and c as
// control values.
float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = start_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    // The curve is computed from 0 and start_ is added afterwards, which is why the config has to
    // hold offsets.
    const float x = bezierAt(0.f, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    const float y = bezierAt(0.f, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    start_ += target_->getPosition() - previous_;
    const Vec2 position = start_ + Vec2{x, y};
    target_->setPosition(position);
    previous_ = position;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    // The given points are kept apart, because config_ is overwritten at every start.
    absolute_ = config;
    return BezierBy::init(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 from = target->getPosition();
    // Turns the points into the offsets that BezierBy::update expects. Converting config_ in place
    // instead would subtract a position again on each rerun.
    config_.controlPoint_1 = absolute_.controlPoint_1 - from;
    config_.controlPoint_2 = absolute_.controlPoint_2 - from;
    config_.endPosition = absolute_.endPosition - from;
}

// --- Cardinal spline / Catmull-Rom -----------------------------------------------------

namespace {
// Blends four neighbouring points into a position between p1 (t = 0) and p2 (t = 1); p0 and p3
// only shape the tangents. Higher tension shrinks s and with it their pull: at tension 1, s is 0
// and the path runs straight from p1 to p2.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    const float t2 = t * t, t3 = t2 * t;
    const float s = (1.f - tension) / 2.f;
    const float b1 = s * ((-t3 + (2.f * t2)) - t);
    const float b2 = s * (-t3 + t2) + (2.f * t3 - 3.f * t2 + 1.f);
    const float b3 = s * (t3 - 2.f * t2 + t) + (-2.f * t3 + 3.f * t2);
    const float b4 = s * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}
} // namespace

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return points ? createAutoreleased<CardinalSplineTo>(duration, points, tension) : nullptr;
}

// Holds the caller's array itself rather than a copy, so later edits to it change the path. An
// empty array is refused, as update works from count() - 1.
bool CardinalSplineTo::init(float duration, PointArray* points, float tension) {
    if (!points || points->count() == 0) return false;
    points->retain();
    points_ = points;
    tension_ = tension;
    return initWithDuration(duration);
}

CardinalSplineTo::~CardinalSplineTo() {
    if (points_) points_->release();
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // n points bound n - 1 segments of equal time, so 5 points give 0.25. A single point gets 1
    // instead of a division by zero.
    deltaT_ = points_->count() > 1 ? 1.f / static_cast<float>(points_->count() - 1) : 1.f;
    previous_ = target->getPosition();
    accumulatedDiff_ = Vec2::ZERO;
}

void CardinalSplineTo::update(float t) {
    if (!target_) return;
    // p is the segment and lt the progress within it: with deltaT_ = 0.25, t = 0.6 gives p = 2 and
    // lt = 0.4. The indexes used below run from -1 to count() + 1, so getControlPointAtIndex has
    // to accept values outside the array.
    long p;
    float lt;
    if (t >= 1.f || points_->count() == 1) {
        p = static_cast<long>(points_->count()) - 1;
        lt = 1.f;
    } else {
        p = static_cast<long>(t / deltaT_);
        lt = (t - deltaT_ * static_cast<float>(p)) / deltaT_;
    }
    const Vec2 position = cardinalSplineAt(points_->getControlPointAtIndex(p - 1), points_->getControlPointAtIndex(p),
                                           points_->getControlPointAtIndex(p + 1),
                                           points_->getControlPointAtIndex(p + 2), tension_, lt);
    // Stack with other moves, like MoveBy.
    accumulatedDiff_ += target_->getPosition() - previous_;
    updatePosition(position + accumulatedDiff_);
}

void CardinalSplineTo::updatePosition(const Vec2& position) {
    target_->setPosition(position);
    // Must be the position really set on the target, or the next update would take the difference
    // for outside movement.
    previous_ = position;
}

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return points ? createAutoreleased<CardinalSplineBy>(duration, points, tension) : nullptr;
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    start_ = target->getPosition();
}

void CardinalSplineBy::updatePosition(const Vec2& position) {
    // Going through the base makes previous_ include start_ as well.
    CardinalSplineTo::updatePosition(position + start_);
}

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    return points ? createAutoreleased<CatmullRomTo>(duration, points, 0.5f) : nullptr;
}

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    return points ? createAutoreleased<CatmullRomBy>(duration, points, 0.5f) : nullptr;
}

// --- Scale ---------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

// endX_ and endY_ are factors here, so the deltas from ScaleTo are replaced. A scale of 2 with
// factor 1.5 gives a delta of 1 and ends at 3; a scale of 0 stays 0.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- Rotate --------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

// Brings the turn into -180 to 180 degrees. From 350 to 10 the raw delta is -340, which becomes
// 20, so the rotation ends at 370, the same direction as 10. A turn of exactly 180 keeps its sign.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.f);
    delta_ = end_ - start_;
    delta_ = std::fmod(delta_, 360.f);
    if (delta_ > 180.f) delta_ -= 360.f;
    if (delta_ < -180.f) delta_ += 360.f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

// The angle is not reduced, so 720 degrees makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- Fade ----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // A t outside 0 to 1 would leave the byte range, so the value is clamped before the cast: 0 to
    // 255 at t = 1.1 gives 280.5 and is held at 255. lround rounds to nearest, so 127.5 becomes
    // 128.
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f))));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration, uint8_t{255});
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, uint8_t{0});
}

// --- Tint ----------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Blends one channel with the same clamp and rounding as FadeTo; 200 to 100 at t = 0.25 gives
    // 175.
    auto mix = [t](uint8_t a, uint8_t b) {
        const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
    };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

// --- Progress ------------------------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
    // The cast gives null for a null target_ as well as for one that is not Progressable; the
    // update then has no effect.
    if (auto* progress = dynamic_cast<Progressable*>(target_)) progress->setPercentage(from_ + (to_ - from_) * t);
}

} // namespace engine

// --- clones ----------------------------------------------------------------------------------

namespace engine {
namespace {
// Falls back to the same instance when clone() returns null. Original and copy then share that
// part and its run state, so they cannot run it independently.
template <class T>
T* cloneOrShare(T* action) {
    T* copy = action->clone();
    return copy ? copy : action;
}

// The returned pointers carry no reference of their own; the composite built from them retains its
// parts.
std::vector<FiniteTimeAction*> cloneAll(const Vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions) copies.push_back(cloneOrShare(a));
    return copies;
}
} // namespace

// Goes through init again, which recomputes the start times and the total.
Sequence* Sequence::clone() const { return createWithVector(cloneAll(actions_)); }
Spawn* Spawn::clone() const { return createWithVector(cloneAll(actions_)); }
Repeat* Repeat::clone() const { return create(cloneOrShare(inner_), times_); }
RepeatForever* RepeatForever::clone() const { return create(cloneOrShare(inner_)); }
DelayTime* DelayTime::clone() const { return create(duration_); }
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
// Passes end_, since delta_ only holds the offset of the latest run.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }
BezierBy* BezierBy::clone() const { return create(duration_, config_); }
BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }
// Clones the points too, so editing the copy's array leaves this path alone.
CardinalSplineTo* CardinalSplineTo::clone() const { return create(duration_, points_->clone(), tension_); }
CardinalSplineBy* CardinalSplineBy::clone() const { return create(duration_, points_->clone(), tension_); }
CatmullRomTo* CatmullRomTo::clone() const { return create(duration_, points_->clone()); }
CatmullRomBy* CatmullRomBy::clone() const { return create(duration_, points_->clone()); }
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
// Still the original factors, because a start changes only the start and delta fields.
ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }
RotateTo* RotateTo::clone() const { return create(duration_, end_); }
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeOut* FadeOut::clone() const { return create(duration_); }
TintTo* TintTo::clone() const { return create(duration_, to_); }
ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

} // namespace engine
