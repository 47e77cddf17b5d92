#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sound {

// Incremental PCM source over one file: MP3 through libmpg123, or WAV
// (PCM 8/16/24/32-bit integer or 32-bit float).  Output is interleaved float
// frames in [-1, 1], mono or stereo.
class Decoder {
public:
    virtual ~Decoder() = default;

    // Opens and probes the file.  Null (with a reason) when it does not exist
    // or is not a format we decode.
    [[nodiscard]] static std::unique_ptr<Decoder> open(const std::string& path, std::string* reason);

    [[nodiscard]] int sampleRate() const { return rate_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] int64_t lengthFrames() const { return length_; }

    // Reads up to maxFrames frames; returns the number read, 0 at the end.
    virtual int64_t read(float* out, int64_t maxFrames) = 0;
    // Moves to a frame; false when the position cannot be reached.
    virtual bool seek(int64_t frame) = 0;

protected:
    int rate_ = 0;
    int channels_ = 0;
    int64_t length_ = 0;
};

} // namespace sound
