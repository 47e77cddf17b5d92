#pragma once

#include <functional>

#include "engine/Action.h"

namespace zl {

// An instant action that calls its function once per run.  The function must
// be set: running an empty one throws std::bad_function_call.
class CallFunc : public engine::ActionInstant {
public:
    [[nodiscard]] static CallFunc* create(const std::function<void()>& function);
    [[nodiscard]] CallFunc* clone() const override;
    void update(float t) override;

private:
    std::function<void()> function_;
};

} // namespace zl
