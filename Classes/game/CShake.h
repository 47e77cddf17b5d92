#pragma once

#include "engine/Action.h"
#include "engine/Vec2.h"

// A uniform value in [min, max), from the 48-bit generator.
[[nodiscard]] float fgRangeRand(float min, float max);

// Shakes its target: every frame it moves by a random offset of at most the
// strength on each axis.  The offsets add up while it runs; when it stops the
// target is back where it started.
class CShake : public engine::ActionInterval {
public:
    [[nodiscard]] static CShake* create(float duration, float strength);
    [[nodiscard]] static CShake* create(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    [[nodiscard]] CShake* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    engine::Vec2 startPosition_;
    float strengthX = 0.f;
    float strengthY = 0.f;
};
