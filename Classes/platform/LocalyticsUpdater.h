#pragma once

#include "engine/Ref.h"

// Counts 10-second ticks of a timed analytics event from the frame times of
// the director's scheduler.  Main thread only.
class LocalyticsUpdater : public engine::Ref {
public:
    // Created on first use and never released.
    static LocalyticsUpdater* shared();

    ~LocalyticsUpdater() override;

    // Adds the frame time; above 10 s (strictly) counts one tick and starts
    // over from 0, so one long frame counts once.
    virtual void update(float dt);

    // Clears both fields and asks for a per-frame update (again, if counting).
    void _runTimeEvent();
    // Stops the per-frame update; the count stays readable.
    void _endTimeEvent();
    [[nodiscard]] int _resTime() const { return ticks_; }

private:
    LocalyticsUpdater() = default;

    float seconds_ = 0.f;
    int ticks_ = 0;
};
