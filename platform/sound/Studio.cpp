/*
 * Maps event names from text bank files to sound files and plays them through the core system.
 * loadBankFile fills events_, getEvent finds a description, createInstance makes an instance from
 * it, and start opens the sound and plays it on a core channel. The studio System owns banks,
 * descriptions and instances; callers get raw pointers that die with the unload or release call
 * that drops the object. Nothing here takes a lock.
 */
#include "sound/Studio.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "sound/Channel.h"
#include "sound/Sound.h"
#include "sound/System.h"

namespace sound::studio {
namespace {

// Strips blanks at both ends, including the carriage return that getline leaves from CRLF files.
// Text made only of blanks becomes empty.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

Result System::create(System** out, unsigned int headerVersion) {
    if (!out) return Result::ErrInvalidParam;
    auto* made = new System;
    made->headerVersion_ = headerVersion;
    sound::System::create(&made->core_);
    *out = made;
    return Result::Ok;
}

System::~System() = default;

Result System::release() {
    // Instances hold raw pointers to core sounds and channels, so they go before the core that
    // owns those objects.
    instances_.clear();
    events_.clear();
    banks_.clear();
    if (core_) core_->release();
    delete this;
    return Result::Ok;
}

Result System::getCoreSystem(sound::System** core) {
    if (!core) return Result::ErrInvalidParam;
    *core = core_;
    return Result::Ok;
}

Result System::initialize(int maxChannels, unsigned int, unsigned int flags, void* extraDriverData) {
    return core_->init(maxChannels, flags, extraDriverData);
}

Result System::update() { return core_->update(); }

Result System::loadBankFile(const char* path, unsigned int, Bank** bank) {
    if (bank) *bank = nullptr;
    if (!path) return Result::ErrInvalidParam;
    const std::string resolved = resolvePath(path);
    std::ifstream in(resolved);
    if (!in) return Result::ErrFileNotFound;
    // The bank is filled on the side and registered only after the last line. A bad line returns
    // ErrFormat with events_ unchanged, and the half-read bank is freed.
    auto made = std::unique_ptr<Bank>(new Bank(this));
    const auto folder = std::filesystem::path(resolved).parent_path();
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first '=' splits the line, so the file name may contain more of them.
        const auto equals = line.find('=');
        if (equals == std::string::npos) return Result::ErrFormat;
        const std::string name = trim(line.substr(0, equals));
        std::filesystem::path file = trim(line.substr(equals + 1));
        if (name.empty() || file.empty()) return Result::ErrFormat;
        if (file.is_relative()) file = folder / file;
        // Within one bank the last line for a name wins. In banks/main.txt, "event:/Hit = hit.wav"
        // maps event:/Hit to banks/hit.wav.
        made->events_[name] = file.string();
    }
    // A name already loaded from another bank is replaced, which destroys its old description and
    // leaves pointers to it dangling.
    for (const auto& [name, file] : made->events_)
        events_[name] = std::unique_ptr<EventDescription>(new EventDescription(this, file));
    if (bank) *bank = made.get();
    banks_.push_back(std::move(made));
    return Result::Ok;
}

Result System::unloadAll() {
    instances_.clear();
    events_.clear();
    banks_.clear();
    return Result::Ok;
}

Result System::getEvent(const char* path, EventDescription** description) {
    if (!description) return Result::ErrInvalidParam;
    *description = nullptr;
    if (!path) return Result::ErrInvalidParam;
    const auto found = events_.find(path);
    if (found == events_.end()) return Result::ErrEventNotFound;
    *description = found->second.get();
    return Result::Ok;
}

Result Bank::unload() {
    // The names are read from this bank's own map, so this must finish before the bank is erased.
    for (const auto& [name, file] : events_) owner_->events_.erase(name);
    std::erase_if(owner_->banks_, [this](auto& b) { return b.get() == this; });  // deletes this
    return Result::Ok;
}

Result EventDescription::createInstance(EventInstance** instance) {
    if (!instance) return Result::ErrInvalidParam;
    // The instance copies the sound path and so can still start after its description is unloaded.
    auto made = std::unique_ptr<EventInstance>(new EventInstance(owner_, soundPath_));
    *instance = made.get();
    owner_->instances_.push_back(std::move(made));
    return Result::Ok;
}

Result EventInstance::start() {
    // The sound is opened on the first start and kept for later ones. A failed open leaves sound_
    // null, so the next start tries again.
    if (!sound_) {
        const Result opened = owner_->core_->createSound(soundPath_.c_str(), MODE_LOOP_OFF, nullptr, &sound_);
        if (opened != Result::Ok) return opened;
    }
    // Starting again restarts: the earlier channel is stopped before its handle is overwritten.
    if (channel_) channel_->stop();
    return owner_->core_->playSound(sound_, nullptr, false, &channel_);
}

Result EventInstance::stop() {
    if (channel_) channel_->stop();
    channel_ = nullptr;
    return Result::Ok;
}

bool EventInstance::isPlaying() const {
    bool playing = false;
    if (channel_) channel_->isPlaying(&playing);
    return playing;
}

Result EventInstance::release() {
    // The channel is stopped and forgotten before its sound is freed.
    stop();
    if (sound_) sound_->release();
    sound_ = nullptr;
    std::erase_if(owner_->instances_, [this](auto& i) { return i.get() == this; });  // deletes this
    return Result::Ok;
}

} // namespace sound::studio
