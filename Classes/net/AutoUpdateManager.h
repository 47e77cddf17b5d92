#pragma once

#include <mutex>
#include <string>

namespace zl {

// The background content updater: keeps the downloaded asset sets fresh
// while the app runs.  Started once at start-up with the app's updater key.
class AutoUpdateManager {
public:
    static AutoUpdateManager* shared();

    // Starts the updater with the key the first time; later calls do nothing.
    void run(const std::string& key);

    [[nodiscard]] bool isStarted() const;
    [[nodiscard]] std::string getKey() const;

private:
    AutoUpdateManager() = default;

    mutable std::mutex mutex_;
    bool started_ = false;
    std::string key_;
};

} // namespace zl
