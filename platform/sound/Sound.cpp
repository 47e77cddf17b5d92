/*
 * Turns one opened file into stereo frames addressed by position. openDecoder settles the state as
 * Ready or Error and either decodes everything into pcm_ or keeps the decoder for a stream;
 * frameAt then reads from pcm_ or from a window it refills. The public calls take the owning
 * system's mutex, because System changes the same fields under it, while openDecoder and frameAt
 * take no lock themselves.
 */
#include "sound/Sound.h"

#include <algorithm>
#include <mutex>

#include "sound/Channel.h"
#include "sound/Decoder.h"
#include "sound/System.h"

namespace sound {
namespace {
// One window refill; about 93 ms of sound at 44100 Hz.
constexpr int64_t kStreamChunkFrames = 4096;
}

Sound::Sound(System* system, std::string path, Mode mode, bool stream)
    : system_(system), path_(std::move(path)), mode_(mode), stream_(stream) {}

// Defined here because destroying decoder_ needs the complete Decoder type, which the header only
// forward-declares.
Sound::~Sound() = default;

bool Sound::openDecoder(std::string* reason) {
    decoder_ = Decoder::open(path_, reason);
    if (!decoder_) {
        state_ = OpenState::Error;
        return false;
    }
    rate_ = decoder_->sampleRate();
    channels_ = decoder_->channels();
    length_ = decoder_->lengthFrames();
    if (!stream_) {
        // A sample keeps its whole PCM and needs no decoder afterwards.
        pcm_.resize(static_cast<size_t>(length_ * channels_));
        int64_t done = 0;
        // The announced length may be more than the decoder delivers. The loop ends at the first
        // empty read and length_ shrinks to what arrived: 1000 announced and 990 read leaves 990.
        while (done < length_) {
            const int64_t got = decoder_->read(pcm_.data() + done * channels_, length_ - done);
            if (got <= 0) break;
            done += got;
        }
        length_ = done;
        pcm_.resize(static_cast<size_t>(length_ * channels_));
        decoder_.reset();
        if (length_ == 0) {
            state_ = OpenState::Error;
            return false;
        }
    }
    state_ = OpenState::Ready;
    return true;
}

void Sound::frameAt(int64_t frame, float* out) {
    if (frame < 0 || frame >= length_) {
        out[0] = out[1] = 0.0f;
        return;
    }
    const float* source = nullptr;
    if (!stream_) {
        source = pcm_.data() + frame * channels_;
    } else {
        // With windowStart_ 4096 and 4096 frames, positions 4096 to 8191 are served from memory,
        // 8192 reads on without a seek, and 20000 seeks first. An empty window seeks even at its
        // own start, which is how playSound restarts a stream.
        if (frame < windowStart_ || frame >= windowStart_ + windowFrames_) {
            // Sequential reads continue the decoder; anything else seeks.
            if (frame != windowStart_ + windowFrames_ || windowFrames_ == 0) {
                if (!decoder_ || !decoder_->seek(frame)) {
                    out[0] = out[1] = 0.0f;
                    return;
                }
            }
            window_.resize(static_cast<size_t>(kStreamChunkFrames * channels_));
            windowStart_ = frame;
            windowFrames_ = decoder_->read(window_.data(), kStreamChunkFrames);
            if (windowFrames_ <= 0) {
                windowFrames_ = 0;
                out[0] = out[1] = 0.0f;
                return;
            }
        }
        source = window_.data() + (frame - windowStart_) * channels_;
    }
    out[0] = source[0];
    // Mono is copied to both sides, so callers get two floats whatever the source.
    out[1] = channels_ > 1 ? source[1] : source[0];
}

Result Sound::getOpenState(OpenState* state, unsigned int* percentBuffered, bool* starving, bool* diskBusy) {
    std::lock_guard lock(system_->mutex_);
    if (percentBuffered) *percentBuffered = state_ == OpenState::Loading ? 0 : 100;
    if (starving) *starving = false;
    if (diskBusy) *diskBusy = false;
    if (!state) return Result::ErrInvalidParam;
    *state = state_;
    if (state_ == OpenState::Ready) {
        // Playing is worked out from the active channels on each call; state_ itself stays Ready.
        const bool playing = std::any_of(system_->active_.begin(), system_->active_.end(),
                                         [this](Channel* c) { return c->sound_ == this && !c->ended_; });
        if (playing) *state = OpenState::Playing;
    }
    return Result::Ok;
}

Result Sound::getLength(unsigned int* length, TimeUnit unit) {
    std::lock_guard lock(system_->mutex_);
    if (!length) return Result::ErrInvalidParam;
    // rate_ is zero until the open succeeds, so this check also protects the division below.
    if (state_ != OpenState::Ready) return Result::ErrNotReady;
    switch (unit) {
    case TIMEUNIT_MS: *length = static_cast<unsigned int>(length_ * 1000 / rate_); return Result::Ok;
    case TIMEUNIT_PCM: *length = static_cast<unsigned int>(length_); return Result::Ok;
    // Bytes are counted as 16-bit samples, not as the floats held here: 1000 stereo frames give
    // 4000.
    case TIMEUNIT_PCMBYTES:
        *length = static_cast<unsigned int>(length_ * channels_ * 2);
        return Result::Ok;
    default: return Result::ErrInvalidParam;
    }
}

Result Sound::getDefaults(float* frequency, int* priority) {
    std::lock_guard lock(system_->mutex_);
    if (frequency) *frequency = static_cast<float>(rate_);
    if (priority) *priority = 128;
    return Result::Ok;
}

Result Sound::release() {
    // The pointer is copied first because the guard unlocks the system's mutex after this object
    // is gone.
    System* system = system_;
    std::lock_guard lock(system->mutex_);
    system->releaseSoundLocked(this);  // deletes this
    return Result::Ok;
}

} // namespace sound
