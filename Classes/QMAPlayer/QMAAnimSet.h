#pragma once

#include <cstdint>
#include <vector>

namespace QMA {

// Inclusive frame range; from > to counts down.
struct AnimRange {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

// A timeline: play positions mapped to file frames.
class AnimSet {
public:
    static constexpr std::uint32_t NO_FRAME = 0xFFFFFFFF;

    AnimSet() = default;
    explicit AnimSet(const AnimRange& range) { addPart(range); }

    void addPart(const AnimRange& range);
    // The file frame at `position`, or NO_FRAME (position unchanged) past the end.
    std::uint32_t seekTo(std::uint32_t position);
    // Whether the next frame is not simply the one after the last drawn.
    [[nodiscard]] bool needToSeek() const;

    void setPosition(std::uint32_t position) { position_ = position; }
    [[nodiscard]] std::uint32_t getPosition() const { return position_; }
    void incrementPosition() { ++position_; }
    [[nodiscard]] std::uint32_t getFramesCount() const { return framesCount_; }
    [[nodiscard]] const std::vector<std::uint32_t>& getTimeline() const { return timeline_; }
    [[nodiscard]] const std::vector<AnimRange>& getAllRanges() const { return ranges_; }
    void clear();
    // The frame last drawn; std::out_of_range at position 0.
    [[nodiscard]] std::uint32_t getCurrentFrame() const;

private:
    std::vector<std::uint32_t> timeline_;
    std::uint32_t position_ = 0;
    std::uint32_t framesCount_ = 0;
    std::vector<AnimRange> ranges_;
};

} // namespace QMA
