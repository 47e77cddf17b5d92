/*
 * Filters audio one frame at a time with a biquad whose coefficients are worked out lazily.
 * Setting a parameter only stores it; the next process() call notices the change and redesigns the
 * filter. The signal history survives a redesign, so a parameter can move during playback without
 * restarting the filter.
 */
#include "sound/DSP.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "sound/System.h"

namespace sound {

DSP::DSP(System* system, int type) : system_(system), type_(type) {
    // Cut-off 5 kHz and a Butterworth response until told otherwise.
    params_[0] = 5000.0f;
    params_[1] = 0.70710678f;
    params_[2] = 0.0f;
    params_[3] = 0.0f;
}

Result DSP::setParameterFloat(int index, float value) {
    std::lock_guard lock(system_->mutex_);
    if (index < 0 || index >= 4 || std::isnan(value)) return Result::ErrInvalidParam;
    params_[index] = value;
    return Result::Ok;
}

// Returns the value as stored, not the limited one that process() works with.
Result DSP::getParameterFloat(int index, float* value) {
    std::lock_guard lock(system_->mutex_);
    if (index < 0 || index >= 4 || !value) return Result::ErrInvalidParam;
    *value = params_[index];
    return Result::Ok;
}

Result DSP::release() {
    // Copied first so that no member is read once the object has been deleted.
    System* system = system_;
    std::lock_guard lock(system->mutex_);
    system->releaseDSPLocked(this);  // deletes this
    return Result::Ok;
}

void DSP::process(float* frame, int channels, int rate) {
    if (type_ != DSP_TYPE_LOWPASS && type_ != DSP_TYPE_HIGHPASS) return;  // pass-through kinds
    // The upper limit stays below half the sample rate: at 48000 Hz it is 21600 Hz.
    const float cutoff = std::clamp(params_[0], 10.0f, 0.45f * static_cast<float>(rate));
    const float q = std::max(0.1f, params_[1]);
    if (rate != designedRate_ || cutoff != designedCutoff_ || q != designedQ_) {
        // Second-order sections from the audio-EQ cookbook.
        const double w0 = 2.0 * M_PI * cutoff / rate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double cosw = std::cos(w0);
        const double a0 = 1.0 + alpha;
        double b0, b1, b2;
        if (type_ == DSP_TYPE_LOWPASS) {
            b0 = (1.0 - cosw) / 2.0;
            b1 = 1.0 - cosw;
            b2 = b0;
        } else {
            b0 = (1.0 + cosw) / 2.0;
            b1 = -(1.0 + cosw);
            b2 = b0;
        }
        // Dividing by a0 here spares the per-sample formula a division. A 5000 Hz low-pass at
        // 48000 Hz with the default Q gets b0 of about 0.072.
        b0_ = static_cast<float>(b0 / a0);
        b1_ = static_cast<float>(b1 / a0);
        b2_ = static_cast<float>(b2 / a0);
        a1_ = static_cast<float>(-2.0 * cosw / a0);
        a2_ = static_cast<float>((1.0 - alpha) / a0);
        designedRate_ = rate;
        designedCutoff_ = cutoff;
        designedQ_ = q;
    }
    for (int c = 0; c < std::min(channels, 2); ++c) {
        const float x = frame[c];
        const float y = b0_ * x + b1_ * x1_[c] + b2_ * x2_[c] - a1_ * y1_[c] - a2_ * y2_[c];
        // The older value moves first; the other order would lose it.
        x2_[c] = x1_[c];
        x1_[c] = x;
        y2_[c] = y1_[c];
        y1_[c] = y;
        frame[c] = y;
    }
}

} // namespace sound
