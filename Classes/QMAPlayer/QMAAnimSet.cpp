/*
 * Expands frame ranges into a flat list of file frames and walks a play position along it. Once a
 * frame is drawn and the position incremented, the position stands one past that frame, which is
 * why needToSeek and getCurrentFrame look one entry back.
 */
#include "QMAPlayer/QMAAnimSet.h"

#include <stdexcept>

namespace QMA {

void AnimSet::addPart(const AnimRange& range) {
    ranges_.push_back(range);
    // Stop on the last frame explicitly: stepping past 0 or 0xFFFFFFFF would wrap.
    if (range.from <= range.to) {
        timeline_.reserve(timeline_.size() + (std::size_t(range.to) - range.from + 1));
        for (std::uint32_t f = range.from;; ++f) {
            timeline_.push_back(f);
            if (f == range.to) break;
        }
    } else {
        timeline_.reserve(timeline_.size() + (std::size_t(range.from) - range.to + 1));
        for (std::uint32_t f = range.from;; --f) {
            timeline_.push_back(f);
            if (f == range.to) break;
        }
    }
    framesCount_ = static_cast<std::uint32_t>(timeline_.size());
}

std::uint32_t AnimSet::seekTo(std::uint32_t position) {
    if (position >= framesCount_) return NO_FRAME;
    position_ = position;
    return timeline_[position];
}

bool AnimSet::needToSeek() const {
    // With the timeline 5, 6, 2, position 1 reads straight on, as 6 follows 5, while position 2
    // needs a seek, as 2 is not 7.
    if (position_ < 1 || position_ >= framesCount_) return true;
    return timeline_[position_] != timeline_[position_ - 1] + 1;
}

void AnimSet::clear() {
    timeline_.clear();
    ranges_.clear();
    position_ = 0;
    framesCount_ = 0;
}

std::uint32_t AnimSet::getCurrentFrame() const {
    if (position_ == 0) throw std::out_of_range("AnimSet::getCurrentFrame at position 0");
    return timeline_.at(position_ - 1);
}

} // namespace QMA
