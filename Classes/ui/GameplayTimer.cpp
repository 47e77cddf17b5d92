/*
 * Keeps the day's remaining milliseconds in remaining_ and, while running, measures the current
 * stretch with a stopwatch. getTime() gives the difference, and bank() moves the stretch into
 * remaining_ and storage. Going to the background banks and coming back restarts the stopwatch, so
 * time away is not counted. checkTimeout() is the checkpoint that stops the clock and opens the
 * dialog.
 */
#include "ui/GameplayTimer.h"

#include <ctime>

#include "core/DataStorage.h"
#include "engine/Clock.h"
#include "ui/TimerRunoutDialog.h"

namespace zl {

namespace {
constexpr const char* kDefaultKey = "gameplayTimerDefaultValue";
constexpr const char* kCurrentKey = "gameplayTimerCurrentVaule";
constexpr const char* kActiveKey = "gameplayTimerActive";
constexpr const char* kDayKey = "gameplayTimerCurrentDay";
} // namespace

void GameplayTimer::Stopwatch::start() { startMs_ = engine::Clock::nowMilliseconds(); }

int GameplayTimer::Stopwatch::getTime() const {
    return static_cast<int>(engine::Clock::nowMilliseconds() - startMs_);
}

GameplayTimer* GameplayTimer::getInstance() {
    static GameplayTimer* instance = new GameplayTimer();
    return instance;
}

GameplayTimer::GameplayTimer() {
    if (newDay()) {
        // Stored at once: a restart later the same day must not fall back on
        // yesterday's remainder, which may already be used up.
        remaining_ = getDefaultTime();
        storeRemaining();
    } else {
        remaining_ = DataStorage::get<int>(kCurrentKey, PersistentData, kDefaultTime);
    }
    active_ = DataStorage::get<bool>(kActiveKey, PersistentData, false);
    running_ = false;
    dialogOpened_ = false;
}

GameplayTimer::~GameplayTimer() = default;

void GameplayTimer::storeRemaining() { DataStorage::set<int>(kCurrentKey, remaining_, PersistentData); }

// Takes the current stretch off the balance: 900000 left and 60000 on the stopwatch store 840000.
// The stopwatch is not restarted, so a clock that goes on running needs start() before the next
// reading, or the stretch counts twice.
void GameplayTimer::bank() {
    remaining_ -= stopwatch_.getTime();
    storeRemaining();
}

void GameplayTimer::run() {
    if (!active_) return;
    stopwatch_.start();
    running_ = true;
}

void GameplayTimer::stop() {
    // The running check keeps a scene that exits after a timeout from banking the same stretch
    // again.
    if (!active_ || !running_) return;
    bank();
    running_ = false;
}

int GameplayTimer::getDefaultTime() const { return DataStorage::get<int>(kDefaultKey, PersistentData, kDefaultTime); }

int GameplayTimer::getTime() {
    if (newDay()) {
        remaining_ = getDefaultTime();
        storeRemaining();
        return remaining_;
    }
    int value = remaining_;
    if (running_) value -= stopwatch_.getTime();
    // A late check can bank more than was left, for example 500 minus 516; the stored -16 then
    // reads as 0.
    return value >= 0 ? value : 0;
}

void GameplayTimer::setTimer(bool active, int milliseconds) {
    DataStorage::set<int>(kDefaultKey, milliseconds, PersistentData);
    DataStorage::set<int>(kCurrentKey, milliseconds, PersistentData);
    DataStorage::set<bool>(kActiveKey, active, PersistentData);
    remaining_ = milliseconds;
    active_ = active;
}

void GameplayTimer::postpone() {
    remaining_ = kDefaultTime;
    storeRemaining();
}

// Storing the day makes this true once per change of day, so a caller that gets true has to
// refill; ignoring it loses the refill.
bool GameplayTimer::newDay() {
    const std::time_t now = static_cast<std::time_t>(engine::Clock::now().seconds);
    std::tm local{};
    localtime_r(&now, &local);
    const int day = local.tm_yday;
    if (day == DataStorage::get<int>(kDayKey, PersistentData, 0)) return false;
    DataStorage::set<int>(kDayKey, day, PersistentData);
    return true;
}

bool GameplayTimer::checkTimeout(const std::string& where, std::function<void()> onClose,
                                 std::function<void()> onPostpone) {
    if (getTime() >= 1) return false;
    if (!active_) return false;
    stop();
    // The clock stays out of time on later frames, so this flag keeps a second dialog from opening
    // until setDialogOpened(false).
    if (dialogOpened_) return true;

    auto closeAction = [onClose = std::move(onClose)] {
        if (onClose) onClose();
    };
    auto postponeAction = [this, onPostpone = std::move(onPostpone)] {
        if (onPostpone) onPostpone();
        // The clock was stopped above, so postponing has to start it again.
        run();
    };
    if (TimerRunoutDialog* dialog = TimerRunoutDialog::create(where, closeAction, postponeAction)) dialog->open();
    dialogOpened_ = true;
    return true;
}

void GameplayTimer::enteredBackground() {
    if (running_) bank();
}

void GameplayTimer::willEnterForeground() {
    if (running_) stopwatch_.start();
}

} // namespace zl
