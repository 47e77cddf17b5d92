#pragma once

#include <cstdint>
#include <vector>

namespace zl {

class AppLifeListener;

// Process-wide fan-out of the application's life-cycle events to every
// registered listener, first registered first.  Main thread only.
//
// Listeners often leave or join during a call (a dialog closing itself, a
// player deleted): each fan-out walks a snapshot, skips entries removed
// meanwhile, and calls listeners added meanwhile from the next event on.
class AppLifeController {
public:
    static AppLifeController* get();

    void addListener(AppLifeListener* listener);
    void removeListener(AppLifeListener* listener);  // every entry of it

    void sendLaunchFinished();
    void sendEnteredBackground();
    void sendWillEnterForeground();
    void sendClearGLResource();
    void sendReinitGLResource();

    static void launchFinished() { get()->sendLaunchFinished(); }
    static void enteredBackground() { get()->sendEnteredBackground(); }
    static void willEnterForeground() { get()->sendWillEnterForeground(); }
    static void clearGLResource() { get()->sendClearGLResource(); }
    static void reinitGLResource() { get()->sendReinitGLResource(); }

private:
    AppLifeController() = default;

    struct Entry {
        AppLifeListener* listener;
        std::uint64_t serial;  // tells a re-registered address from the entry that left
    };
    void fanOut(void (AppLifeListener::*operation)());

    std::vector<Entry> listeners_;
    std::uint64_t nextSerial_ = 0;
};

} // namespace zl
