#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/AppLifeListener.h"

namespace zl {

// The daily play-time clock.  It counts down only while a gameplay scene is
// on screen and the app is in the foreground, refills on the first use of
// each new local day, and opens the time-is-up dialog at a checkpoint once
// the day's time is used up.  Main thread only.
class GameplayTimer : public AppLifeListener {
public:
    static constexpr int kDefaultTime = 900000;  // 15 minutes

    static GameplayTimer* getInstance();

    // A clock of its own reading the stored state, as at process start;
    // the app uses getInstance().
    GameplayTimer();
    ~GameplayTimer() override;

    [[nodiscard]] bool isActive() const { return active_; }
    [[nodiscard]] bool isRunning() const { return running_; }
    void run();
    void stop();
    [[nodiscard]] int getTime();
    [[nodiscard]] int getDefaultTime() const;
    void setTimer(bool active, int milliseconds);
    void postpone();
    bool newDay();
    void setDialogOpened(bool opened) { dialogOpened_ = opened; }
    [[nodiscard]] bool isDialogOpened() const { return dialogOpened_; }
    bool checkTimeout(const std::string& where, std::function<void()> onClose, std::function<void()> onPostpone);

    void enteredBackground() override;
    void willEnterForeground() override;

private:
    // The stopwatch reads the engine's clock so frame time and play time agree.
    class Stopwatch {
    public:
        void start();
        [[nodiscard]] int getTime() const;

    private:
        int64_t startMs_ = 0;
    };

    void bank();
    void storeRemaining();

    int remaining_ = kDefaultTime;
    bool running_ = false;
    bool active_ = false;
    bool dialogOpened_ = false;
    Stopwatch stopwatch_;
};

} // namespace zl
