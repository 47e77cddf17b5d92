#pragma once

#include <cstdint>
#include <vector>

#include "sound/Types.h"

namespace sound {

// One playing instance of a sound.  After its end report (natural end, stop,
// or being stolen for a new sound) the handle is dead: setters do nothing and
// return ErrInvalidHandle, isPlaying answers false.  Handles stay valid
// objects until their system is released.
class Channel {
public:
    Result setCallback(ChannelCallback callback);
    Result setUserData(void* data);
    Result getUserData(void** data);
    Result getCurrentSound(Sound** sound);

    Result addDSP(int index, DSP* dsp);
    Result getDSP(int index, DSP** dsp);
    Result removeDSP(DSP* dsp);

    Result setPitch(float pitch);
    Result getPitch(float* pitch);
    Result setPan(float pan);  // -1 full left .. 1 full right
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result isPlaying(bool* playing);
    Result stop();

    Result setPosition(unsigned int position, TimeUnit unit);
    Result getPosition(unsigned int* position, TimeUnit unit);
    // Playback rate in Hz; the sound's own rate is normal speed, a negative
    // value plays backwards.
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency);

private:
    friend class System;
    friend class Sound;

    Channel(System* system, Sound* sound, uint64_t serial);
    // Adds this channel's next frames into out (stereo), honouring pause.
    void mix(float* out, int frames, int outputRate);
    void finish();  // marks the end; the report goes out in the next update
    // The sound this handle played, or null once that sound was released.
    [[nodiscard]] Sound* soundLocked() const;

    System* system_;
    Sound* sound_;  // only live handles are sure it is still open: see soundLocked()
    uint64_t serial_;
    uint64_t soundSerial_ = 0;
    int soundRate_ = 0;
    bool alive_ = true;  // false once the end report went out
    bool ended_ = false; // stopped or ran out; report pending
    bool paused_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float pan_ = 0.0f;
    float frequency_ = 0.0f;
    double position_ = 0.0;  // in source frames
    void* userData_ = nullptr;
    ChannelCallback callback_ = nullptr;
    std::vector<DSP*> dsps_;  // index 0 runs first
};

} // namespace sound
