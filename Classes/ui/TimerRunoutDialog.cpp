#include "ui/TimerRunoutDialog.h"

#include <map>

#include "core/DataStorage.h"
#include "engine/Director.h"
#include "platform/ZLocalytics.h"
#include "ui/GameplayTimer.h"

namespace zl {

TimerRunoutDialog* TimerRunoutDialog::create(const std::string& where, std::function<void()> onClose,
                                             std::function<void()> onPostpone) {
    auto* dialog = new TimerRunoutDialog();
    if (!dialog->init(where, std::move(onClose), std::move(onPostpone))) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool TimerRunoutDialog::init(const std::string& where, std::function<void()> onClose,
                             std::function<void()> onPostpone) {
    if (!Abstract_Dialog::init()) return false;
    setCloseCallback(std::move(onClose));
    onPostpone_ = std::move(onPostpone);
    where_ = where;
    how_ = "closeDialog";
    return true;
}

TimerRunoutDialog::~TimerRunoutDialog() = default;

void TimerRunoutDialog::onEnter() {
    Abstract_Dialog::onEnter();
    ZLocalytics::screenFlow("Timer");
    engine::Director::getInstance()->pauseMainScheduler();
}

void TimerRunoutDialog::onExit() {
    engine::Director::getInstance()->resumeMainScheduler();
    GameplayTimer::getInstance()->setDialogOpened(false);
    report(how_);
    Abstract_Dialog::onExit();
}

void TimerRunoutDialog::enteredBackground() { report("closeGame"); }

void TimerRunoutDialog::report(const std::string& how) {
    const int count = DataStorage::get<int>(kDisplayCountKey, PersistentData, 0) + 1;
    DataStorage::set<int>(kDisplayCountKey, count, PersistentData);
    ZLocalytics::tagEvent("Timer Closed", std::map<std::string, std::string>{
                                              {"Count", std::to_string(count)},
                                              {"Where", where_},
                                              {"Time Set", std::to_string(GameplayTimer::getInstance()->getDefaultTime() / 60000)},
                                              {"how", how},
                                          });
}

void TimerRunoutDialog::postpone(engine::Ref*) {}

void TimerRunoutDialog::postponeParentalLock(bool passed) {
    if (!passed) return;
    engine::RefGuard keep(this);
    GameplayTimer::getInstance()->postpone();
    setCloseCallback(nullptr);
    how_ = "postpone";
    engine::Director::getInstance()->resumeMainScheduler();
    if (onPostpone_) onPostpone_();
    close();
}

} // namespace zl
