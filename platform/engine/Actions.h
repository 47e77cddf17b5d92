/*
 * Declares composites that run other actions and simple actions that change one property of their
 * target. Instances come from the static create functions, and init stores the configured values
 * that clone later reads. The remaining fields are mostly run state, set up again by
 * startWithTarget and used by update. Several To and By forms share code by inheritance: the
 * derived class works out different start values or offsets, and the inherited update applies
 * them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/Vector.h"

namespace engine {

class PointArray;

// Composite actions hold (retain) the instances they are given and restart
// them on every run; see Action.  Their clone() clones the parts (a part
// that cannot be cloned is shared).

// Runs its actions one after the other; instant actions fire the moment the
// sequence reaches them, so a trailing call runs after everything before it
// has ended, in the same step.
class Sequence : public ActionInterval {
public:
    [[nodiscard]] Sequence* clone() const override;
    // Casts each argument to FiniteTimeAction*, so a trailing nullptr compiles and is later
    // skipped by init.
    template <class... Args>
    static Sequence* create(Args... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Vector<FiniteTimeAction*> actions_;
    // Start time of the part with the same index in actions_, measured from the start of the
    // sequence.
    std::vector<float> starts_;
    // Index of the part that is running or comes next; equals actions_.size() once all have ended.
    size_t next_ = 0;
    // True while the part at next_ has been started and not yet ended.
    bool nextStarted_ = false;
    // Raised at each start; update compares it for equality to notice a restart made from inside a
    // part's call.
    unsigned run_ = 0;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    [[nodiscard]] Spawn* clone() const override;
    template <class... Args>
    static Spawn* create(Args... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Vector<FiniteTimeAction*> actions_;
    // One flag per part, true once that part has ended in this run; update skips such parts.
    std::vector<bool> finished_;
    unsigned run_ = 0;
};

// Runs one action a given number of times, stopping and restarting it between rounds. The total
// duration is worked out once in init, so a later change to the inner duration is not followed.
class Repeat : public ActionInterval {
public:
    [[nodiscard]] Repeat* clone() const override;
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    // Rounds closed so far, from 0 to times_. stop() sets it to times_ to mark that no round is
    // open.
    unsigned completed_ = 0;
    unsigned run_ = 0;
};

// Restarts its inner action each time that is done. As isDone stays false, it does not end by
// itself and runs until it is stopped or removed.
class RepeatForever : public ActionInterval {
public:
    [[nodiscard]] RepeatForever* clone() const override;
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    // The pointer is borrowed; a caller that wants to keep the action must retain it.
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
};

// Leaves the target alone; only its duration matters, for instance as a gap inside a Sequence.
class DelayTime : public ActionInterval {
public:
    [[nodiscard]] DelayTime* clone() const override;
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

// Moves by `delta`.  Moves stack: a move that runs alongside another (or
// alongside direct position changes) adds its own displacement to theirs.
class MoveBy : public ActionInterval {
public:
    [[nodiscard]] MoveBy* clone() const override;
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Configured by init in MoveBy, but recomputed at each start in MoveTo.
    Vec2 delta_;
    // Origin of the path, shifted whenever something else moves the target.
    Vec2 start_;
    // Position this action last set, compared with the real one to detect movement by others.
    Vec2 previous_;
};

// Moves to an absolute position by working out the delta at the start and leaving the rest to
// MoveBy::update.
class MoveTo : public MoveBy {
public:
    [[nodiscard]] MoveTo* clone() const override;
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

// The curve's first point is left out, as it is the target's position at the start. The points are
// offsets for BezierBy and absolute for BezierTo. endPosition comes first, which matters for brace
// initialisation.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Cubic Bezier from the start position; the config is relative to it.
class BezierBy : public ActionInterval {
public:
    [[nodiscard]] BezierBy* clone() const override;
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

// Same with absolute points.
class BezierTo : public BezierBy {
public:
    [[nodiscard]] BezierTo* clone() const override;
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

private:
    // The points as given; the inherited config_ holds them relative to the latest start.
    BezierConfig absolute_;
};

// Cardinal spline through absolute points (tension 0.5 is Catmull-Rom).
class CardinalSplineTo : public ActionInterval {
public:
    [[nodiscard]] CardinalSplineTo* clone() const override;
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    bool init(float duration, PointArray* points, float tension);
    ~CardinalSplineTo() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] PointArray* getPoints() const { return points_; }

protected:
    // Receives each computed position and applies it. An override has to end in this version,
    // which also records previous_.
    virtual void updatePosition(const Vec2& position);

    // Retained by init and released by the destructor.
    PointArray* points_ = nullptr;
    float tension_ = 0.5f;
    // Share of the total progress that one segment takes, set at each start from the number of
    // points.
    float deltaT_ = 0.f;
    Vec2 previous_;
    // Sum of all movement by others since the start, added to each spline position.
    Vec2 accumulatedDiff_;
};

// Points relative to the start position.
class CardinalSplineBy : public CardinalSplineTo {
public:
    [[nodiscard]] CardinalSplineBy* clone() const override;
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;

protected:
    void updatePosition(const Vec2& position) override;

private:
    // Added to every position in updatePosition, which makes the points offsets.
    Vec2 start_;
};

// A cardinal spline whose create fixes the tension at 0.5, so clone needs only the duration and
// the points.
class CatmullRomTo : public CardinalSplineTo {
public:
    [[nodiscard]] CatmullRomTo* clone() const override;
    static CatmullRomTo* create(float duration, PointArray* points);
};

class CatmullRomBy : public CardinalSplineBy {
public:
    [[nodiscard]] CatmullRomBy* clone() const override;
    static CatmullRomBy* create(float duration, PointArray* points);
};

class ScaleTo : public ActionInterval {
public:
    [[nodiscard]] ScaleTo* clone() const override;
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Final scale in ScaleTo, but the factor to multiply by in ScaleBy.
    float endX_ = 1.f, endY_ = 1.f;
    float startX_ = 1.f, startY_ = 1.f;
    float deltaX_ = 0.f, deltaY_ = 0.f;
};

// Multiplies the current scale.
class ScaleBy : public ScaleTo {
public:
    [[nodiscard]] ScaleBy* clone() const override;
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
};

// Degrees, clockwise, the shorter way round.
class RotateTo : public ActionInterval {
public:
    [[nodiscard]] RotateTo* clone() const override;
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // end_ is the configured angle. start_ is the target's angle reduced to less than one turn,
    // and delta_ the signed turn from there.
    float end_ = 0.f, start_ = 0.f, delta_ = 0.f;
};

// Turns by a signed angle from the current rotation, which may be more than a full turn.
class RotateBy : public ActionInterval {
public:
    [[nodiscard]] RotateBy* clone() const override;
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0.f, start_ = 0.f;
};

// Blends the opacity found at the start towards a fixed end value. FadeIn and FadeOut differ from
// it only in the end value that create passes.
class FadeTo : public ActionInterval {
public:
    [[nodiscard]] FadeTo* clone() const override;
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255;
    uint8_t from_ = 255;
};

// From the current opacity to 255.
class FadeIn : public FadeTo {
public:
    [[nodiscard]] FadeIn* clone() const override;
    static FadeIn* create(float duration);
};

// From the current opacity to 0.
class FadeOut : public FadeTo {
public:
    [[nodiscard]] FadeOut* clone() const override;
    static FadeOut* create(float duration);
};

// Blends the three colour channels from the target's colour at the start; opacity is not touched.
class TintTo : public ActionInterval {
public:
    [[nodiscard]] TintTo* clone() const override;
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B{r, g, b}); }
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

// Drives a Progressable target from one percentage to another.
class ProgressFromTo : public ActionInterval {
public:
    [[nodiscard]] ProgressFromTo* clone() const override;
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;

private:
    // Both ends are configured and nothing is read from the target, so the first update can make
    // its percentage jump to from_.
    float from_ = 0.f, to_ = 100.f;
};

} // namespace engine
