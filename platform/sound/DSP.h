#pragma once

#include "sound/Types.h"

namespace sound {

// A filter on one channel.  Low-pass and high-pass filter for real
// (parameter 0: cut-off in Hz, parameter 1: resonance Q); echo, pitch shifter
// and reverb keep their parameters but pass the sound through.
class DSP {
public:
    Result setParameterFloat(int index, float value);
    Result getParameterFloat(int index, float* value);
    Result release();
    [[nodiscard]] int type() const { return type_; }

private:
    friend class System;
    friend class Channel;

    DSP(System* system, int type);
    void process(float* frame, int channels, int rate);

    System* system_;
    int type_;
    float params_[4];
    Channel* attached_ = nullptr;
    // Biquad state per output channel and the coefficients it was made for.
    float x1_[2] = {}, x2_[2] = {}, y1_[2] = {}, y2_[2] = {};
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    int designedRate_ = 0;
    float designedCutoff_ = -1, designedQ_ = -1;
};

} // namespace sound
