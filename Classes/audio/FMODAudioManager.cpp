/*
 * Plays effects, music and bank events through FMOD, with a table of sounds keyed by id at its
 * centre. An effect is opened without blocking and queued; the per-frame update starts it once its
 * stream is ready, or together with its group after syncFlush. When a channel ends, onChannelEnd
 * takes the entry out of the table and queues its sound and callback, and update then releases the
 * one and runs the other. Music uses the fixed id kMusicId and keeps its channel in musicChannel_
 * instead of in its table entry.
 */
#include "audio/FMODAudioManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "sound/Channel.h"
#include "sound/DSP.h"
#include "sound/Sound.h"
#include "sound/Studio.h"
#include "sound/System.h"

namespace zl {
namespace {

constexpr sound::Mode kEffectMode = sound::MODE_NONBLOCKING | sound::MODE_LOOP_OFF;  // 0x10001
constexpr const char* kPackagedPrefix = "file:///android_asset/";

// Packaged files open through the asset prefix by the name as given;
// downloaded ones (writable directory) by their full path.
std::string soundPath(const char* file) {
    // A null name becomes an empty string, since building a std::string from null is undefined.
    const std::string name = file ? file : "";
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (full.compare(0, 7, "assets/") == 0) return kPackagedPrefix + name;
    return full;
}

// The id itself is stored in the pointer, so nothing is allocated. Going through intptr_t keeps
// the sign, so kMusicId (-2) survives the round trip. Unset user data reads back as 0, which is
// not an id given out here.
void* idAsUserData(int id) { return reinterpret_cast<void*>(static_cast<intptr_t>(id)); }
int userDataAsId(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

} // namespace

sound::Result FMOD_CHANNELCONTROL_CALLBACK(sound::Channel* channel, int, int callbackType, void*, void*) {
    // FMOD reports other channel events through the same callback; only the end of a channel
    // matters here.
    if (callbackType == sound::CHANNELCONTROL_CALLBACK_END) FMODAudioManager::getInstance()->onChannelEnd(channel);
    return sound::Result::Ok;
}

FMODAudioManager* FMODAudioManager::getInstance() {
    static FMODAudioManager* instance = new FMODAudioManager;  // never destroyed
    return instance;
}

FMODAudioManager::FMODAudioManager() {
    // Set-up values are fixed; nothing here checks a result.
    sound::debugInitialize(4, 0, nullptr, nullptr);
    sound::studio::System::create(&studio_, 0x10906);
    studio_->getCoreSystem(&lowLevel_);
    studio_->initialize(32, 0, 0, nullptr);
    lowLevel_->setSoftwareFormat(22050, sound::SPEAKERMODE_STEREO, 0);
    lowLevel_->setStreamBufferSize(0x80000, sound::TIMEUNIT_RAWBYTES);
    lowLevel_->setOutput(15);
    lowLevel_->setDSPBufferSize(2048, 4);

    auto* defaults = engine::UserDefault::getInstance();
    // These are the keys under which Abstract_SoundEngine saves the volumes; with nothing stored,
    // both start at full volume.
    effectsVolume_ = defaults->getFloatForKey("EffectsVolume", 1.0f);
    musicVolume_ = defaults->getFloatForKey("BackgroundMusicVolume", 1.0f);

    // Without this registration no queued effect would start and no callback would run, as both
    // happen in update.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false);
}

FMODAudioManager::~FMODAudioManager() = default;

// Opens the stream and records it, but plays nothing yet. The entry holds the volume, pitch and
// pan until start applies them to a channel. The new id goes into exactly one queue: sync_ for
// grouped effects, pending_ for the rest.
int FMODAudioManager::addEffect(const char* file, bool loop, float volume, float pitch, float pan, bool synchronised) {
    sound::CreateSoundExInfo info;
    info.cbsize = 148;
    info.decodeBufferSize = 64000;
    sound::Sound* handle = nullptr;
    // Adding one turns 0x10001 into 0x10002, which swaps FMOD's loop-off bit for its loop-normal
    // bit and keeps the non-blocking bit.
    const sound::Mode mode = loop ? kEffectMode + 1 : kEffectMode;
    if (lowLevel_->createStream(soundPath(file).c_str(), mode, &info, &handle) != sound::Result::Ok) {
        if (handle) handle->release();
        // No entry exists after a failure here, so the caller gets -1 and no end callback will
        // follow. A stream that fails later, while opening, is handled by endAtOnce instead.
        return -1;
    }
    // Ids count up from 1 and are shared with playReverse, which keeps them apart from -1
    // (failure) and kMusicId.
    const int id = ++lastId_;
    SoundInfo entry;
    entry.sound = handle;
    entry.id = id;
    entry.volume = volume;
    entry.pitch = pitch;
    entry.pan = pan;
    sounds_[id] = std::move(entry);
    if (synchronised) {
        sync_.emplace_back(id, false);
    } else {
        pending_.push_back(id);
    }
    return id;
}

int FMODAudioManager::playEffect(const char* file, bool loop, float volume, float pitch, float pan) {
    return addEffect(file, loop, volume, pitch, pan, false);
}

int FMODAudioManager::playEffect(const char* file, Callback onEnd, int, bool loop, float volume, float pitch, float pan) {
    const int id = playEffect(file, loop, volume, pitch, pan);
    // Attaching the callback after the call is early enough, because the effect can start only in
    // a later step of update. The check matters: indexing with -1 would create an empty entry.
    if (id != -1) sounds_[id].onEnd = std::move(onEnd);
    return id;
}

int FMODAudioManager::playEffectSync(const char* file, bool loop, float volume, float pitch, float pan) {
    return addEffect(file, loop, volume, pitch, pan, true);
}

int FMODAudioManager::playEffectSync(const char* file, Callback onEnd, int, bool loop, float volume, float pitch,
                                     float pan) {
    const int id = playEffectSync(file, loop, volume, pitch, pan);
    if (id != -1) sounds_[id].onEnd = std::move(onEnd);
    return id;
}

// Only raises a flag; the group starts from update once all its members are ready. Effects added
// to the group before that moment join it too.
void FMODAudioManager::syncFlush() { syncRequested_ = true; }

// Turns an opened sound into a playing channel and applies the settings collected in its entry.
// The user data links the channel back to the entry, which is how onChannelEnd finds it.
void FMODAudioManager::start(SoundInfo& info) {
    sound::Channel* channel = nullptr;
    lowLevel_->playSound(info.sound, nullptr, false, &channel);
    if (!channel) return;
    channel->setCallback(&FMOD_CHANNELCONTROL_CALLBACK);
    // A filter added while the stream was still opening had no channel to go to, so it is attached
    // now.
    if (info.dsp) channel->addDSP(0, info.dsp);
    channel->setPitch(info.pitch);
    channel->setPan(info.pan);
    // An effect volume of 0.5 under a general volume of 0.8 plays at 0.4.
    channel->setVolume(info.volume * effectsVolume_);
    info.channel = channel;
    channel->setUserData(idAsUserData(info.id));
}

// Releases the filter but not the sound. Callers must release or queue the sound first, as the
// entry holding its pointer is gone afterwards.
void FMODAudioManager::erase(std::map<int, SoundInfo>::iterator entry) {
    if (entry->second.dsp) entry->second.dsp->release();
    sounds_.erase(entry);
}

// A stream that could not be opened counts as ended at once, so callers
// waiting for its end (a queue of spoken names) carry on.
void FMODAudioManager::endAtOnce(std::map<int, SoundInfo>::iterator entry) {
    SoundInfo& info = entry->second;
    // The callback is copied out because erase destroys the entry, and with it the reference used
    // here.
    if (info.onEnd && info.callOnEnd) callbacks_.push_back(info.onEnd);
    releaseList_.push_back(info.sound);
    erase(entry);
}

// Ended sounds are collected and released here, so that onChannelEnd never releases a sound while
// its own channel is still reporting.
void FMODAudioManager::releaseEnded() {
    for (sound::Sound* s : releaseList_) s->release();
    releaseList_.clear();
}

// The order matters: end reports come first, then the releases and callbacks they caused, then the
// starting of opened effects. An effect requested by a callback is therefore already in pending_
// when the queue is polled below.
void FMODAudioManager::update(float) {
    if (lowLevel_) studio_->update();  // end reports arrive in here

    releaseEnded();

    // Callbacks queued while these run wait for the next update.
    const size_t due = callbacks_.size();
    for (size_t i = 0; i < due; ++i) {
        // Copied because the callback may lead to more entries in callbacks_, and growth would
        // move the stored function while it runs.
        Callback callback = callbacks_[i];
        callback();
    }
    // Removes just the ones that ran; anything added during the loop now stands at the front for
    // the next update.
    callbacks_.erase(callbacks_.begin(), callbacks_.begin() + static_cast<long>(due));

    std::vector<int> waiting;
    for (int id : pending_) {
        auto entry = sounds_.find(id);
        // An id whose entry is gone is dropped from the queue by not being carried over.
        if (entry == sounds_.end()) continue;
        sound::OpenState state = sound::OpenState::Loading;
        entry->second.sound->getOpenState(&state);
        if (state == sound::OpenState::Ready) {
            start(entry->second);
        } else if (state == sound::OpenState::Error) {
            // Its callback is only queued, and as this update's callbacks have already run, it is
            // called in the next one.
            endAtOnce(entry);
        } else {
            waiting.push_back(id);
        }
    }
    pending_ = std::move(waiting);

    checkSynchronised();

    // A second pass, for the sounds of streams that failed in the two steps above.
    releaseEnded();
}

// Ready members are recounted on every check, so a member stopped or failed
// meanwhile cannot hold the group back.
void FMODAudioManager::checkSynchronised() {
    // Until syncFlush is called, group members may finish opening but stay silent.
    if (!syncRequested_) return;
    for (auto it = sync_.begin(); it != sync_.end();) {
        auto entry = sounds_.find(it->first);
        if (entry == sounds_.end()) {
            it = sync_.erase(it);
            continue;
        }
        // Once seen ready, a member is not polled again.
        if (!it->second) {
            sound::OpenState state = sound::OpenState::Loading;
            entry->second.sound->getOpenState(&state);
            if (state == sound::OpenState::Error) {
                endAtOnce(entry);
                it = sync_.erase(it);
                continue;
            }
            it->second = state == sound::OpenState::Ready;
        }
        ++it;
    }
    // With members ready, ready and loading, none starts; when the third is ready, all three start
    // in this one call. An empty group counts as ready, so a flush with no members left is used up
    // here.
    const bool allReady = std::all_of(sync_.begin(), sync_.end(), [](const auto& member) { return member.second; });
    if (!allReady) return;
    for (const auto& [id, ready] : sync_) {
        auto entry = sounds_.find(id);
        if (entry != sounds_.end()) start(entry->second);
    }
    sync_.clear();
    syncRequested_ = false;
}

// May be called from inside the sound engine, so it only updates the tables and queues work;
// update does the releasing and calls the callbacks.
void FMODAudioManager::onChannelEnd(sound::Channel* channel) {
    sound::Sound* ended = nullptr;
    void* data = nullptr;
    channel->getCurrentSound(&ended);
    channel->getUserData(&data);
    // Cleared before any early return, so later music calls do not reach a channel that has ended.
    if (channel == musicChannel_) musicChannel_ = nullptr;
    auto entry = sounds_.find(userDataAsId(data));
    if (entry == sounds_.end()) return;
    // A replaced music reports under the id its successor now holds: only
    // its own sound goes.
    if (ended && entry->second.sound != ended) {
        releaseList_.push_back(ended);
        return;
    }
    // An explicit stop has cleared callOnEnd, so only a sound that ran out by itself notifies its
    // caller.
    if (entry->second.onEnd && entry->second.callOnEnd) callbacks_.push_back(entry->second.onEnd);
    releaseList_.push_back(entry->second.sound);
    erase(entry);
}

// Handles two cases. An effect still waiting to start has no channel to report an end, so it is
// removed at once and its callback is dropped. A started one is only told to stop, and its entry
// leaves through onChannelEnd. Unknown ids, including a -1 from a failed play, are ignored.
void FMODAudioManager::stopEffect(unsigned int id) {
    auto entry = sounds_.find(static_cast<int>(id));
    if (entry == sounds_.end()) return;
    const int key = entry->first;
    const auto waits = std::find(pending_.begin(), pending_.end(), key);
    const auto syncs = std::find_if(sync_.begin(), sync_.end(), [key](const auto& m) { return m.first == key; });
    if (waits != pending_.end() || syncs != sync_.end()) {
        if (waits != pending_.end()) pending_.erase(waits);
        if (syncs != sync_.end()) sync_.erase(syncs);
        // Released directly: no channel is using it yet.
        entry->second.sound->release();
        erase(entry);
        return;
    }
    // Must come before stop, since the end report reads this flag. The entry is not touched after
    // stop, as that report may erase it.
    entry->second.callOnEnd = false;
    if (entry->second.channel) entry->second.channel->stop();
}

void FMODAudioManager::pauseEffect(int id) {
    auto entry = sounds_.find(id);
    // An effect that has not started has no channel, so the request is ignored and not remembered.
    if (entry != sounds_.end() && entry->second.channel) entry->second.channel->setPaused(true);
}

void FMODAudioManager::resumeEffect(int id) {
    auto entry = sounds_.find(id);
    if (entry != sounds_.end() && entry->second.channel) entry->second.channel->setPaused(false);
}

float FMODAudioManager::getEffectVolume(int id) {
    auto entry = sounds_.find(id);
    // Zero also stands for an unknown id or an effect that has not started.
    if (entry == sounds_.end() || !entry->second.channel) return 0.0f;
    float volume = 0.0f;
    entry->second.channel->getVolume(&volume);
    return volume;
}

void FMODAudioManager::setEffectVolume(int id, float volume) {
    auto entry = sounds_.find(id);
    if (entry != sounds_.end() && entry->second.channel) entry->second.channel->setVolume(volume * effectsVolume_);
}

void FMODAudioManager::stopAllEffects() {
    std::vector<int> keys;
    // The ids are copied first because stopEffect can erase entries, which would break a loop
    // running over the map itself.
    for (const auto& [key, info] : sounds_) keys.push_back(key);
    for (int key : keys) stopEffect(static_cast<unsigned int>(key));
}

void FMODAudioManager::pauseAllEffects() {
    // Music is unaffected, because its entry never gets a channel.
    for (auto& [key, info] : sounds_)
        if (info.channel) info.channel->setPaused(true);
}

void FMODAudioManager::resumeAllEffects() {
    for (auto& [key, info] : sounds_)
        if (info.channel) info.channel->setPaused(false);
}

void FMODAudioManager::setEffectsVolume(float volume) {
    // Kept for effects started later, whose own volume is scaled by it.
    effectsVolume_ = volume;
    for (auto& [key, info] : sounds_)
        if (info.channel) info.channel->setVolume(volume);
}

// Replaces the current music. Unlike effects, music is opened in blocking mode, so it can be
// played straight away without passing through pending_. If the new file cannot be opened, the old
// music has already been stopped and silence follows.
void FMODAudioManager::playBackgroundMusic(const char* file, bool loop, Callback onEnd) {
    if (musicChannel_) {
        // The old music is stopped, not ended: its callback must not run.
        auto old = sounds_.find(kMusicId);
        if (old != sounds_.end()) old->second.callOnEnd = false;
        musicChannel_->stop();
        musicChannel_ = nullptr;
    }
    sound::Sound* handle = nullptr;
    const sound::Mode mode = loop ? sound::MODE_LOOP_NORMAL : sound::MODE_LOOP_OFF;
    if (lowLevel_->createStream(soundPath(file).c_str(), mode, nullptr, &handle) != sound::Result::Ok) {
        if (handle) handle->release();
        return;
    }
    SoundInfo entry;
    entry.sound = handle;
    entry.onEnd = std::move(onEnd);
    entry.id = kMusicId;
    auto old = sounds_.find(kMusicId);
    // The assignment below overwrites the old entry without going through erase, so its filter is
    // released by hand.
    if (old != sounds_.end() && old->second.dsp) old->second.dsp->release();
    sounds_[kMusicId] = std::move(entry);  // the old sound leaves through its own end report

    sound::Channel* channel = nullptr;
    lowLevel_->playSound(handle, nullptr, false, &channel);
    musicChannel_ = channel;
    if (!channel) return;
    channel->setCallback(&FMOD_CHANNELCONTROL_CALLBACK);
    channel->setVolume(musicVolume_);
    // Lets the end report find the music's entry. If a replaced track reports late, it finds its
    // successor here, and onChannelEnd tells them apart by their sounds.
    channel->setUserData(idAsUserData(kMusicId));
}

void FMODAudioManager::stopBackgroundMusic() {
    if (!musicChannel_) return;
    void* data = nullptr;
    musicChannel_->getUserData(&data);
    auto entry = sounds_.find(userDataAsId(data));
    // As in stopEffect, the flag is cleared before the stop so that the end callback does not run.
    if (entry != sounds_.end()) entry->second.callOnEnd = false;
    musicChannel_->stop();
    musicChannel_ = nullptr;
}

void FMODAudioManager::pauseBackgroundMusic() {
    if (musicChannel_) musicChannel_->setPaused(true);
}

void FMODAudioManager::resumeBackgroundMusic() {
    if (musicChannel_) musicChannel_->setPaused(false);
}

void FMODAudioManager::setBackgroundMusicVolume(float volume) {
    musicVolume_ = volume;
    if (musicChannel_) musicChannel_->setVolume(volume);
}

bool FMODAudioManager::isBackgroundMusicPlaying() {
    if (!musicChannel_) return false;
    bool playing = false;
    musicChannel_->isPlaying(&playing);
    return playing;
}

// Plays a file backwards by starting at its end with a negative frequency. The sound is created as
// a blocking, non-streamed one, since FMOD does not play streams in reverse, and so it skips the
// pending queue. From then on its id works like that of other effects.
int FMODAudioManager::playReverse(const char* file, Callback onEnd) {
    sound::Sound* handle = nullptr;
    if (lowLevel_->createSound(soundPath(file).c_str(), sound::MODE_LOOP_OFF, nullptr, &handle) != sound::Result::Ok) {
        if (handle) handle->release();
        return -1;
    }
    sound::Channel* channel = nullptr;
    lowLevel_->playSound(handle, nullptr, false, &channel);
    const int id = ++lastId_;
    SoundInfo entry;
    entry.sound = handle;
    entry.channel = channel;
    entry.onEnd = std::move(onEnd);
    entry.id = id;
    entry.pan = 1.0f;
    sounds_[id] = std::move(entry);
    if (!channel) return id;
    channel->setCallback(&FMOD_CHANNELCONTROL_CALLBACK);
    channel->setUserData(idAsUserData(id));
    channel->setPitch(1.0f);
    channel->setPan(1.0f);
    channel->setVolume(1.0f * effectsVolume_);
    float frequency = 0.0f;
    channel->getFrequency(&frequency);
    // A rate of 44100 becomes -44100, which makes FMOD step backwards through the samples.
    channel->setFrequency(-frequency);
    unsigned int length = 0;
    handle->getLength(&length, sound::TIMEUNIT_MS);
    // A 2000 ms sound starts at 1999, the last valid millisecond. The test for zero keeps the
    // unsigned subtraction from wrapping round.
    channel->setPosition(length > 0 ? length - 1 : 0, sound::TIMEUNIT_MS);
    return id;
}

// Opens the file just to measure it and returns milliseconds, or 0 when it cannot be opened. The
// accurate-time mode can make FMOD scan the whole file, so the call may be slow for long ones.
float FMODAudioManager::getLength(const char* file) {
    sound::Sound* handle = nullptr;
    if (lowLevel_->createSound(soundPath(file).c_str(), sound::MODE_ACCURATETIME, nullptr, &handle) != sound::Result::Ok) {
        if (handle) handle->release();
        return 0.0f;
    }
    unsigned int length = 0;
    handle->getLength(&length, sound::TIMEUNIT_MS);
    handle->release();
    return static_cast<float>(length);
}

void FMODAudioManager::setPitch(int id, float pitch) {
    auto entry = sounds_.find(id);
    if (entry == sounds_.end()) return;
    sound::OpenState state = sound::OpenState::Loading;
    entry->second.sound->getOpenState(&state);
    // A stream in use reports Playing, and the change goes to its channel. Otherwise the value is
    // stored in the entry, where start picks it up for an effect still opening.
    if (state == sound::OpenState::Playing && entry->second.channel) {
        entry->second.channel->setPitch(pitch);
    } else {
        entry->second.pitch = pitch;
    }
}

// The fraction is dropped, so 1500.7 seeks to 1500. An effect that has not started is left alone
// and the position is not kept.
void FMODAudioManager::setCurrentTime(int id, float milliseconds) {
    auto entry = sounds_.find(id);
    if (entry != sounds_.end() && entry->second.channel)
        entry->second.channel->setPosition(static_cast<unsigned int>(milliseconds), sound::TIMEUNIT_MS);
}

// Creates a filter and hands it to the sound's entry, which then owns it until erase or
// removeAllEffects releases it. It takes hold at once on a started effect; on one still opening,
// start attaches it.
void FMODAudioManager::addSoundEffect(int id, int dspType, float first, float second) {
    sound::DSP* dsp = nullptr;
    lowLevel_->createDSPByType(dspType, &dsp);
    if (!dsp) return;
    dsp->setParameterFloat(0, first);
    // Only echo and reverb receive the second value; for other types it is ignored.
    if (dspType == sound::DSP_TYPE_ECHO || dspType == sound::DSP_TYPE_SFXREVERB) dsp->setParameterFloat(1, second);
    auto entry = sounds_.find(id);
    if (entry == sounds_.end()) {
        dsp->release();  // nothing would ever own it
        return;
    }
    if (entry->second.channel) entry->second.channel->addDSP(0, dsp);
    if (entry->second.dsp) entry->second.dsp->release();
    entry->second.dsp = dsp;
}

void FMODAudioManager::removeAllEffects(int id) {
    auto entry = sounds_.find(id);
    if (entry == sounds_.end() || !entry->second.channel) return;
    sound::DSP* dsp = nullptr;
    entry->second.channel->getDSP(0, &dsp);
    if (!dsp) return;
    entry->second.channel->removeDSP(dsp);
    // Forgetting the pointer keeps erase from releasing the same filter again.
    if (entry->second.dsp == dsp) entry->second.dsp = nullptr;
    dsp->release();
}

// The bank handle is not kept: events are looked up by name through the studio system, and
// clearBanks unloads all banks together.
void FMODAudioManager::loadBank(const std::string& name) {
    sound::studio::Bank* bank = nullptr;
    studio_->loadBankFile((kPackagedPrefix + name).c_str(), 0, &bank);
}

void FMODAudioManager::clearBanks() { studio_->unloadAll(); }

// Each call creates a new instance, so one event can sound several times at once. An unknown name
// gives null.
sound::studio::EventInstance* FMODAudioManager::getEvent(const std::string& name) {
    sound::studio::EventDescription* description = nullptr;
    studio_->getEvent(name.c_str(), &description);
    if (!description) return nullptr;
    sound::studio::EventInstance* instance = nullptr;
    description->createInstance(&instance);
    return instance;
}

sound::studio::EventInstance* FMODAudioManager::playBankEffect(const std::string& name) {
    sound::studio::EventInstance* instance = getEvent(name);
    if (instance) instance->start();
    return instance;
}

// Pauses what is playing and remembers exactly those channels. Something already paused is not
// recorded, so it stays paused when the app returns.
void FMODAudioManager::enteredBackground() {
    bool paused = false;
    // Music needs its own step, as the loop below sees only channels held in table entries.
    if (musicChannel_ && musicChannel_->getPaused(&paused) == sound::Result::Ok && !paused) {
        musicChannel_->setPaused(true);
        backgroundPaused_.push_back(musicChannel_);
    }
    for (auto& [key, info] : sounds_) {
        if (!info.channel) continue;
        paused = false;
        if (info.channel->getPaused(&paused) == sound::Result::Ok && !paused) {
            info.channel->setPaused(true);
            backgroundPaused_.push_back(info.channel);
        }
    }
    lowLevel_->mixerSuspend();
}

void FMODAudioManager::willEnterForeground() {
    // The mixer is resumed first, so the channels continue on a running mixer.
    lowLevel_->mixerResume();
    for (sound::Channel* channel : backgroundPaused_) channel->setPaused(false);
    // Emptied so that the next return does not resume channels from this round.
    backgroundPaused_.clear();
}

} // namespace zl
