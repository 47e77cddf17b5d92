/*
 * Gives the program one entry point for sound and passes most calls straight to the current
 * back-end. It starts with a simple back-end that it owns; setAudioEngine() can replace this with
 * one it does not own. The pointer is used without a null check, so a back-end must be in place at
 * all times. Bank calls and music preloading also depend on Shared::audioType, and the volume
 * getters read the stored settings instead of asking the back-end.
 */
#include "audio/SoundsController.h"

#include "audio/SimpleEngine.h"
#include "core/Shared.h"
#include "engine/SimpleAudioEngine.h"
#include "engine/UserDefault.h"

namespace zl {

SoundsController* SoundsController::instance_ = nullptr;

// The default back-end is one of the facade's own, not the simple back-end's
// singleton.
SoundsController::SoundsController()
    : defaultEngine_(std::make_unique<SoundEngine::SimpleEngine>()), engine_(defaultEngine_.get()) {}

// Clearing the pointer lets a later shared() build a new facade instead of returning a deleted
// one.
SoundsController::~SoundsController() {
    if (instance_ == this) instance_ = nullptr;
}

// The caller gets a plain pointer without an added reference, so it must not release it. Creation
// is not locked, which is why first use also belongs on the main thread.
SoundsController* SoundsController::shared() {
    if (!instance_) instance_ = new SoundsController;  // lives as long as the process
    return instance_;
}

int SoundsController::playEffect(const char* file, bool loop) { return engine_->playEffect(file, loop, 1.0f); }

// Being static, this overload has no object of its own and goes through shared(), which creates
// the facade on first use. Passing a volume as third argument selects it over the member version,
// which plays at 1.0.
int SoundsController::playEffect(const char* file, bool loop, float volume) {
    return shared()->engine_->playEffect(file, loop, volume);
}

int SoundsController::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    return engine_->playEffect(file, loop, pitch, pan, gain);
}

int SoundsController::playEffect(const char* file, Callback onEnd, int tag, bool loop) {
    return engine_->playEffect(file, std::move(onEnd), tag, loop, 1.0f);
}

// Same back-end call as the overload with a tag, but the tag is fixed at 0 and the caller chooses
// the volume.
int SoundsController::playWithCallback(const char* file, Callback onEnd, bool loop, float volume) {
    return engine_->playEffect(file, std::move(onEnd), 0, loop, volume);
}

int SoundsController::playEffectSync(const char* file, bool loop, float volume) {
    return engine_->playEffectSync(file, loop, volume);
}

int SoundsController::playEffectSync(const char* file, Callback onEnd, int tag, bool loop, float volume) {
    return engine_->playEffectSync(file, std::move(onEnd), tag, loop, volume);
}

void SoundsController::syncFlush() { engine_->syncFlush(); }
int SoundsController::playReverse(const char* file, Callback onEnd) { return engine_->playReverse(file, std::move(onEnd)); }
// Ids are meaningful only to the back-end that issued them, so those obtained before a
// setAudioEngine() call should not be used after it.
void SoundsController::stopEffect(unsigned int id) { engine_->stopEffect(id); }
void SoundsController::pauseEffect(int id) { engine_->pauseEffect(id); }
void SoundsController::resumeEffect(int id) { engine_->resumeEffect(id); }
float SoundsController::getEffectVolume(int id) { return engine_->getEffectVolume(id); }
void SoundsController::setEffectVolume(int id, float volume) { engine_->setEffectVolume(id, volume); }
void SoundsController::stopAllEffects() { engine_->stopAllEffects(); }
void SoundsController::pauseAllEffects() { engine_->pauseAllEffects(); }
void SoundsController::resumeAllEffects() { engine_->resumeAllEffects(); }
void SoundsController::setPitch(int id, float pitch) { engine_->setPitch(id, pitch); }
void SoundsController::setCurrentTime(int id, float time) { engine_->setCurrentTime(id, time); }
// With the FMOD back-end, a filter kind missing from its table throws std::out_of_range through
// this call.
void SoundsController::setSoundFilter(int id, SoundEngine::SoundFilter filter) { engine_->setSoundFilter(id, filter); }
void SoundsController::removeAllFilters(int id) { engine_->removeAllFilters(id); }
void SoundsController::uncacheAllExcept(int id) { engine_->uncacheAllExcept(id); }
float SoundsController::getLength(const char* file) { return engine_->getLength(file); }

void SoundsController::playBackgroundMusic(const char* file, bool loop) { engine_->playBackgroundMusic(file, loop); }

void SoundsController::playBackgroundMusicWithCallback(const char* file, Callback onEnd) {
    engine_->playBackgroundMusicWithCallback(file, std::move(onEnd), false, 1.0f);
}

void SoundsController::stopBackgroundMusic() { engine_->stopBackgroundMusic(); }
void SoundsController::pauseBackgroundMusic() { engine_->pauseBackgroundMusic(); }
void SoundsController::resumeBackgroundMusic() { engine_->resumeBackgroundMusic(); }
bool SoundsController::isBackgroundMusicPlaying() { return engine_->isBackgroundMusicPlaying(); }
int SoundsController::getMusicId() { return engine_->getMusicId(); }

// Reads the saved setting, not the level the back-end is using now; 1.0 is returned when nothing
// has been saved.
float SoundsController::getEffectsVolume() {
    return engine::UserDefault::getInstance()->getFloatForKey("EffectsVolume", 1.0f);
}

float SoundsController::getBackgroundMusicVolume() {
    return engine::UserDefault::getInstance()->getFloatForKey("BackgroundMusicVolume", 1.0f);
}

// Nothing is stored here: the save flag is handed to the back-end together with the volume.
void SoundsController::setEffectsVolume(float volume, bool save) { engine_->setEffectsVolume(volume, save); }
void SoundsController::setBackgroundMusicVolume(float volume, bool save) { engine_->setBackgroundMusicVolume(volume, save); }

// Bypasses engine_, so the audio type alone decides whether anything is preloaded, not the
// installed back-end.
void SoundsController::preloadBackgroundMusic(const char* file) {
    if (Shared::audioType == 0) engine::SimpleAudioEngine::getInstance()->preloadBackgroundMusic(file);
}

void SoundsController::unloadEffect(const char* file) { engine::SimpleAudioEngine::getInstance()->unloadEffect(file); }

// The test looks at the audio type, not at engine_, so start-up code has to keep the two in step:
// type 3 together with a back-end that handles banks.
void SoundsController::loadBank(const std::string& name) {
    if (Shared::audioType == 3) engine_->loadBank(name);
}

void SoundsController::clearBanks() {
    if (Shared::audioType == 3) engine_->clearBanks();
}

// With the FMOD back-end, 0 can mean either that the audio type is not 3 or that the event is
// unknown; a caller cannot tell the two apart.
int SoundsController::playBankEffect(const std::string& name) {
    return Shared::audioType == 3 ? engine_->playBankEffect(name) : 0;
}

} // namespace zl
