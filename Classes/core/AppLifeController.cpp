/*
 * Passes application life-cycle events to registered listeners, in the order they were added. The
 * pointers are not owned, so a listener must be removed before it is destroyed.
 */
#include "core/AppLifeController.h"

#include <algorithm>

#include "core/AppLifeListener.h"

namespace zl {

AppLifeController* AppLifeController::get() {
    static AppLifeController* instance = new AppLifeController;  // never destroyed
    return instance;
}

// Duplicates are kept: a listener added twice is called twice per event, and one removeListener()
// drops both entries.
void AppLifeController::addListener(AppLifeListener* listener) {
    listeners_.push_back({listener, nextSerial_++});
}

void AppLifeController::removeListener(AppLifeListener* listener) {
    std::erase_if(listeners_, [listener](const Entry& e) { return e.listener == listener; });
}

// Listeners may add or remove entries while being called, so the loop runs over a copy and checks
// each entry against the live list. Comparing serials instead of pointers keeps a new listener at
// a reused address from being taken for the removed one.
void AppLifeController::fanOut(void (AppLifeListener::*operation)()) {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&](const Entry& e) { return e.serial == entry.serial; });
        if (stillThere) (entry.listener->*operation)();
    }
}

void AppLifeController::sendLaunchFinished() { fanOut(&AppLifeListener::launchFinished); }
void AppLifeController::sendEnteredBackground() { fanOut(&AppLifeListener::enteredBackground); }
void AppLifeController::sendWillEnterForeground() { fanOut(&AppLifeListener::willEnterForeground); }
void AppLifeController::sendClearGLResource() { fanOut(&AppLifeListener::clearGLResource); }
void AppLifeController::sendReinitGLResource() { fanOut(&AppLifeListener::reinitGLResource); }

} // namespace zl
