#pragma once

#include "engine/Action.h"

namespace zl {

// Fades one playing effect's volume linearly to a target over the action's
// duration; optionally stops the effect when the action stops.
class EffectFade : public engine::ActionInterval {
public:
    [[nodiscard]] static EffectFade* create(float duration, int effectId, float targetVolume, bool stopAtEnd);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    float target_ = 0.f;
    float start_ = 0.f;
    int effectId_ = 0;
    bool stopAtEnd_ = false;
};

} // namespace zl
