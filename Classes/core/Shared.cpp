#include "core/Shared.h"

#include <cmath>
#include <cstdlib>

#include <boost/thread/locks.hpp>

#include "audio/SoundsController.h"
#include "core/Achievements.h"
#include "core/DataStorage.h"
#include "core/DataResult.h"
#include "core/Debugger.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/UserDefault.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "parents/AccountRequest.h"
#include "parents/AchievementsSended.h"
#include "parents/ZeltoAccountController.h"
#include "text/Translator.h"
#include "ui/Director.h"
#include "core/TextureUtils.h"

namespace zl {

std::string Shared::gameId;
int Shared::gameLevelsCount = 0;
int Shared::gameExtraLevelsCount = 0;
bool Shared::retinaAllowed = true;
bool Shared::retinaGame = true;
bool Shared::retinaModeSet = false;
bool Shared::fakeRetinaGame = false;
bool Shared::rtlAllowed = false;
bool Shared::rtlActive = false;
std::string Shared::langString;
std::vector<std::string> Shared::paths;
std::vector<std::string> Shared::customPaths;
std::vector<std::string> Shared::packages;
std::string Shared::autoUpdaterKey;
bool Shared::downloadAllLanguages = false;
int Shared::audioType = 0;
Achievements* Shared::achievementsInstance = nullptr;
Director* Shared::directorInstance = nullptr;
bool Shared::shouldResetLevels = false;
bool Shared::extraContentAvailable = false;
MuteManager* Shared::muteManager = nullptr;
int Shared::profileNumberOfChilds = 0;
int Shared::lastIncrementedPoints = 0;
bool Shared::lastIncrementRight = false;

void Shared::setNumberOfLevelsCount(int levels, int extraLevels) {
    gameLevelsCount = levels;
    gameExtraLevelsCount = extraLevels;
}

int Shared::getNumberOfLevelsCount(bool extra) { return extra ? gameExtraLevelsCount : gameLevelsCount; }

void Shared::addLangPath(const std::string& folder) { tr.addSearchPath(folder); }

void Shared::initLang() {
    addLangPath("zllang");
    addLangPath("lang");
    const auto codes = NativeManager::shared()->getListOfLanguageCodes();
    const std::string device = codes.empty() ? std::string() : codes.front();

    if (Debugger::flag9) {
        DataResult stored("testLanguageIndex", true, 0);
        int index = stored;
        if (index < 0 || index >= kTestLanguageCount) index = 0;
        if (!setLang_(kTestLanguages[index])) setLang_("en");
        stored = index + 1 < kTestLanguageCount ? index + 1 : 0;
    } else {
        DataResult("testLanguageIndex", true, 0) = 0;
        if (Debugger::languageOnOff) {
            if (!setLang_(Debugger::languageText)) setLang_("en");
        } else {
            const std::string saved = engine::UserDefault::getInstance()->getStringForKey("set-0", "");
            if (!setLang_(saved) && !setLang_(device) && !setLang_(device.substr(0, 2))) setLang_("en");
        }
    }
    initSearchPaths(langString);
}

bool Shared::setLang_(const std::string& code) {
    setLangString(code);
    const bool accepted = tr.setLanguage(code);
    if (accepted) ZLocalytics::setDimension(code, 7);
    return accepted;
}

void Shared::setLangString(const std::string& code) {
    rtlActive = rtlAllowed && (code == "ar" || code == "he");
    langString = code;
    initSearchPaths(code);
    auto* sounds = SoundsController::shared();
    sounds->uncacheAllExcept(sounds->getMusicId());
}

void Shared::initSearchPaths(const std::string& code) {
    const std::string t = getWritablePath();
    const std::string w = getWritablePathLibrary();
    const std::string all = "/assets/all";
    const std::string lang = "/assets/" + code;

    paths = customPaths;
    const auto pair = [](const std::string& suffix, const std::string& a, const std::string& b) {
        paths.push_back(a + suffix);
        paths.push_back(b + suffix);
    };
    pair(all, t, w);
    pair(lang, t, w);
    const auto resolution = [&](const std::string& hd, const std::string& zlhd) {
        pair(all + "/" + hd, t, w);
        pair(lang + "/" + hd, t, w);
        pair(all + "/" + zlhd, t, w);
        pair(lang + "/" + zlhd, t, w);
        paths.push_back(hd);
        paths.push_back(zlhd);
    };
    if (isRetina()) resolution("HD", "zlHD");
    resolution("SD", "zlSD");
    engine::FileUtils::getInstance()->setSearchPaths(paths);
}

void Shared::pushCustomDir(const std::string& folder) {
    paths.push_back(folder);
    customPaths.push_back(folder);
    engine::FileUtils::getInstance()->setSearchPaths(paths);
}

std::string Shared::getWritablePath() { return engine::FileUtils::getInstance()->getWritablePath() + "tmp"; }

std::string Shared::getWritablePathLibrary() { return engine::FileUtils::getInstance()->getWritablePath(); }

std::vector<std::string> Shared::getAllLanguages() {
    auto* files = engine::FileUtils::getInstance();
    (void)files->getValueVectorFromFile("zllists/Languages.plist");
    const engine::ValueMap info = files->getValueMapFromFile("ZeltoInfo.plist");
    std::vector<std::string> codes;
    const auto it = info.find("languages");
    if (it == info.end() || it->second.getType() != engine::Value::Type::VECTOR) {
        // Runs on the updater's thread: an answer, not an exception.
        engine::log("Shared: ZeltoInfo.plist has no \"languages\" array");
        return codes;
    }
    for (const auto& code : it->second.asValueVector()) codes.push_back(code.asString());
    return codes;
}

int Shared::getNumberOfRuns() { return engine::UserDefault::getInstance()->getIntegerForKey("numberOfRuns", 0); }

bool Shared::showMoreGames() {
    return engine::UserDefault::getInstance()->getBoolForKey("showMoreGamesButton", true);
}

Director* Shared::getDirectorInstance() {
    if (directorInstance == nullptr) directorInstance = new Director();
    return directorInstance;
}

engine::Vec2 Shared::getAbsolutePosition(const engine::Node* node) {
    double rx = 0, ry = 0;
    for (const engine::Node* n = node; n != nullptr;) {
        const engine::Vec2& p = n->getPosition();
        const engine::Node* parent = n->getParent();
        if (parent == nullptr) {
            rx += p.x;
            ry += p.y;
            break;
        }
        double x = p.x * parent->getScaleX();
        double y = p.y * parent->getScaleY();
        if (!parent->isIgnoreAnchorPointForPosition()) {
            x -= parent->getAnchorPoint().x * parent->getContentSize().width * parent->getScaleX();
            y -= parent->getAnchorPoint().y * parent->getContentSize().height * parent->getScaleY();
        }
        const double a = parent->getRotation() * M_PI / 180.0;
        rx += x * std::cos(a) - y * std::sin(a);
        ry += x * std::sin(a) + y * std::cos(a);
        n = parent;
    }
    return {static_cast<float>(rx), static_cast<float>(ry)};
}

int Shared::rand(int a, int b) {
    // An empty range has no divisor; its only sensible answer is a.
    const int value = b == a ? a : a + static_cast<int>(lrand48() % (static_cast<long>(b) - a));
    engine::log("std::rand %i", value);
    return value;
}

void Shared::startFlurry(const std::string& apiKey, const std::string& second) {
    FlurryAnalytics::startSession(apiKey, second);
}

namespace {

struct StoreEntry {
    unsigned int appleId;
    const char* androidId;
};

// The maker's twelve games, by game id "1" to "12".
constexpr StoreEntry kStoreEntries[12] = {
    {1040000101u, "com.radurevavadoz.eggpaint"},    {1040000102u, "com.radurevavadoz.colours"},
    {1040000103u, "com.radurevavadoz.shapes"},      {1040000104u, "com.radurevavadoz.animals"},
    {1040000105u, "com.radurevavadoz.puzzle"},      {1040000106u, "com.radurevavadoz.music"},
    {1040000107u, "com.radurevavadoz.numbers"},     {1040000108u, "com.radurevavadoz.letters"},
    {1040000109u, "com.radurevavadoz.vehicles"},    {1040000110u, "com.radurevavadoz.garden"},
    {1040000111u, "com.radurevavadoz.dressup"},     {1040000112u, "com.radurevavadoz.bedtime"},
};
constexpr const char* kGatewayPackage = "com.radurevavadoz.gateway";

const StoreEntry* storeEntry() {
    for (int i = 0; i < 12; ++i)
        if (Shared::gameId == std::to_string(i + 1)) return &kStoreEntries[i];
    return nullptr;
}

} // namespace

unsigned int Shared::getAppleId() {
    const StoreEntry* entry = storeEntry();
    return entry != nullptr ? entry->appleId : 0;
}

std::string Shared::getAndroidId() {
    const StoreEntry* entry = storeEntry();
    return entry != nullptr ? entry->androidId : kGatewayPackage;
}

// --- profiles, progress and achievements ------------------------------------

namespace {

constexpr const char* kSelectedProfileKey = "sharedSelectedProfileId";

std::string finishedKey(const std::string& id, bool extra) {
    return id + (extra ? "sharedNumberOfFinishedExtraLevel" : "sharedNumberOfFinishedLevel");
}

std::string lastPlayedKey(const std::string& id, bool extra) {
    return id + (extra ? "sharedLastPlayedExtraLevel" : "sharedLastPlayedLevel");
}

std::string maxFinishedKey() { return Shared::getLoginEmail() + Shared::getSelectedProfileId() + "_maxFinishedLevel"; }

} // namespace

void Shared::setAchievements(Achievements* table) {
    table->generate();
    achievementsInstance = table;
    ZeltoAccountController::reloadIfExistsSomeInstanceOnline();
}

namespace {

// The in-memory copy when there is one; only without it is the platform's
// stored value read and decrypted.
std::string loginValue(const char* key, std::string (NativeManager::*stored)()) {
    {
        boost::shared_lock<boost::shared_mutex> lock(DataStorage::mutex);
        if (const auto found = DataStorage::data.find(key); found != DataStorage::data.end()) return found->second;
    }
    return (NativeManager::shared()->*stored)();
}

} // namespace

std::string Shared::getLoginEmail() { return loginValue("profileLoginEmail", &NativeManager::getLoginEmail); }

std::string Shared::getLoginPassword() {
    return loginValue("profileLoginPassword", &NativeManager::getLoginPassword);
}

std::string Shared::getSelectedProfileId() {
    if (!AccountRequest::isLoggedIn()) return DataStorage::get(kSelectedProfileKey, PersistentData, "");
    const std::string email = getLoginEmail();
    if (profileNumberOfChilds != 0) return DataStorage::get(email + kSelectedProfileKey, PersistentData, "");
    return email;
}

void Shared::setSelectedProfileId(const std::string& id) {
    lastIncrementedPoints = 0;
    const std::string prefix = AccountRequest::isLoggedIn() ? getLoginEmail() : std::string();
    DataStorage::set<std::string>(prefix + kSelectedProfileKey, id, PersistentData);
}

void Shared::resetSelectedProfileId() {
    setNumberOfFinishedLevelForUUID(0, "", false);
    setPointsForUUID(0, "");
    AchievementsSended::shared()->removeAllAchievementsForUUID("");
    DataStorage::set(kSelectedProfileKey, "", PersistentData);
}

int Shared::getNumberOfFinishedLevel(bool extra) {
    return getNumberOfFinishedLevelForUUID(getSelectedProfileId(), extra);
}

int Shared::getNumberOfFinishedLevelForUUID(const std::string& id, bool extra) {
    return DataStorage::get<int>(finishedKey(id, extra), PersistentData, 0);
}

void Shared::setNumberOfFinishedLevel(int count, bool extra) {
    setNumberOfFinishedLevelForUUID(count, getSelectedProfileId(), extra);
}

void Shared::setNumberOfFinishedLevelForUUID(int count, const std::string& id, bool extra) {
    const std::string key = finishedKey(id, extra);
    if (!(DataStorage::get<int>(key, PersistentData, 0) < count || count == 0)) return;
    DataStorage::set<int>(key, count, PersistentData);
    awardCount(count);
}

void Shared::awardCount(int count) {
    // Only counts from 1 name an entry; anything below earns nothing.
    if (count < 1 || achievementsInstance == nullptr) return;
    const Achievements& table = *achievementsInstance;
    if (table.levelIds.size() < static_cast<std::size_t>(count)) return;
    const std::string& id = table.levelIds[static_cast<std::size_t>(count) - 1];
    if (id.find('#') != std::string::npos) {
        lastIncrementedPoints = 0;
        return;
    }
    doAchievement(id);
    const auto extra = table.extraIds.find(count);
    if (extra != table.extraIds.end()) doAchievement(extra->second);
    if (static_cast<std::size_t>(count) == table.levelIds.size() && !table.finalId.empty())
        doAchievement(table.finalId);
}

void Shared::sendAchievements(int count) { awardCount(count); }

void Shared::resetNumberOfFinishLevelTo(int count, bool extra) {
    resetNumberOfFinishLevelToForUUID(count, getSelectedProfileId(), extra);
}

void Shared::resetNumberOfFinishLevelToForUUID(int count, const std::string& id, bool extra) {
    DataStorage::set<int>(finishedKey(id, extra), count, PersistentData);
}

int Shared::getLastOpenedLevel(bool extra) {
    return DataStorage::get<int>(lastPlayedKey(getSelectedProfileId(), extra), PersistentData, 0);
}

void Shared::setLastOpenedLevel(int level, bool extra) {
    DataStorage::set<int>(lastPlayedKey(getSelectedProfileId(), extra), level, PersistentData);
}

void Shared::incrementFinishedLevel(bool extra) {
    if (getLastOpenedLevel(extra) > getNumberOfFinishedLevel(extra)) {
        forceIncrementFinishedLevel(extra);
    } else {
        lastIncrementRight = false;
    }
}

void Shared::forceIncrementFinishedLevel(bool extra) {
    setNumberOfFinishedLevel(getNumberOfFinishedLevel(extra) + 1, extra);
    lastIncrementRight = true;
}

bool Shared::isGameFinished(bool extra) { return getNumberOfFinishedLevel(extra) == getNumberOfLevelsCount(extra); }

int Shared::getPoints() { return getPointsForUUID(getSelectedProfileId()); }

void Shared::setPoints(int points) {
    engine::log("### setPoints points:%i", points);
    setPointsForUUID(points, getSelectedProfileId());
}

int Shared::getPointsForUUID(const std::string& id) {
    return DataStorage::get<int>(id + "numberOfPoints", PersistentData, 0);
}

void Shared::setPointsForUUID(int points, const std::string& id) {
    DataStorage::set<int>(id + "numberOfPoints", points, PersistentData);
}

int Shared::getMaxFinishedLevel() { return engine::UserDefault::getInstance()->getIntegerForKey(maxFinishedKey(), 0); }

void Shared::setMaxFinishedLevel(int level) {
    const std::string key = maxFinishedKey();
    auto* store = engine::UserDefault::getInstance();
    if (level > store->getIntegerForKey(key, 0)) store->setIntegerForKey(key, level);
}

unsigned int Shared::getSelectedProfileColor() {
    if (!AccountRequest::isLoggedIn()) return kDefaultProfileColor;
    const std::string text = DataStorage::get("selectedProfileIdColor", PersistentData, "");
    if (text.empty()) return kDefaultProfileColor;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    return end != nullptr && *end == '\0' ? static_cast<unsigned int>(value) : kDefaultProfileColor;
}

engine::Color3B Shared::getSelectedProfileColorAsRGB() { return uint32colorToRGB(getSelectedProfileColor()); }

engine::Color3B Shared::getSelectedProfileColorAsColor3B() { return getSelectedProfileColorAsRGB(); }

void Shared::setSelectedProfileColor(unsigned int colour) {
    DataStorage::set<unsigned int>("selectedProfileIdColor", colour, PersistentData);
}

void Shared::initDeprecatedProgres(const std::string& key) {
    auto* store = engine::UserDefault::getInstance();
    const int old = store->getIntegerForKey(key, -5);
    if (old == -5) return;
    setNumberOfFinishedLevel(old, false);
    store->setIntegerForKey(key, -5);
}

void Shared::doAchievement(const std::string& id) {
    lastIncrementedPoints = 0;
    const std::string owner = profileNumberOfChilds <= 0 ? getLoginEmail() : getSelectedProfileId();
    if (AccountRequest::isLoggedIn()) AccountRequest::achievementRequest(id);
    if (achievementsInstance == nullptr) return;
    const auto found = achievementsInstance->points.find(id);
    const int points = found != achievementsInstance->points.end() ? found->second : 0;
    const AchievementQueueItem item(owner, id);
    auto* sended = AchievementsSended::shared();
    if (!sended->isSended(item)) {
        lastIncrementedPoints += points;
        engine::log("### lastIncrementedPoints:%i points:%i", lastIncrementedPoints, points);
        setPoints(points + getPoints());
    }
    sended->add(item);
}

} // namespace zl
