#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class ActionManager;

// Drives per-frame updates and interval timers.  Targets are identified by
// address and are not retained: a target must unschedule itself before it
// dies (from its destructor is fine, also while the scheduler is ticking).
// Unscheduling from inside any callback is safe; something scheduled during a
// tick first runs in the next tick.
//
// Order within one tick: the action manager this scheduler drives, then the
// per-frame updates by ascending priority (equal priorities in scheduling
// order), then the timers in scheduling order.
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler();
    ~Scheduler() override;

    void update(float dt);

    // The action manager ticked first in every update (retained).
    void setActionManager(ActionManager* actionManager);
    [[nodiscard]] ActionManager* getActionManager() const { return actionManager_; }

    // dt is multiplied by this before anything sees it.
    void setTimeScale(float scale) { timeScale_ = scale; }
    [[nodiscard]] float getTimeScale() const { return timeScale_; }

    // --- per-frame update: one per target --------------------------------
    // Scheduling a target that already has an update keeps that update (a
    // different priority moves it); it never adds a second one.
    void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void unscheduleUpdate(void* target);
    [[nodiscard]] bool isUpdateScheduled(void* target) const;

    // --- timers, keyed by (target, key) --------------------------------------
    // Fires first after `delay` (or after one interval when delay is 0), then
    // `repeat` more times every `interval` seconds (REPEAT_FOREVER: forever);
    // interval 0 fires every frame.  The callback receives the interval (the
    // elapsed frame time for interval 0).  Scheduling an existing key again
    // only changes its interval.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
    }
    void scheduleOnce(Callback callback, void* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0.f, 0, delay, false, key);
    }
    void unschedule(const std::string& key, void* target);
    [[nodiscard]] bool isScheduled(const std::string& key, void* target) const;

    void unscheduleAllForTarget(void* target);  // update and timers
    void unscheduleAll();

    // Pauses or resumes the target's update and timers.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    [[nodiscard]] bool isTargetPaused(void* target) const;

private:
    struct UpdateEntry {
        void* target;
        int priority;
        bool paused;
        bool dead = false;
        Callback callback;
    };
    struct Timer {
        void* target;
        std::string key;
        float interval;
        unsigned repeat;
        float delay;
        bool paused;
        bool dead = false;
        bool useDelay;
        float elapsed = 0.f;
        unsigned executed = 0;
        Callback callback;
    };

    void tickTimer(Timer& timer, float dt);
    void removeUpdate(void* target);
    std::vector<std::shared_ptr<Timer>>::iterator findTimer(const std::string& key, void* target);

    std::vector<std::shared_ptr<UpdateEntry>> updates_;  // sorted by priority, stable
    std::unordered_map<void*, std::shared_ptr<UpdateEntry>> updateByTarget_;
    std::vector<std::shared_ptr<Timer>> timers_;
    ActionManager* actionManager_ = nullptr;
    float timeScale_ = 1.f;
};

} // namespace engine
