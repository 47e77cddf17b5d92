#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine {
class Scheduler;
} // namespace engine

// Says queued sounds one at a time: each takes a fixed slot of 0.25 s, and
// the next starts on the first frame after the slot has run out, however
// long its file is.  Advanced every frame by the director's scheduler.
class SoundQueue : public engine::Ref {
public:
    using SoundType = int;
    static constexpr SoundType kColorName = 1;
    static constexpr float kSlot = 0.25f;

    struct SoundInfo {
        SoundType type = kColorName;
        std::string fileName;
        float duration = kSlot;
    };

    [[nodiscard]] static SoundQueue* create();
    SoundQueue() = default;
    ~SoundQueue() override;
    SoundQueue(const SoundQueue&) = delete;
    SoundQueue& operator=(const SoundQueue&) = delete;

    // Starts the per-frame update.
    virtual bool init();
    virtual void update(float dt);

    void enqueSound(SoundType type, const std::string& fileName);
    void enqueSoundForColor(const std::string& colorName);
    void enqueSoundForColor(const engine::Color3B& color);

    [[nodiscard]] size_t pendingCount() const { return pending_.size(); }
    [[nodiscard]] bool isBusy() const { return busy_ != 0; }

private:
    struct Playing {
        SoundInfo info;
        float remaining = 0.f;
    };

    std::vector<Playing> playing_;
    std::deque<SoundInfo> pending_;
    int busy_ = 0;
    engine::Scheduler* scheduler_ = nullptr;  // retained while scheduled
};
