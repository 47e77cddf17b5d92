/*
 * Declares interval actions that run another interval action on a bent time curve. The base holds
 * the wrapped action in inner_ and leaves one pure virtual hook, ease, which each subclass
 * overrides to supply its curve. Curves with a parameter store it in init before handing the inner
 * action to the base.
 */
#pragma once

#include "engine/Action.h"

namespace engine {

// Wraps an interval action and reshapes its progress.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_; }

protected:
    // A subclass that does not override this stays abstract and cannot be instantiated.
    [[nodiscard]] virtual float ease(float t) const = 0;
    // Null in a newly constructed object, so getInnerAction can return null before init.
    ActionInterval* inner_ = nullptr;
};

// t^rate
class EaseIn : public ActionEase {
public:
    [[nodiscard]] EaseIn* clone() const override;
    static EaseIn* create(ActionInterval* inner, float rate);
    // Hides the base's one-argument init, so an init call on an EaseIn has to name a rate.
    bool init(ActionInterval* inner, float rate) { rate_ = rate; return ActionEase::init(inner); }

protected:
    [[nodiscard]] float ease(float t) const override;
    float rate_ = 2.f;
};

// t^(1/rate)
class EaseOut : public ActionEase {
public:
    [[nodiscard]] EaseOut* clone() const override;
    static EaseOut* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate) { rate_ = rate; return ActionEase::init(inner); }

protected:
    [[nodiscard]] float ease(float t) const override;
    float rate_ = 2.f;
};

class EaseSineOut : public ActionEase {
public:
    [[nodiscard]] EaseSineOut* clone() const override;
    static EaseSineOut* create(ActionInterval* inner);

protected:
    [[nodiscard]] float ease(float t) const override;
};

// Overshoots a little at both ends.
class EaseBackInOut : public ActionEase {
public:
    [[nodiscard]] EaseBackInOut* clone() const override;
    static EaseBackInOut* create(ActionInterval* inner);

protected:
    [[nodiscard]] float ease(float t) const override;
};

class EaseElasticOut : public ActionEase {
public:
    [[nodiscard]] EaseElasticOut* clone() const override;
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    // Has no default for period, unlike create, so a direct call must pass one.
    bool init(ActionInterval* inner, float period) { period_ = period; return ActionEase::init(inner); }

protected:
    [[nodiscard]] float ease(float t) const override;
    float period_ = 0.3f;
};

} // namespace engine
