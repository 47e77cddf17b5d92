/*
 * Owns sounds, channels and DSPs, and mixes the active channels for a device or for a timed null
 * sink. createCommon opens a sound, playSound puts a channel on active_, and frames are then mixed
 * either by the device callback through mixInto or by update() from elapsed time. update() must be
 * called regularly in both cases: it finishes delayed opens, retires ended channels and sends
 * their end reports. mutex_ guards the state shared with the audio thread, and methods named with
 * Locked, like ensureOutput, expect it to be held already.
 */
#include "sound/System.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <utility>

#include "sound/Channel.h"
#include "sound/DSP.h"
#include "sound/Decoder.h"
#include "sound/Output.h"
#include "sound/Sound.h"

namespace sound {

// The strings are literals and are not to be freed. A value outside the enum falls through to
// "unknown".
const char* describe(Result result) {
    switch (result) {
    case Result::Ok: return "ok";
    case Result::ErrFileNotFound: return "file not found";
    case Result::ErrFormat: return "unsupported or damaged sound file";
    case Result::ErrInvalidHandle: return "invalid handle";
    case Result::ErrInvalidParam: return "invalid parameter";
    case Result::ErrNotReady: return "sound not ready";
    case Result::ErrUnsupported: return "unsupported";
    case Result::ErrEventNotFound: return "event not found";
    }
    return "unknown";
}

// One mutable instance for the process, built on first use. Access to its fields is not locked.
Settings& settings() {
    static Settings instance;
    return instance;
}

Result debugInitialize(unsigned int, int, void*, const char*) { return Result::Ok; }

namespace {

constexpr const char* kAssetPrefix = "file:///android_asset/";
// The null sink keeps at most this much captured audio for tests.
constexpr size_t kMaxCapturedSeconds = 120;

// Seconds on a steady clock, so changes to the wall clock do not disturb the null sink. A clock
// set in the settings replaces it and lets a caller drive time by hand.
double now() {
    if (settings().clock) return settings().clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

System::System() = default;
System::~System() = default;

Result System::create(System** out) {
    if (!out) return Result::ErrInvalidParam;
    *out = new System;
    return Result::Ok;
}

Result System::release() {
    {
        std::lock_guard lock(mutex_);
        output_.reset();
    }
    delete this;
    return Result::Ok;
}

// No device is opened here; that waits for the first playSound or update().
Result System::init(int maxChannels, unsigned int, void*) {
    std::lock_guard lock(mutex_);
    if (maxChannels <= 0) return Result::ErrInvalidParam;
    maxChannels_ = maxChannels;
    initialised_ = true;
    return Result::Ok;
}

Result System::setSoftwareFormat(int sampleRate, int speakerMode, int) {
    std::lock_guard lock(mutex_);
    if (sampleRate < 8000 || sampleRate > 192000) return Result::ErrInvalidParam;
    rate_ = sampleRate;
    speakerMode_ = speakerMode;
    if (output_ && outputRate_ != rate_) output_.reset();  // reopened at the new rate
    return Result::Ok;
}

Result System::getSoftwareFormat(int* sampleRate, int* speakerMode, int* numRawSpeakers) {
    std::lock_guard lock(mutex_);
    if (sampleRate) *sampleRate = rate_;
    if (speakerMode) *speakerMode = speakerMode_;
    if (numRawSpeakers) *numRawSpeakers = 0;
    return Result::Ok;
}

Result System::setStreamBufferSize(unsigned int size, TimeUnit) {
    std::lock_guard lock(mutex_);
    streamBufferSize_ = size;
    return Result::Ok;
}

// The value is kept for getOutput; ensureOutput chooses between device and null sink without it.
Result System::setOutput(int outputType) {
    std::lock_guard lock(mutex_);
    outputType_ = outputType;
    return Result::Ok;
}

Result System::getOutput(int* outputType) {
    std::lock_guard lock(mutex_);
    if (outputType) *outputType = outputType_;
    return Result::Ok;
}

Result System::setDSPBufferSize(unsigned int length, int count) {
    std::lock_guard lock(mutex_);
    dspBufferLength_ = length;
    dspBufferCount_ = count;
    return Result::Ok;
}

Result System::getDSPBufferSize(unsigned int* length, int* count) {
    std::lock_guard lock(mutex_);
    if (length) *length = dspBufferLength_;
    if (count) *count = dspBufferCount_;
    return Result::Ok;
}

// Maps names under the Android asset prefix to the configured asset root and returns others
// unchanged. With root "data", the asset music/a.mp3 becomes data/music/a.mp3; with an empty root
// it stays music/a.mp3, relative to the working directory.
std::string resolvePath(const char* name) {
    const std::string text(name);
    if (text.rfind(kAssetPrefix, 0) == 0) {
        std::string root = settings().assetRoot;
        if (!root.empty() && root.back() != '/') root.push_back('/');
        return root + text.substr(std::char_traits<char>::length(kAssetPrefix));
    }
    return text;
}

Result System::createCommon(const char* name, Mode mode, bool stream, Sound** out) {
    if (!out) return Result::ErrInvalidParam;
    *out = nullptr;
    if (!name) return Result::ErrInvalidParam;
    const std::string path = resolvePath(name);
    // Trying the file first lets a missing file be told apart from one that cannot be decoded.
    if (!std::ifstream(path, std::ios::binary)) return Result::ErrFileNotFound;

    std::unique_ptr<Sound> sound(new Sound(this, path, mode, stream));
    sound->serial_ = nextSerial_++;
    // A non-blocking open is put off only when a delay is configured; otherwise the file is
    // decoded right here, before the call returns.
    const bool deferred = (mode & MODE_NONBLOCKING) && settings().openDelayUpdates > 0;
    if (deferred) {
        sound->countdown_ = settings().openDelayUpdates;
    } else if (!sound->openDecoder(nullptr)) {
        // A non-blocking open reports its failure through the open state.
        if (!(mode & MODE_NONBLOCKING)) return Result::ErrFormat;
    }
    std::lock_guard lock(mutex_);
    *out = sound.get();
    // The list takes ownership last, so a blocking open that fails frees the sound on return. A
    // failed non-blocking one is still listed, in the Error state, until it is released.
    sounds_.push_back(std::move(sound));
    return Result::Ok;
}

Result System::createStream(const char* name, Mode mode, CreateSoundExInfo*, Sound** sound) {
    return createCommon(name, mode, true, sound);
}

Result System::createSound(const char* name, Mode mode, CreateSoundExInfo*, Sound** sound) {
    return createCommon(name, mode, false, sound);
}

Result System::playSound(Sound* sound, ChannelGroup*, bool paused, Channel** channel) {
    if (channel) *channel = nullptr;
    if (!sound) return Result::ErrInvalidParam;
    std::lock_guard lock(mutex_);
    // Only addresses are compared, so a pointer to a released sound is rejected without being
    // read.
    const bool known = std::any_of(sounds_.begin(), sounds_.end(), [&](auto& s) { return s.get() == sound; });
    if (!known) return Result::ErrInvalidHandle;
    if (sound->state_ != OpenState::Ready && sound->state_ != OpenState::Playing) return Result::ErrNotReady;
    ensureOutput();

    // A stream has one read position, so it plays on one channel at a time.
    if (sound->stream_) {
        for (Channel* other : active_)
            if (other->sound_ == sound) other->finish();
        // Emptying the window makes the next frameAt seek, so frames left from the earlier play
        // are not reused.
        sound->windowFrames_ = 0;
        if (sound->decoder_) sound->decoder_->seek(0);
    }
    // All voices busy: the oldest gives way (it gets its end report).
    const auto live = std::count_if(active_.begin(), active_.end(), [](Channel* c) { return !c->ended_; });
    // active_ is in start order, so the first channel not yet ended is the oldest. Ended ones stay
    // listed until update() but are not counted against the limit.
    if (live >= maxChannels_) {
        for (Channel* oldest : active_)
            if (!oldest->ended_) {
                oldest->finish();
                break;
            }
    }

    auto made = std::unique_ptr<Channel>(new Channel(this, sound, nextSerial_++));
    // Address and serial together identify the sound, since a later sound may be allocated at the
    // same address.
    made->soundSerial_ = sound->serial_;
    made->soundRate_ = sound->rate_;
    made->paused_ = paused;
    made->frequency_ = static_cast<float>(sound->rate_);
    Channel* handle = made.get();
    // channels_ owns the handle and active_ only borrows it, so dropping a channel from active_
    // does not free it.
    channels_.push_back(std::move(made));
    active_.push_back(handle);
    if (channel) *channel = handle;
    return Result::Ok;
}

Result System::createDSPByType(int type, DSP** dsp) {
    if (!dsp) return Result::ErrInvalidParam;
    std::lock_guard lock(mutex_);
    auto made = std::unique_ptr<DSP>(new DSP(this, type));
    *dsp = made.get();
    dsps_.push_back(std::move(made));
    return Result::Ok;
}

Result System::mixerSuspend() {
    std::lock_guard lock(mutex_);
    suspended_ = true;
    if (output_) output_->pause(true);
    return Result::Ok;
}

Result System::mixerResume() {
    std::lock_guard lock(mutex_);
    // The flag outlives the device: ensureOutput pauses a device opened during suspension, and
    // mixInto and update() check the flag too.
    suspended_ = false;
    lastClock_ = -1.0;  // time spent suspended is not played later
    if (output_) output_->pause(false);
    return Result::Ok;
}

// Does nothing once a device is open or when the null sink is forced. After a failed open it tries
// again on each playSound and update(). The caller holds mutex_.
void System::ensureOutput() {
    if (output_ || settings().nullOutput) return;
    output_ = Output::openDevice(this, rate_);
    outputRate_ = rate_;
    if (output_ && suspended_) output_->pause(true);
}

Result System::update() {
    struct Report {
        Channel* channel;
        ChannelCallback callback;
    };
    // Reports are gathered under the lock and sent after it is released, so that callbacks can
    // call back into the system.
    std::vector<Report> reports;
    {
        std::lock_guard lock(mutex_);
        // A delay of 2 opens the sound in the second update: the first leaves the countdown at 1,
        // the second reaches 0. openDecoder always leaves Loading, so each sound is opened once.
        for (auto& sound : sounds_)
            if (sound->state_ == OpenState::Loading && --sound->countdown_ <= 0) sound->openDecoder(nullptr);

        ensureOutput();
        // Without a device nobody pulls frames, so the time since the last update decides how many
        // are mixed.
        if (!output_) {
            const double t = now();
            // A negative lastClock_ means there is no starting point yet. This update only sets
            // one, and while suspended it keeps moving so no backlog builds up.
            if (suspended_ || lastClock_ < 0) {
                lastClock_ = t;
            } else {
                // The fraction of a frame is carried over so that rounding does not slow playback.
                // At 48000 Hz, 10.1 ms is 484.8 frames: 484 are mixed now and 0.8 waits. A clock
                // that steps back counts as no time.
                pendingFrames_ += std::max(0.0, t - lastClock_) * rate_;
                lastClock_ = t;
                const auto frames = static_cast<int64_t>(pendingFrames_);
                pendingFrames_ -= static_cast<double>(frames);
                std::vector<float> block;
                for (int64_t done = 0; done < frames;) {
                    // Long gaps are mixed in blocks of at most 4096 frames, which bounds the
                    // buffer: 10000 frames become 4096, 4096 and 1808.
                    const int n = static_cast<int>(std::min<int64_t>(4096, frames - done));
                    block.assign(static_cast<size_t>(n) * 2, 0.0f);
                    mixLocked(block.data(), n);
                    if (settings().captureMixed) {
                        captured_.insert(captured_.end(), block.begin(), block.end());
                        // The limit counts floats, two per frame: 120 s at 48000 Hz is 11,520,000.
                        // Beyond it the oldest audio is dropped.
                        const size_t cap = kMaxCapturedSeconds * static_cast<size_t>(rate_) * 2;
                        if (captured_.size() > cap)
                            captured_.erase(captured_.begin(), captured_.begin() + static_cast<long>(captured_.size() - cap));
                    }
                    done += n;
                }
            }
        }

        // This sweep follows the null sink mixing, so a channel that ends in that mixing is
        // reported in the same update. Removal from active_ means each ending is reported once.
        for (auto it = active_.begin(); it != active_.end();) {
            Channel* channel = *it;
            if (channel->ended_) {
                channel->alive_ = false;
                // The callback is copied under the lock, so the value used later is the one set at
                // this moment.
                reports.push_back({channel, channel->callback_});
                it = active_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const Report& report : reports)
        if (report.callback)
            report.callback(report.channel, CHANNELCONTROL_CHANNEL, CHANNELCONTROL_CALLBACK_END, nullptr, nullptr);
    return Result::Ok;
}

void System::mixInto(float* out, int frames) {
    // The buffer is cleared before the suspended check, so a suspended system hands the device
    // silence and not stale memory.
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    if (suspended_) return;
    mixLocked(out, frames);
}

// Adds the frames to the running total even when no channel is active. The caller clears the
// buffer and holds mutex_.
void System::mixLocked(float* out, int frames) {
    for (Channel* channel : active_) channel->mix(out, frames, rate_);
    mixedFrames_ += frames;
}

bool System::usingDevice() const {
    std::lock_guard lock(mutex_);
    return output_ != nullptr;
}

int System::playingChannels() const {
    std::lock_guard lock(mutex_);
    // Ended channels can still be listed until the next update(), so they are filtered out along
    // with paused ones.
    return static_cast<int>(std::count_if(active_.begin(), active_.end(),
                                          [](Channel* c) { return !c->ended_ && !c->paused_; }));
}

int64_t System::mixedFrames() const {
    std::lock_guard lock(mutex_);
    return mixedFrames_;
}

int System::soundCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(sounds_.size());
}

std::vector<float> System::takeCaptured() {
    std::lock_guard lock(mutex_);
    // Hands over the captured audio and leaves an empty buffer, so successive calls return
    // consecutive stretches without overlap.
    return std::exchange(captured_, {});
}

// Channels are taken off active_ before the sound is freed, so the mixer cannot reach a dead
// sound. The caller holds mutex_, and the pointer is invalid afterwards.
void System::releaseSoundLocked(Sound* sound) {
    for (auto it = active_.begin(); it != active_.end();) {
        if ((*it)->sound_ == sound) {
            (*it)->alive_ = false;  // released with its sound: no end report
            (*it)->sound_ = nullptr;
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    // Dead handles keep their sound's address; they check it is still open
    // before they answer with it, so none of them is visited here.
    std::erase_if(sounds_, [sound](auto& s) { return s.get() == sound; });
}

// Both address and serial must match, so a handle to a released sound is not fooled by a new one
// at the same address. The pointer is compared, not followed.
bool System::soundOpenLocked(const Sound* sound, uint64_t serial) const {
    return std::any_of(sounds_.begin(), sounds_.end(),
                       [&](const auto& s) { return s.get() == sound && s->serial_ == serial; });
}

void System::releaseDSPLocked(DSP* dsp) {
    // Detaching comes first; otherwise the channel would keep a pointer to a freed DSP.
    if (dsp->attached_) std::erase(dsp->attached_->dsps_, dsp);
    std::erase_if(dsps_, [dsp](auto& d) { return d.get() == dsp; });
}

} // namespace sound
