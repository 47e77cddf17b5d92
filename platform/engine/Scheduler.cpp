/*
 * Runs callbacks once per tick from two lists, per-frame updates and timers. Entries are shared
 * pointers: a tick walks copies of the lists, so callbacks can add or remove entries freely, while
 * the dead and paused flags on the shared entries still take effect at once. Removal therefore has
 * to set dead as well as erase. Updates are also indexed by target in a map, which must always
 * match the sorted list.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ActionManager.h"

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
    if (actionManager_) actionManager_->release();
}

void Scheduler::setActionManager(ActionManager* actionManager) {
    // Retained before the old one is released, so setting the same manager again cannot destroy
    // it.
    if (actionManager) actionManager->retain();
    if (actionManager_) actionManager_->release();
    actionManager_ = actionManager;
}

void Scheduler::update(float dt) {
    RefGuard keepAlive(this);  // a callback may drop the last outside reference to us
    // With a time scale of 0 the callbacks still run, but receive a dt of 0.
    dt *= timeScale_;
    // Taken first: whatever is scheduled during this tick (also by actions)
    // waits for the next one.
    const auto updates = updates_;
    const auto timers = timers_;

    if (actionManager_) {
        ActionManager* actions = actionManager_;
        // An action may replace the action manager, which would release it in the middle of its
        // own update.
        RefGuard keepActions(actions);
        actions->update(dt);
    }

    for (const auto& entry : updates) {
        if (entry->dead || entry->paused) continue;
        entry->callback(dt);
    }

    for (const auto& timer : timers) {
        if (timer->dead || timer->paused) continue;
        tickTimer(*timer, dt);
    }
    // Timers that ran out were only marked dead by tickTimer; they leave the list here, after the
    // loop.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; }),
                  timers_.end());
}

void Scheduler::tickTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    const bool forever = timer.repeat == REPEAT_FOREVER;
    auto fire = [&](float arg) {
        // The first call is not counted as a repeat: with repeat = 2 the timer dies on its third
        // call, with repeat = 0 on its first.
        ++timer.executed;
        // Done before the call, so the callback may schedule the same key again.
        if (!forever && timer.executed > timer.repeat) timer.dead = true;
        Callback callback = timer.callback;  // the timer may be unscheduled inside
        callback(arg);
    };
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay) return;
        timer.useDelay = false;
        // Time beyond the delay counts towards the interval. With delay 1, interval 0.5 and a tick
        // of 1.75, the callback gets 1, then 0.5, and 0.25 is carried over.
        timer.elapsed -= timer.delay;
        fire(timer.delay);
        if (timer.dead) return;
    }
    // For interval 0 the whole elapsed time becomes the interval, so the loop condition holds and
    // the callback receives the frame time.
    const float interval = timer.interval > 0.f ? timer.interval : timer.elapsed;
    // A long tick is caught up with several calls: interval 0.25 and 0.8 elapsed give three. Both
    // flags are checked again each round, since the callback may have unscheduled or paused the
    // timer.
    while (!timer.dead && !timer.paused && timer.elapsed >= interval) {
        timer.elapsed -= interval;
        fire(interval);
        if (timer.interval <= 0.f) break;  // every-frame timers fire once per tick
    }
}

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
    auto found = updateByTarget_.find(target);
    if (found != updateByTarget_.end()) {
        // At the same priority the new callback and paused value are dropped. At another priority
        // the entry is replaced, and both take effect.
        if (found->second->priority == priority) return;
        removeUpdate(target);
    }
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, paused, false, std::move(callback)});
    // upper_bound lands behind equal priorities: adding 0 to 0, 0, 5 inserts before the 5, which
    // keeps scheduling order.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const auto& e) { return p < e->priority; });
    updates_.insert(pos, entry);
    updateByTarget_.emplace(target, std::move(entry));
}

void Scheduler::removeUpdate(void* target) {
    auto found = updateByTarget_.find(target);
    if (found == updateByTarget_.end()) return;
    // A copy of the pointer, because erasing the map element destroys the one found refers to, and
    // the list search still needs it.
    auto entry = found->second;
    entry->dead = true;
    updateByTarget_.erase(found);
    updates_.erase(std::find(updates_.begin(), updates_.end(), entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    removeUpdate(target);
}

bool Scheduler::isUpdateScheduled(void* target) const {
    return updateByTarget_.count(target) != 0;
}

std::vector<std::shared_ptr<Scheduler::Timer>>::iterator Scheduler::findTimer(const std::string& key,
                                                                                void* target) {
    return std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) {
        return !t->dead && t->target == target && t->key == key;
    });
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    auto found = findTimer(key, target);
    if (found != timers_.end()) {
        (*found)->interval = interval > 0.f ? interval : 0.f;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    // Negative intervals become 0, which means every frame.
    timer->interval = interval > 0.f ? interval : 0.f;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->paused = paused;
    timer->useDelay = delay > 0.f;
    timer->callback = std::move(callback);
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto found = findTimer(key, target);
    if (found != timers_.end()) {
        (*found)->dead = true;
        timers_.erase(found);
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->dead && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    removeUpdate(target);
    // Marks first and erases afterwards, as erasing inside this loop would invalidate its
    // iterators.
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; }),
                  timers_.end());
}

void Scheduler::unscheduleAll() {
    // A tick in progress holds its own copies of both lists, so clearing alone would not stop it.
    for (auto& e : updates_) e->dead = true;
    updates_.clear();
    updateByTarget_.clear();
    for (auto& t : timers_) t->dead = true;
    timers_.clear();
}

// Sets flags on existing entries only; something scheduled later follows its own paused argument.
// A paused timer keeps its elapsed time and continues from there on resume.
void Scheduler::pauseTarget(void* target) {
    if (auto found = updateByTarget_.find(target); found != updateByTarget_.end()) found->second->paused = true;
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (auto found = updateByTarget_.find(target); found != updateByTarget_.end()) found->second->paused = false;
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    // The update entry decides if there is one, otherwise the target's first timer; an unknown
    // target counts as not paused.
    if (auto found = updateByTarget_.find(target); found != updateByTarget_.end()) return found->second->paused;
    for (const auto& t : timers_)
        if (t->target == target) return t->paused;
    return false;
}

} // namespace engine
