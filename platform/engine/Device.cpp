/*
 * Keeps the device settings in one process-wide state object, with atomics for the simple values
 * and a mutex for the language string.
 */
#include "engine/Device.h"

#include <atomic>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {

struct State {
    std::atomic<int> dpi{Device::kDefaultDPI};
    std::atomic<bool> keepScreenOn{false};
    std::mutex languageMutex;
    std::string language{Device::kDefaultLanguage};
};

State& state() {
    // Built on first use, with initialisation that is thread-safe in C++, so it does not depend on
    // static construction order.
    static State s;
    return s;
}

} // namespace

int Device::getDPI() { return state().dpi.load(); }

void Device::setDPI(int dpi) {
    // Layouts divide by the DPI.
    if (dpi <= 0) {
        log("Device: ignoring DPI %d", dpi);
        return;
    }
    state().dpi.store(dpi);
}

void Device::setKeepScreenOn(bool on) { state().keepScreenOn.store(on); }

bool Device::isKeepScreenOn() { return state().keepScreenOn.load(); }

std::string Device::getLanguageCode() {
    // The lock is held while the string is copied out, so callers never hold a reference to shared
    // text.
    std::lock_guard lock(state().languageMutex);
    return state().language;
}

void Device::setLanguageCode(const std::string& code) {
    std::lock_guard lock(state().languageMutex);
    state().language = code;
}

// The three values change one after another; a concurrent reader may see a mix of old and new.
void Device::reset() {
    setDPI(kDefaultDPI);
    setKeepScreenOn(false);
    setLanguageCode(kDefaultLanguage);
}

} // namespace engine
