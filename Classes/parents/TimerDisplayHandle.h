#pragma once

namespace engine {
class Node;
}

namespace zl {

class TimerDisplay;

// A weak reference to a play-time display that is an engine node (a dialog
// or a layer).  The display is not retained: the handle plants a small
// marker node among the display's children and retains only the marker, so
// the display can leave and be freed at any time.  get() answers the display
// only while the marker still hangs on it and is on screen, so a display
// that has left the screen is never called.  A display that is not a node
// cannot be watched and is never answered.  Main thread only.
class TimerDisplayHandle {
public:
    TimerDisplayHandle() = default;
    explicit TimerDisplayHandle(TimerDisplay* display);
    ~TimerDisplayHandle();
    TimerDisplayHandle(const TimerDisplayHandle&) = delete;
    TimerDisplayHandle& operator=(const TimerDisplayHandle&) = delete;

    // Watches another display (or none).
    void reset(TimerDisplay* display = nullptr);
    // The display while it is on screen, else null.
    [[nodiscard]] TimerDisplay* get() const;

    // For a display that rebuilds itself by removing all of its children:
    // removes them, but hangs the markers of its handles back on, so the
    // handles keep answering it.
    static void removeAllChildrenKeepingHandles(engine::Node* display);

private:
    class Marker;

    Marker* marker_ = nullptr;  // retained
    TimerDisplay* display_ = nullptr;
};

} // namespace zl
