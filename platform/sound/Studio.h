#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound/Types.h"

namespace sound::studio {

class Bank;
class EventDescription;
class EventInstance;

// The event layer above the low-level system.  It owns one low-level system,
// whose update it runs (so channel end reports arrive inside update()).
//
// A bank file is UTF-8 text, one event a line: "event:/Name = sound/file.mp3".
// Blank lines and lines starting with '#' are skipped; a relative sound path
// is taken from the bank file's folder.  Starting an instance plays its sound.
class System {
public:
    static Result create(System** out, unsigned int headerVersion);
    Result release();

    Result getCoreSystem(sound::System** core);
    Result initialize(int maxChannels, unsigned int studioFlags, unsigned int flags, void* extraDriverData);
    Result update();

    Result loadBankFile(const char* path, unsigned int flags, Bank** bank);
    Result unloadAll();
    Result getEvent(const char* path, EventDescription** description);

    [[nodiscard]] unsigned int headerVersion() const { return headerVersion_; }

private:
    friend class Bank;
    friend class EventDescription;
    friend class EventInstance;
    System() = default;
    ~System();

    sound::System* core_ = nullptr;
    unsigned int headerVersion_ = 0;
    std::vector<std::unique_ptr<Bank>> banks_;
    std::map<std::string, std::unique_ptr<EventDescription>> events_;
    std::vector<std::unique_ptr<EventInstance>> instances_;
};

class Bank {
public:
    Result unload();

private:
    friend class System;
    explicit Bank(System* owner) : owner_(owner) {}
    System* owner_;
    std::map<std::string, std::string> events_;  // event path -> sound file
};

class EventDescription {
public:
    Result createInstance(EventInstance** instance);
    [[nodiscard]] const std::string& soundPath() const { return soundPath_; }

private:
    friend class System;
    EventDescription(System* owner, std::string soundPath) : owner_(owner), soundPath_(std::move(soundPath)) {}
    System* owner_;
    std::string soundPath_;
};

class EventInstance {
public:
    Result start();
    Result stop();
    Result release();
    [[nodiscard]] bool isPlaying() const;

private:
    friend class EventDescription;
    EventInstance(System* owner, std::string soundPath) : owner_(owner), soundPath_(std::move(soundPath)) {}
    System* owner_;
    std::string soundPath_;
    Sound* sound_ = nullptr;
    Channel* channel_ = nullptr;
};

} // namespace sound::studio
