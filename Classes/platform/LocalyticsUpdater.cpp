#include "platform/LocalyticsUpdater.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

LocalyticsUpdater* LocalyticsUpdater::shared() {
    static LocalyticsUpdater* instance = new LocalyticsUpdater();
    return instance;
}

LocalyticsUpdater::~LocalyticsUpdater() {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void LocalyticsUpdater::update(float dt) {
    seconds_ += dt;
    if (seconds_ > 10.0f) {
        ++ticks_;
        seconds_ = 0.f;
    }
}

void LocalyticsUpdater::_runTimeEvent() {
    seconds_ = 0.f;
    ticks_ = 0;
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
}

void LocalyticsUpdater::_endTimeEvent() {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}
