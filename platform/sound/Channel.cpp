/*
 * Controls and renders one playing sound. The public methods lock the system's mutex; mix, finish
 * and soundLocked take no lock themselves. Setters only store values, which mix reads when it adds
 * the next frames to the output. Stopping and running out both just set ended_, after which
 * setters refuse and mix adds nothing. The filter list and each filter's attached_ pointer have to
 * change together, since either side is used to find the other.
 */
#include "sound/Channel.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "sound/DSP.h"
#include "sound/Sound.h"
#include "sound/System.h"

namespace sound {

Channel::Channel(System* system, Sound* sound, uint64_t serial) : system_(system), sound_(sound), serial_(serial) {}

// Setters refuse a channel whose end was reported (or is pending).
#define SOUND_LIVE_CHANNEL()                         \
    std::lock_guard lock(system_->mutex_);          \
    if (!alive_ || ended_ || !sound_) return Result::ErrInvalidHandle

// The macro expands straight into the method body, not into a nested block, so its lock is held
// until the method returns.
Result Channel::setCallback(ChannelCallback callback) {
    SOUND_LIVE_CHANNEL();
    callback_ = callback;
    return Result::Ok;
}

Result Channel::setUserData(void* data) {
    SOUND_LIVE_CHANNEL();
    userData_ = data;
    return Result::Ok;
}

// The getters below still answer while the end report is delivered, so its
// receiver can tell which sound and which entry ended.
Result Channel::getUserData(void** data) {
    std::lock_guard lock(system_->mutex_);
    if (!data) return Result::ErrInvalidParam;
    *data = userData_;
    return Result::Ok;
}

Result Channel::getCurrentSound(Sound** sound) {
    std::lock_guard lock(system_->mutex_);
    if (!sound) return Result::ErrInvalidParam;
    *sound = soundLocked();
    return *sound ? Result::Ok : Result::ErrInvalidHandle;
}

Result Channel::addDSP(int index, DSP* dsp) {
    SOUND_LIVE_CHANNEL();
    if (!dsp || index < 0) return Result::ErrInvalidParam;
    // A filter carries the signal history of one channel, so it leaves its former channel first.
    // That may be this same channel, which is why the index is limited only afterwards, against
    // the shortened list.
    if (dsp->attached_) std::erase(dsp->attached_->dsps_, dsp);
    // With two filters present, index 0 puts the new one first and index 10 puts it last.
    const auto at = std::min<size_t>(static_cast<size_t>(index), dsps_.size());
    dsps_.insert(dsps_.begin() + static_cast<long>(at), dsp);
    dsp->attached_ = this;
    return Result::Ok;
}

Result Channel::getDSP(int index, DSP** dsp) {
    std::lock_guard lock(system_->mutex_);
    if (!dsp) return Result::ErrInvalidParam;
    *dsp = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= dsps_.size()) return Result::ErrInvalidParam;
    *dsp = dsps_[static_cast<size_t>(index)];
    return Result::Ok;
}

// Takes the plain lock instead of the live check, so a filter can still be detached after the
// channel has ended.
Result Channel::removeDSP(DSP* dsp) {
    std::lock_guard lock(system_->mutex_);
    if (!dsp || std::find(dsps_.begin(), dsps_.end(), dsp) == dsps_.end()) return Result::ErrInvalidParam;
    std::erase(dsps_, dsp);
    dsp->attached_ = nullptr;
    return Result::Ok;
}

Result Channel::setPitch(float pitch) {
    SOUND_LIVE_CHANNEL();
    // Written as a negated comparison so that NaN is refused along with negative values.
    if (!(pitch >= 0.0f)) return Result::ErrInvalidParam;
    pitch_ = pitch;
    return Result::Ok;
}

Result Channel::getPitch(float* pitch) {
    std::lock_guard lock(system_->mutex_);
    if (!pitch) return Result::ErrInvalidParam;
    *pitch = pitch_;
    return Result::Ok;
}

Result Channel::setPan(float pan) {
    SOUND_LIVE_CHANNEL();
    // Checked before the clamp, because clamping passes NaN through and it would then reach every
    // output sample.
    if (std::isnan(pan)) return Result::ErrInvalidParam;
    pan_ = std::clamp(pan, -1.0f, 1.0f);
    return Result::Ok;
}

Result Channel::setVolume(float volume) {
    SOUND_LIVE_CHANNEL();
    if (std::isnan(volume)) return Result::ErrInvalidParam;
    // Negative volumes become silence; there is no upper limit, so values above 1 amplify.
    volume_ = std::max(0.0f, volume);
    return Result::Ok;
}

// The stored volume is written even for a dead handle; only the result code tells the difference.
Result Channel::getVolume(float* volume) {
    std::lock_guard lock(system_->mutex_);
    if (!volume) return Result::ErrInvalidParam;
    *volume = volume_;
    return alive_ ? Result::Ok : Result::ErrInvalidHandle;
}

Result Channel::setPaused(bool paused) {
    SOUND_LIVE_CHANNEL();
    paused_ = paused;
    return Result::Ok;
}

Result Channel::getPaused(bool* paused) {
    std::lock_guard lock(system_->mutex_);
    if (!paused) return Result::ErrInvalidParam;
    *paused = paused_;
    return alive_ ? Result::Ok : Result::ErrInvalidHandle;
}

// A paused channel still counts as playing. Once stopped it answers false, but the result stays Ok
// until the end report has gone out.
Result Channel::isPlaying(bool* playing) {
    std::lock_guard lock(system_->mutex_);
    if (!playing) return Result::ErrInvalidParam;
    *playing = alive_ && !ended_ && sound_;
    return alive_ ? Result::Ok : Result::ErrInvalidHandle;
}

Result Channel::stop() {
    SOUND_LIVE_CHANNEL();
    finish();
    return Result::Ok;
}

// Positions are kept in source frames: 1500 ms of a 44100 Hz sound becomes frame 66150. An unknown
// unit leaves the position as it was.
Result Channel::setPosition(unsigned int position, TimeUnit unit) {
    SOUND_LIVE_CHANNEL();
    switch (unit) {
    case TIMEUNIT_MS: position_ = static_cast<double>(position) * sound_->rate_ / 1000.0; break;
    case TIMEUNIT_PCM: position_ = position; break;
    default: return Result::ErrInvalidParam;
    }
    // Past the end: the channel ends in the next mix (or wraps when looping).
    return Result::Ok;
}

Result Channel::getPosition(unsigned int* position, TimeUnit unit) {
    std::lock_guard lock(system_->mutex_);
    if (!position || !soundLocked()) return Result::ErrInvalidParam;
    // Backward playback can step below zero, and a negative double must not be converted to an
    // unsigned integer.
    const double frames = std::max(0.0, position_);
    switch (unit) {
    case TIMEUNIT_MS: *position = static_cast<unsigned int>(frames * 1000.0 / soundRate_); break;
    case TIMEUNIT_PCM: *position = static_cast<unsigned int>(frames); break;
    default: return Result::ErrInvalidParam;
    }
    return Result::Ok;
}

Result Channel::setFrequency(float frequency) {
    SOUND_LIVE_CHANNEL();
    if (std::isnan(frequency)) return Result::ErrInvalidParam;
    // Zero and negative rates are accepted; the sign sets the direction in which mix walks through
    // the sound.
    frequency_ = frequency;
    return Result::Ok;
}

Result Channel::getFrequency(float* frequency) {
    std::lock_guard lock(system_->mutex_);
    if (!frequency) return Result::ErrInvalidParam;
    *frequency = frequency_;
    return Result::Ok;
}

#undef SOUND_LIVE_CHANNEL

// Lets mix and stop end the channel without calling user code from inside the mix or under the
// lock.
void Channel::finish() { ended_ = true; }

// A handle still on the system's active list was cleared when its sound was
// released; a dead one has to ask whether the address still holds its sound.
Sound* Channel::soundLocked() const {
    if (!sound_) return nullptr;
    if (alive_) return sound_;
    return system_->soundOpenLocked(sound_, soundSerial_) ? sound_ : nullptr;
}

// Pan is a balance: the far side is attenuated linearly, the near side stays
// at full level, so a centred channel plays at its volume on both sides.
void Channel::mix(float* out, int frames, int outputRate) {
    if (!alive_ || ended_ || paused_ || !sound_) return;
    Sound& sound = *sound_;
    if (sound.state_ != OpenState::Ready || sound.length_ <= 0) return;
    const double length = static_cast<double>(sound.length_);
    // Source frames consumed per output frame: a 44100 Hz sound on a 48000 Hz output at pitch 1
    // advances by 0.91875.
    const double step = static_cast<double>(frequency_) / outputRate * pitch_;
    // At volume 0.8 and pan 0.25 the left gain is 0.6 and the right gain stays 0.8.
    const float gainL = volume_ * (pan_ > 0.0f ? 1.0f - pan_ : 1.0f);
    const float gainR = volume_ * (pan_ < 0.0f ? 1.0f + pan_ : 1.0f);
    const bool loop = sound.looping();

    for (int i = 0; i < frames; ++i) {
        // The range is tested before each frame is read, so an end reached on the last frame of a
        // buffer is noticed in the next mix. Frames of the buffer after the end are left as they
        // were.
        if (position_ >= length || position_ < 0.0) {
            if (!loop || step == 0.0) {
                finish();
                return;
            }
            // fmod keeps the sign of its first argument, hence the correction: with length 1000,
            // position 1005.5 wraps to 5.5 and -0.5 to 999.5.
            position_ = std::fmod(position_, length);
            if (position_ < 0.0) position_ += length;
        }
        const auto frame = static_cast<int64_t>(position_);
        const float frac = static_cast<float>(position_ - static_cast<double>(frame));
        float a[2], b[2];
        sound.frameAt(frame, a);
        int64_t next = frame + 1;
        // A looping sound blends its last frame into its first, which avoids a click at the seam.
        if (next >= sound.length_ && loop) next = 0;
        sound.frameAt(next, b);
        float sample[2] = {a[0] + (b[0] - a[0]) * frac, a[1] + (b[1] - a[1]) * frac};
        // Filters run in list order on the interpolated sample, before volume and pan, so changing
        // the gains does not disturb their history.
        for (DSP* dsp : dsps_) dsp->process(sample, 2, outputRate);
        // Adds instead of assigning, because other channels may already have written into the same
        // buffer.
        out[2 * i] += sample[0] * gainL;
        out[2 * i + 1] += sample[1] * gainR;
        position_ += step;
    }
}

} // namespace sound
