#include "net/ABTestingManager.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "engine/UserDefault.h"

namespace zl {

int ABTestingManager::getID() {
    // One lock around read, draw and store, and a generator state of our
    // own: the updater threads must not race each other into two ids, nor
    // the main thread's lrand48 state.
    static std::mutex mutex;
    static unsigned short state[3];
    static bool seeded = false;
    std::lock_guard lock(mutex);

    auto* defaults = engine::UserDefault::getInstance();
    int id = defaults->getIntegerForKey("ABTestingID", -1);
    if (id != -1) return id;
    if (!seeded) {
        const auto now = static_cast<unsigned long long>(std::time(nullptr)) ^
                         static_cast<unsigned long long>(
                             std::chrono::steady_clock::now().time_since_epoch().count());
        state[0] = 0x330E;  // lrand48's fixed low word after srand48
        state[1] = static_cast<unsigned short>(now);
        state[2] = static_cast<unsigned short>(now >> 16);
        seeded = true;
    }
    id = static_cast<int>(nrand48(state) % 3628800);
    defaults->setIntegerForKey("ABTestingID", id);
    defaults->flush();
    return id;
}

} // namespace zl
