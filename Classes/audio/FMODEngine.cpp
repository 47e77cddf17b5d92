/*
 * Connects the sound back-end interface to the FMOD audio manager, to which the playback, filter
 * and bank calls are forwarded. What is done here is small: arguments are reordered, default pitch
 * and pan are filled in, and filter kinds are translated to DSP types. The object holds no
 * playback state, so the ids returned by the play calls come from the manager and go back to it
 * unchanged in later calls.
 */
#include "audio/FMODEngine.h"

#include "audio/FMODAudioManager.h"

namespace zl::SoundEngine {
namespace {
FMODAudioManager* manager() { return FMODAudioManager::getInstance(); }
} // namespace

// Kinds without a DSP type still need their 0 entry, because setSoundFilter() looks them up with
// at(), which throws for a missing key.
const std::map<FilterType, int> FMODEngine::_typeMap = {
    {FilterLowPass, 3}, {FilterHighPass, 5}, {Filter2, 0},          {Filter3, 0},    {Filter4, 0},
    {Filter5, 0},       {Filter6, 0},        {FilterPitchShift, 13}, {FilterEcho, 6}, {FilterReverb, 19},
};

FMODEngine* FMODEngine::getInstance() {
    static FMODEngine* instance = new FMODEngine;  // never destroyed
    return instance;
}

// The trailing 1.0f and 0.0f are normal pitch and centred pan.
int FMODEngine::playEffect(const char* file, bool loop, float volume) {
    return manager()->playEffect(file, loop, volume, 1.0f, 0.0f);
}

int FMODEngine::playEffect(const char* file, Callback onEnd, int tag, bool loop, float volume) {
    return manager()->playEffect(file, std::move(onEnd), tag, loop, volume, 1.0f, 0.0f);
}

// The interface passes pitch, pan, gain, but the manager expects gain, pitch, pan. For example,
// (1.5, -0.5, 0.8) is sent on as (0.8, 1.5, -0.5). All three are floats, so the compiler would not
// notice a swap.
int FMODEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    return manager()->playEffect(file.c_str(), loop, gain, pitch, pan);
}

int FMODEngine::playEffectSync(const char* file, bool loop, float volume) {
    return manager()->playEffectSync(file, loop, volume, 1.0f, 0.0f);
}

int FMODEngine::playEffectSync(const char* file, Callback onEnd, int tag, bool loop, float volume) {
    return manager()->playEffectSync(file, std::move(onEnd), tag, loop, volume, 1.0f, 0.0f);
}

void FMODEngine::syncFlush() { manager()->syncFlush(); }
void FMODEngine::stopEffect(unsigned int id) { manager()->stopEffect(id); }
void FMODEngine::pauseEffect(int id) { manager()->pauseEffect(id); }
void FMODEngine::resumeEffect(int id) { manager()->resumeEffect(id); }
float FMODEngine::getEffectVolume(int id) { return manager()->getEffectVolume(id); }
void FMODEngine::setEffectVolume(int id, float volume) { manager()->setEffectVolume(id, volume); }
void FMODEngine::stopAllEffects() { manager()->stopAllEffects(); }
void FMODEngine::pauseAllEffects() { manager()->pauseAllEffects(); }
void FMODEngine::resumeAllEffects() { manager()->resumeAllEffects(); }
void FMODEngine::doSetEffectsVolume(float volume) { manager()->setEffectsVolume(volume); }
void FMODEngine::playBackgroundMusic(const char* file, bool loop) { manager()->playBackgroundMusic(file, loop, {}); }

// The manager's play call takes no volume, so the level is set in a second step, through the same
// manager call that doSetBackgroundMusicVolume() uses.
void FMODEngine::playBackgroundMusicWithCallback(const char* file, Callback onEnd, bool loop, float volume) {
    manager()->playBackgroundMusic(file, loop, std::move(onEnd));
    manager()->setBackgroundMusicVolume(volume);
}

void FMODEngine::stopBackgroundMusic() { manager()->stopBackgroundMusic(); }
void FMODEngine::pauseBackgroundMusic() { manager()->pauseBackgroundMusic(); }
void FMODEngine::resumeBackgroundMusic() { manager()->resumeBackgroundMusic(); }
bool FMODEngine::isBackgroundMusicPlaying() { return manager()->isBackgroundMusicPlaying(); }
void FMODEngine::doSetBackgroundMusicVolume(float volume) { manager()->setBackgroundMusicVolume(volume); }
void FMODEngine::setPitch(int id, float pitch) { manager()->setPitch(id, pitch); }
void FMODEngine::setCurrentTime(int id, float time) { manager()->setCurrentTime(id, time); }

// The lookup comes first, so an unknown kind throws before the manager is touched. A kind mapped
// to 0 is still forwarded. FilterEcho, for example, arrives as type 6 with its two parameters
// converted to float.
void FMODEngine::setSoundFilter(int id, SoundFilter filter) {
    const int dspType = _typeMap.at(filter.type);
    manager()->addSoundEffect(id, dspType, static_cast<float>(filter.first), static_cast<float>(filter.second));
}

void FMODEngine::removeAllFilters(int id) { manager()->removeAllEffects(id); }
float FMODEngine::getLength(const char* file) { return manager()->getLength(file); }
int FMODEngine::playReverse(const char* file, Callback onEnd) { return manager()->playReverse(file, std::move(onEnd)); }
void FMODEngine::loadBank(const std::string& name) { manager()->loadBank(name); }
void FMODEngine::clearBanks() { manager()->clearBanks(); }
// The result is a flag, not an effect id, so it must not be passed to stopEffect() or the other
// calls that take an id.
int FMODEngine::playBankEffect(const std::string& name) { return manager()->playBankEffect(name) ? 1 : 0; }

} // namespace zl::SoundEngine
