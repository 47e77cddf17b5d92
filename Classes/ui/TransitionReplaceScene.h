#pragma once

#include "engine/TransitionScene.h"

namespace zl {

// A delayed cut: keeps showing the outgoing scene for the duration, then
// switches to the incoming one with no animation.  The incoming scene stays
// hidden and is not entered until the wait ends.
class TransitionReplaceScene : public engine::TransitionScene {
public:
    static constexpr int kTag = 333;

    [[nodiscard]] static TransitionReplaceScene* create(float duration, engine::Scene* inScene);

    void onEnter() override;
    void finish() override;
};

} // namespace zl
