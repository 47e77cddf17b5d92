// zl::Shared's start-up driver and the director set-up it runs.
#include <cstdlib>
#include <ctime>

#include "core/Achievements.h"
#include "core/Debugger.h"
#include "core/GamePropertiesLoader.h"
#include "core/MetaDataStore.h"
#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "net/AutoUpdateManager.h"
#include "parents/ZeltoAccountController.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"

namespace zl {

// Runs the start-up steps in a fixed order and returns false only when the game properties fail to
// load. By then the audio settings, the session count, the debugger and the achievements are
// already in place, but the language, auto-update, menu callback and metadata steps have not run,
// so a caller must not go on to the menu.
bool Shared::initGame(Achievements* achievements, std::function<void()> goToMenu) {
    NativeManager::shared()->setAVAudioSessionCategoryPlayback();
    NativeManager::shared()->startIgnoringHeadphonesPlayButton();
    logLocalyticsInstalledGames();
    ZLocalytics::setDimension("china", 8);
    // Seeds the drand48/lrand48 family, not rand(). The seed has one-second resolution, so two
    // launches within the same second draw the same sequence.
    srand48(static_cast<long>(std::time(nullptr)));

    auto* defaults = engine::UserDefault::getInstance();
    // The read falls back to 0, so the first launch stores 1. The flush comes before
    // loadProperties, so a launch that fails there is still counted.
    defaults->setIntegerForKey("numberOfSessions", defaults->getIntegerForKey("numberOfSessions", 0) + 1);
    defaults->setBoolForKey("inHTML", false);
    defaults->flush();

    Debugger::init();
    // Read after Debugger::init so that whatever it sets up is seen here. Both conditions must
    // hold, and the text must be exactly "all".
    downloadAllLanguages = Debugger::languageOnOff && Debugger::languageText == "all";
    setAchievements(achievements);
    if (!GamePropertiesLoader::loadProperties()) return false;  // start-up cannot go on
    initLang();
    engine::Device::setKeepScreenOn(true);
    // An empty key means no update run at all.
    if (!autoUpdaterKey.empty()) AutoUpdateManager::shared()->run(autoUpdaterKey);
    ZeltoAccountController::setGotoMenuCallback(goToMenu);
    const int environment = Debugger::getEnviroment(false);
    // Environments 1 and 2 are reported as "Debug", every other value as "Release".
    ZLocalytics::setDimension(environment == 2 || environment == 1 ? "Debug" : "Release", 0);
    MetaDataStore::init();
    return true;
}

// Both string arguments are ignored. A view the director already has is kept, and one is created
// only when there is none.
void Shared::initDirector(const std::string&, const std::string&) {
    auto* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("My Game"));
    engine::GLView* view = director->getOpenGLView();
    view->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::NO_BORDER);
    const engine::Size frame = view->getFrameSize();
    float scale = 1.0f;
    if (frame.height > 768 && retinaAllowed) {
        setRetinaMode(true);
        // The scale follows isRetina() as read back after the request, not the request itself:
        // 1536 / 768 gives 2 when the mode is on, otherwise 1.
        scale = isRetina() ? 1536.0f / 768.0f : 1.0f;
    } else {
        setRetinaMode(false);
    }
    director->setContentScaleFactor(scale);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    loadSpritesToCache();
}

void Shared::loadSpritesToCache() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/general1.plist"); }

void Shared::logLocalyticsInstalledGames() {
    const engine::ValueMap promo = engine::FileUtils::getInstance()->getValueMapFromFile("zllists/Promo.plist");
    std::vector<std::string> installed;
    for (const auto& [name, entry] : promo) {
        const engine::ValueMap& app = entry.asValueMap();
        const auto scheme = app.find("urlscheme");
        const std::string text = scheme == app.end() ? std::string() : scheme->second.asString();
        if (!NativeManager::shared()->canOpenUrl(text)) continue;
        // Drop the ":" and "//" that end every scheme; a shorter one is kept whole.
        installed.push_back(text.size() >= 3 ? text.substr(0, text.size() - 3) : text);
    }
    ZLocalytics::setValues(getGameName() + " [Android]", installed, Localytics_Scope_Application);
}

// Asks for the plist on each call and keeps no copy here. A missing GameName gives an empty
// string, which callers then put into their own text as it is.
std::string Shared::getGameName() {
    const engine::ValueMap info = engine::FileUtils::getInstance()->getValueMapFromFile("ZeltoInfo.plist");
    const auto name = info.find("GameName");
    return name == info.end() ? std::string() : name->second.asString();
}

} // namespace zl
