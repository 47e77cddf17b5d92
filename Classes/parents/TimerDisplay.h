#pragma once

namespace zl {

// Whatever shows the daily play-time limit; the limit dialog calls it after every change.
class TimerDisplay {
public:
    virtual ~TimerDisplay() = default;
    virtual void refreshTimer() = 0;
};

} // namespace zl
