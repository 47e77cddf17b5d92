#pragma once

#include <string>

namespace zl {

// What a parent did during one visit of the settings dialog, logged as one
// analytics event "Settings" when the dialog leaves the screen.  A visit runs
// from startTracking to logEvent; the next startTracking forgets everything.
// Main thread only.
class SettingsAnalyticsController {
public:
    static SettingsAnalyticsController* getInstance();

    void startTracking();
    void hintUsed() { timerHintUsed_ = true; }
    void progressReset() { progressReset_ = true; }
    // "reset", "logout", "language" or "login"; the visit's last one wins.
    void setClosedFrom(const std::string& from) { closedFrom_ = from; }
    // "0", "100", or the bucket "1 - 20" ... "81 - 99" of a level 0 to 100.
    [[nodiscard]] static std::string getRangeForValue(int value);
    void logEvent();

    [[nodiscard]] const std::string& getClosedFrom() const { return closedFrom_; }

private:
    SettingsAnalyticsController() = default;

    bool timerHintUsed_ = false;
    bool progressReset_ = false;
    std::string closedFrom_;
    int effectsLevelAtStart_ = 0;
    int musicLevelAtStart_ = 0;
};

} // namespace zl
