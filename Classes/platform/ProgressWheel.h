#pragma once

namespace zl {

// The phone's own spinner, shown while a web page loads.
class ProgressWheel {
public:
    static void show(bool cancelable);
    static void hide();
};

} // namespace zl
