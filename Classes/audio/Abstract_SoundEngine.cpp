/*
 * Supplies do-nothing defaults for the operations a back-end may leave out, and handles the stored
 * volume settings itself. Volume changes are optionally saved, then handed to the back-end's doSet
 * methods.
 */
#include "audio/Abstract_SoundEngine.h"

#include "engine/UserDefault.h"

namespace zl::SoundEngine {

void Abstract_SoundEngine::playBackgroundMusicWithCallback(const char*, Callback, bool, float) {}
// Returns -1 for no effect, whereas the reverse and bank defaults return 0.
int Abstract_SoundEngine::playEffect(const std::string&, bool, float, float, float) { return -1; }
void Abstract_SoundEngine::setPitch(int, float) {}
void Abstract_SoundEngine::setCurrentTime(int, float) {}
void Abstract_SoundEngine::setSoundFilter(int, SoundFilter) {}
void Abstract_SoundEngine::removeAllFilters(int) {}
void Abstract_SoundEngine::uncacheAllExcept(int) {}
float Abstract_SoundEngine::getLength(const char*) { return 0.0f; }
int Abstract_SoundEngine::playReverse(const char*, Callback) { return 0; }
void Abstract_SoundEngine::loadBank(const std::string&) {}
int Abstract_SoundEngine::playBankEffect(const std::string&) { return 0; }

void Abstract_SoundEngine::setEffectsVolume(float volume, bool save) {
    if (save) {
        auto* defaults = engine::UserDefault::getInstance();
        defaults->setFloatForKey("EffectsVolume", volume);
        defaults->flush();
    }
    // Runs whether or not the value was saved, so an unsaved change is still heard.
    doSetEffectsVolume(volume);
}

void Abstract_SoundEngine::setBackgroundMusicVolume(float volume, bool save) {
    if (save) {
        auto* defaults = engine::UserDefault::getInstance();
        defaults->setFloatForKey("BackgroundMusicVolume", volume);
        defaults->flush();
    }
    doSetBackgroundMusicVolume(volume);
}

// Reads the stored setting, not the back-end: after saving 0.8 and setting 0.3 unsaved, this still
// returns 0.8.
float Abstract_SoundEngine::getBackgroundMusicVolume() {
    return engine::UserDefault::getInstance()->getFloatForKey("BackgroundMusicVolume", 1.0f);
}

std::string Abstract_SoundEngine::getPlatformCorrectPath(const char* file) { return file ? file : ""; }

} // namespace zl::SoundEngine
