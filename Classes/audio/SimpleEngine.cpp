/*
 * Plays effects and music through the engine's simple audio engine, a singleton that has one
 * volume for all effects. Effect ids come from that engine, and the volume calls that take an id
 * act on the shared level instead. The play call with a callback also starts a delay on a private
 * node, which this object holds from construction to destruction.
 */
#include "audio/SimpleEngine.h"

#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/UserDefault.h"

namespace zl::SoundEngine {
namespace {
engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
} // namespace

// create() returns an autoreleased node, so without retain() it would be gone before the first
// delay is started. The destructor gives this reference back.
SimpleEngine::SimpleEngine() : node_(engine::Node::create()) {
    if (node_) node_->retain();
}

SimpleEngine::~SimpleEngine() {
    if (!node_) return;
    // A pending length timer would keep the node alive in the action manager.
    node_->stopAllActions();
    node_->release();
}

SimpleEngine* SimpleEngine::getInstance() {
    static SimpleEngine* instance = new SimpleEngine;  // never destroyed
    return instance;
}

// The requested volume is ignored: each effect starts with pitch 1.0, pan 0.0 and gain 1.0.
int SimpleEngine::playEffect(const char* file, bool loop, float) {
    return static_cast<int>(audio()->playEffect(file, loop, 1.0f, 0.0f, 1.0f));
}

// One set of fields serves all effects, so each call replaces the file, tag and callback kept from
// the one before. A null file is stored as an empty string, since a std::string cannot be built
// from null.
int SimpleEngine::playEffect(const char* file, Callback onEnd, int tag, bool loop, float volume) {
    const int id = playEffect(file, loop, volume);
    lastFile_ = file ? file : "";
    tag_ = tag;
    onEnd_ = std::move(onEnd);
    if (onEnd_ && node_) {
        // An estimate from the file size (about 8 kbit/s); the callback itself
        // is kept but never called here.
        const std::string bytes = engine::FileUtils::getInstance()->getStringFromFile(lastFile_);
        // The integer division comes first, so only whole thousands of bytes count: 2500 bytes
        // give 2 * 8 = 16.
        const float seconds = static_cast<float>(bytes.size() / 1000 * 8);
        engine::log("MP3 LENGTH %f", seconds);
        node_->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([] {})));
    }
    return id;
}

void SimpleEngine::stopEffect(unsigned int id) { audio()->stopEffect(id); }
void SimpleEngine::pauseEffect(int id) { audio()->pauseEffect(static_cast<unsigned int>(id)); }
void SimpleEngine::resumeEffect(int id) { audio()->resumeEffect(static_cast<unsigned int>(id)); }
float SimpleEngine::getEffectVolume(int) { return audio()->getEffectsVolume(); }
// Changes the level of all effects, whichever id is given.
void SimpleEngine::setEffectVolume(int, float volume) { audio()->setEffectsVolume(volume); }
void SimpleEngine::stopAllEffects() { audio()->stopAllEffects(); }
void SimpleEngine::pauseAllEffects() { audio()->pauseAllEffects(); }
void SimpleEngine::resumeAllEffects() { audio()->resumeAllEffects(); }

// The track is started even when sound is disabled and then paused, so a later
// resumeBackgroundMusic() has something to resume. A missing setting counts as enabled.
void SimpleEngine::playBackgroundMusic(const char* file, bool loop) {
    audio()->playBackgroundMusic(file, loop);
    if (!engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", true)) pauseBackgroundMusic();
}

void SimpleEngine::stopBackgroundMusic() { audio()->stopBackgroundMusic(); }
void SimpleEngine::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }
void SimpleEngine::resumeBackgroundMusic() { audio()->resumeBackgroundMusic(); }
bool SimpleEngine::isBackgroundMusicPlaying() { return audio()->isBackgroundMusicPlaying(); }
void SimpleEngine::doSetEffectsVolume(float volume) { audio()->setEffectsVolume(volume); }
void SimpleEngine::doSetBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }

} // namespace zl::SoundEngine
