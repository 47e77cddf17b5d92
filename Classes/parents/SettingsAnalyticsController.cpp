/*
 * Compares the settings at the start and the end of a visit and sends the result as one event.
 * startTracking notes both sound levels and clears the flags, the dialog's actions then set flags
 * and a closing reason, and logEvent reads the levels again.
 */
#include "parents/SettingsAnalyticsController.h"

#include <map>

#include "core/Shared.h"
#include "engine/UserDefault.h"
#include "platform/ZLocalytics.h"
#include "ui/GameplayTimer.h"

namespace zl {
namespace {

// A stored volume (0 to 1) as a level 0 to 100, truncated.
int level(const char* key) {
    // A volume that was never stored reads as 1.0 and gives 100; 0.555 gives 55.
    return static_cast<int>(engine::UserDefault::getInstance()->getFloatForKey(key, 1.0f) * 100.0f);
}

int effectsLevel() { return level("EffectsVolume"); }
int musicLevel() { return level("BackgroundMusicVolume"); }

} // namespace

SettingsAnalyticsController* SettingsAnalyticsController::getInstance() {
    static SettingsAnalyticsController* instance = new SettingsAnalyticsController();
    return instance;
}

void SettingsAnalyticsController::startTracking() {
    ZLocalytics::screenFlow("Settings");
    timerHintUsed_ = false;
    progressReset_ = false;
    effectsLevelAtStart_ = effectsLevel();
    musicLevelAtStart_ = musicLevel();
    // Stays in place when no action records a reason, so such a visit is reported as "x".
    closedFrom_ = "x";
}

std::string SettingsAnalyticsController::getRangeForValue(int value) {
    static const char* const kRanges[] = {"1 - 20", "21 - 40", "41 - 60", "61 - 80", "81 - 99"};
    if (value <= 0) return "0";
    if (value >= 100) return "100";
    // Integer division picks the bucket: 20 gives 19 / 20 = 0, 21 gives 20 / 20 = 1, and 99 gives
    // index 4, the last.
    return kRanges[(value - 1) / 20];
}

void SettingsAnalyticsController::logEvent() {
    // Levels are compared as whole numbers, so a move from 0.501 to 0.504 counts as not changed,
    // as does a slider put back where it was.
    const int effects = effectsLevel();
    const int music = musicLevel();
    GameplayTimer* timer = GameplayTimer::getInstance();
    const bool timerOn = timer->isActive();
    // The attribute names are what the analytics reports are keyed on,
    // spelling included.
    const std::map<std::string, std::string> attributes = {
        {"lang", Shared::langString},
        {"Sound level", effects == effectsLevelAtStart_ ? "Not changed" : getRangeForValue(effects)},
        {"Music level", music == musicLevelAtStart_ ? "Not changed" : getRangeForValue(music)},
        {"Timer hint used", timerHintUsed_ ? "yes" : "no"},
        {"Timer on", timerOn ? std::to_string(timer->getDefaultTime() / 60000) : "inactive"},
        {"Timer off", timerOn ? "no" : "yes"},
        {"Progress Reset", progressReset_ ? "yes" : "no"},
        {"Abbandoned by", closedFrom_},
    };
    ZLocalytics::tagEvent("Settings", attributes);
}

} // namespace zl
