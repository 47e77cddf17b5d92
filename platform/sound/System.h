#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sound/Types.h"

namespace sound {

class Output;

// The low-level system: opens sounds, plays them on channels and mixes them
// in software into an audio device (SDL2) or, when none opens or the
// settings ask for it, into a null sink that advances by the settings' clock
// on every update().  End reports go out during update(), on its thread.
class System {
public:
    static Result create(System** out);
    Result release();

    Result init(int maxChannels, unsigned int flags, void* extraDriverData);
    Result setSoftwareFormat(int sampleRate, int speakerMode, int numRawSpeakers);
    Result getSoftwareFormat(int* sampleRate, int* speakerMode, int* numRawSpeakers);
    Result setStreamBufferSize(unsigned int size, TimeUnit unit);
    Result setOutput(int outputType);
    Result getOutput(int* outputType);
    Result setDSPBufferSize(unsigned int length, int count);
    Result getDSPBufferSize(unsigned int* length, int* count);

    // A missing file fails at once; with MODE_NONBLOCKING the decoding is
    // probed later and a bad file shows as OpenState::Error.
    Result createStream(const char* name, Mode mode, CreateSoundExInfo* info, Sound** sound);
    Result createSound(const char* name, Mode mode, CreateSoundExInfo* info, Sound** sound);
    Result playSound(Sound* sound, ChannelGroup* group, bool paused, Channel** channel);
    Result createDSPByType(int type, DSP** dsp);

    Result mixerSuspend();
    Result mixerResume();
    Result update();

    // Observations for the launcher and tests.
    [[nodiscard]] bool usingDevice() const;
    [[nodiscard]] int playingChannels() const;
    [[nodiscard]] int64_t mixedFrames() const;
    [[nodiscard]] int soundCount() const;  // opened and not yet released
    std::vector<float> takeCaptured();

    // Mixes the next frames (interleaved stereo floats); the output
    // back-ends pull through this.
    void mixInto(float* out, int frames);

private:
    friend class Sound;
    friend class Channel;
    friend class DSP;

    System();
    ~System();
    Result createCommon(const char* name, Mode mode, bool stream, Sound** out);
    void ensureOutput();
    void mixLocked(float* out, int frames);
    void releaseSoundLocked(Sound* sound);
    [[nodiscard]] bool soundOpenLocked(const Sound* sound, uint64_t serial) const;
    void releaseDSPLocked(DSP* dsp);

    mutable std::mutex mutex_;
    int maxChannels_ = 32;
    int rate_ = 48000;
    int speakerMode_ = SPEAKERMODE_STEREO;
    int outputType_ = 0;
    unsigned int streamBufferSize_ = 16384;
    unsigned int dspBufferLength_ = 1024;
    int dspBufferCount_ = 4;
    bool suspended_ = false;
    bool initialised_ = false;
    std::unique_ptr<Output> output_;
    int outputRate_ = 0;
    double lastClock_ = -1.0;
    double pendingFrames_ = 0.0;
    int64_t mixedFrames_ = 0;
    std::vector<float> captured_;
    std::vector<float> scratch_;
    std::vector<std::unique_ptr<Sound>> sounds_;
    // Every handle ever made stays a valid object, so a dead one can still be
    // asked and answers as dead; only the live ones are ever scanned.
    std::vector<std::unique_ptr<Channel>> channels_;
    std::vector<Channel*> active_;  // not yet reported ended
    std::vector<std::unique_ptr<DSP>> dsps_;
    uint64_t nextSerial_ = 0;
};

} // namespace sound
