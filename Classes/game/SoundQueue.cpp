/*
 * Plays queued sounds one after another in the order they were added. The enqueue methods only
 * append to pending_; update, called by the scheduler taken in init, ends expired slots and starts
 * the next sound once busy_ is 0. The wait is the entry's duration, kSlot, and not the real length
 * of the sound file.
 */
#include "game/SoundQueue.h"

#include "audio/SoundsController.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "game/Util.h"

SoundQueue* SoundQueue::create() {
    return engine::createAutoreleased<SoundQueue>();
}

SoundQueue::~SoundQueue() {
    if (scheduler_) {
        scheduler_->unscheduleUpdate(this);
        scheduler_->release();
    }
}

bool SoundQueue::init() {
    // The main scheduler is swapped while the director is paused; keep the
    // one the update went to so it can be taken off again.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (!scheduler) return false;
    if (scheduler_) {
        // A repeated init first drops the old registration and its reference, so the queue isn't
        // left on two schedulers.
        scheduler_->unscheduleUpdate(this);
        scheduler_->release();
    }
    scheduler_ = scheduler;
    scheduler_->retain();
    scheduler_->scheduleUpdate(this, 0, false);
    return true;
}

void SoundQueue::update(float dt) {
    for (auto it = playing_.begin(); it != playing_.end();) {
        it->remaining -= dt;
        // Expiry comes before the start below, so a freed slot can be reused in the same update.
        // Exactly 0 still counts as busy.
        if (it->remaining < 0.f) {
            it = playing_.erase(it);
            --busy_;
        } else {
            ++it;
        }
    }
    if (!pending_.empty() && busy_ == 0) {
        SoundInfo next = std::move(pending_.front());
        pending_.pop_front();
        busy_ = 1;
        (void)zl::SoundsController::shared()->playEffect(next.fileName.c_str(), false);
        const float slot = next.duration;
        playing_.push_back({std::move(next), slot});
    }
}

void SoundQueue::enqueSound(SoundType type, const std::string& fileName) {
    pending_.push_back({type, fileName, kSlot});
}

void SoundQueue::enqueSoundForColor(const std::string& colorName) {
    enqueSound(kColorName, Util::getFilenameForColor(colorName));
}

void SoundQueue::enqueSoundForColor(const engine::Color3B& color) {
    enqueSoundForColor(Util::getNameForColor(color));
}
