#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/Types.h"

namespace sound {

class Decoder;

// One opened file.  A stream decodes while it plays (one channel at a time);
// a sample is decoded whole when it opens.  Created and owned by System.
class Sound {
public:
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Ready once opened, Playing while a channel plays it, Loading while a
    // non-blocking open is under way, Error when that open failed.
    Result getOpenState(OpenState* state, unsigned int* percentBuffered = nullptr, bool* starving = nullptr,
                        bool* diskBusy = nullptr);
    Result getLength(unsigned int* length, TimeUnit unit);
    // The sound's own sample rate (the channel's base frequency).
    Result getDefaults(float* frequency, int* priority);
    // Stops its channels (without end reports) and frees it.
    Result release();

private:
    friend class System;
    friend class Channel;

    Sound(System* system, std::string path, Mode mode, bool stream);

    bool openDecoder(std::string* reason);
    // Interleaved frame (1 or 2 floats) at a source frame; the stream window
    // is refilled as needed.  Frames outside the sound are silence.
    void frameAt(int64_t frame, float* out);
    [[nodiscard]] bool looping() const { return (mode_ & MODE_LOOP_NORMAL) != 0; }

    System* system_;
    uint64_t serial_ = 0;  // tells a released sound from a later one at the same address
    std::string path_;
    Mode mode_;
    bool stream_;
    OpenState state_ = OpenState::Loading;
    int countdown_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    int64_t length_ = 0;
    std::unique_ptr<Decoder> decoder_;
    std::vector<float> pcm_;     // samples: the whole sound
    std::vector<float> window_;  // streams: the decoded stretch around the play position
    int64_t windowStart_ = 0;
    int64_t windowFrames_ = 0;
    int playingChannels_ = 0;
};

} // namespace sound
