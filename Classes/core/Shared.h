#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {
class Node;
}

namespace zl {

class Achievements;
class Director;

// What the music slider asks instead of muting by itself, when one is set.
class MuteManager {
public:
    virtual ~MuteManager() = default;
    virtual void mute() = 0;
    virtual void unmute() = 0;
};

// The framework's process-wide state: static members only, never created.
// Main thread, except the values the background updater reads, which are
// set before it starts.
class Shared {
public:
    Shared() = delete;

    // --- game and display ---------------------------------------------------
    static void setGameId(const std::string& id) { gameId = id; }
    [[nodiscard]] static const std::string& getGameId() { return gameId; }
    static void setNumberOfLevelsCount(int levels, int extraLevels);
    [[nodiscard]] static int getNumberOfLevelsCount(bool extra);
    static void setAllowRetina(bool allowed) { retinaAllowed = allowed; }
    static void setRetinaMode(bool on) { retinaModeSet = on; }
    [[nodiscard]] static bool isRetina() { return retinaModeSet; }
    static void setIsRetinaGame(bool) { retinaGame = true; }
    [[nodiscard]] static bool isRetinaGame() { return retinaGame; }
    static void setIsFakeRetina(bool) { fakeRetinaGame = false; }
    static void enableRtlDirection() { rtlAllowed = true; }

    // --- language and search paths ------------------------------------------
    static void addLangPath(const std::string& folder);
    // The start-up choice: debug cycle or debug language, else the saved
    // choice, the device language, its first two letters, "en".
    static void initLang();
    static bool setLang_(const std::string& code);
    static void setLangString(const std::string& code);
    static void initSearchPaths(const std::string& code);
    static void pushCustomDir(const std::string& folder);
    // The writable directory directly followed by "tmp": the updater's staging tree.
    [[nodiscard]] static std::string getWritablePath();
    [[nodiscard]] static std::string getWritablePathLibrary();
    // The codes of the info plist's "languages"; empty (and logged) without one.
    [[nodiscard]] static std::vector<std::string> getAllLanguages();
    static void addPackageToDownload(const std::string& name) { packages.push_back(name); }
    [[nodiscard]] static const std::vector<std::string>& getPackages() { return packages; }

    static constexpr const char* kTestLanguages[] = {"en", "es_MX", "es", "ru", "zh", "fr", "de", "cs"};
    static constexpr int kTestLanguageCount = 8;

    // --- settings and helpers -----------------------------------------------
    [[nodiscard]] static int getNumberOfRuns();
    [[nodiscard]] static bool showMoreGames();
    [[nodiscard]] static bool getExtraContentAvailable() { return extraContentAvailable; }
    static void setExtraContentAvailable(bool available) { extraContentAvailable = available; }
    // Made on the first call and kept for the rest of the process.
    [[nodiscard]] static Director* getDirectorInstance();
    [[nodiscard]] static engine::Vec2 getAbsolutePosition(const engine::Node* node);
    // A value from a to b - 1 (a itself when b == a).
    static int rand(int a, int b);
    static void startFlurry(const std::string& apiKey, const std::string& second);
    [[nodiscard]] static unsigned int getAppleId();
    [[nodiscard]] static std::string getAndroidId();

    // --- profiles, progress and achievements --------------------------------
    static void setAchievements(Achievements* table);
    [[nodiscard]] static Achievements* getAchievements() { return achievementsInstance; }
    [[nodiscard]] static std::string getLoginEmail();
    [[nodiscard]] static std::string getLoginPassword();
    [[nodiscard]] static std::string getSelectedProfileId();
    static void setSelectedProfileId(const std::string& id);
    static void resetSelectedProfileId();
    static void setProfileNumberOfChilds(int count) { profileNumberOfChilds = count; }
    [[nodiscard]] static int getProfileNumberOfChilds() { return profileNumberOfChilds; }

    [[nodiscard]] static int getNumberOfFinishedLevel(bool extra);
    [[nodiscard]] static int getNumberOfFinishedLevelForUUID(const std::string& id, bool extra);
    // Raises the count and awards what the new count earns.
    static void setNumberOfFinishedLevel(int count, bool extra);
    static void setNumberOfFinishedLevelForUUID(int count, const std::string& id, bool extra);
    // Stores the count as it is, without awards.
    static void resetNumberOfFinishLevelTo(int count, bool extra);
    static void resetNumberOfFinishLevelToForUUID(int count, const std::string& id, bool extra);
    [[nodiscard]] static int getLastOpenedLevel(bool extra);
    static void setLastOpenedLevel(int level, bool extra);
    static void incrementFinishedLevel(bool extra);
    static void forceIncrementFinishedLevel(bool extra);
    [[nodiscard]] static bool isLastIncrementExecuted() { return lastIncrementRight; }
    [[nodiscard]] static bool isGameFinished(bool extra);

    [[nodiscard]] static int getPoints();
    static void setPoints(int points);
    [[nodiscard]] static int getPointsForUUID(const std::string& id);
    static void setPointsForUUID(int points, const std::string& id);
    [[nodiscard]] static int getMaxFinishedLevel();
    static void setMaxFinishedLevel(int level);
    [[nodiscard]] static unsigned int getSelectedProfileColor();
    [[nodiscard]] static engine::Color3B getSelectedProfileColorAsRGB();
    // The same colour, under the name the parents' area calls.
    [[nodiscard]] static engine::Color3B getSelectedProfileColorAsColor3B();
    static void setSelectedProfileColor(unsigned int colour);
    static void initDeprecatedProgres(const std::string& key);

    static void doAchievement(const std::string& id);
    static void sendAchievements(int count);

    static constexpr unsigned int kDefaultProfileColor = 0xFFBBC44D;

    // --- start-up -----------------------------------------------------------
    // The start-up driver, once from the launch hook: counters, debug
    // settings, the info plist and GL view, language and search paths, the
    // background updater, the go-to-menu callback, analytics and session
    // stamps, in that order.  False when the info plist is unusable: start-up
    // stops there and the director ends.
    static bool initGame(Achievements* achievements, std::function<void()> goToMenu);
    // Design size 1366 x 768 with no border, content scale, 60 frames a second.
    static void initDirector(const std::string& unusedResolution, const std::string& unusedSuffix);
    static void loadSpritesToCache();
    static void unloadAllTextureCaches() {}
    static void logLocalyticsInstalledGames();
    // "GameName" of the info plist, read on every call ("" when absent).
    [[nodiscard]] static std::string getGameName();

    // --- state --------------------------------------------------------------
    static std::string gameId;
    static int gameLevelsCount;
    static int gameExtraLevelsCount;
    static bool retinaAllowed;
    static bool retinaGame;
    static bool retinaModeSet;
    static bool fakeRetinaGame;
    static bool rtlAllowed;
    static bool rtlActive;
    static std::string langString;
    static std::vector<std::string> paths;
    static std::vector<std::string> customPaths;
    static std::vector<std::string> packages;
    static std::string autoUpdaterKey;
    static bool downloadAllLanguages;
    // Audio back-end in use: 0 the engine's simple audio engine, 3 FMOD.
    static int audioType;
    static Achievements* achievementsInstance;
    // The framework's own director; nothing in this game asks for it.
    static Director* directorInstance;
    static bool shouldResetLevels;
    static bool extraContentAvailable;
    static MuteManager* muteManager;

    static int profileNumberOfChilds;
    static int lastIncrementedPoints;
    static bool lastIncrementRight;

private:
    // The awards a finished count earns.
    static void awardCount(int count);
};

} // namespace zl
