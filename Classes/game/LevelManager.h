#pragma once

#include <string>

// The selected profile's progress: finished levels (rows of six, keys
// "level" + row + "_" + column) and the unlimited mode's counter, stored in
// the user defaults under the selected profile id; and the level in play.
class LevelManager {
public:
    static LevelManager* shared();

    void addCompletedLevel(int level);
    // A key already true is not written again.
    void addCompletedLevel(const std::string& key);
    void removeCompletedLevel(int level);
    void removeCompletedLevel(const std::string& key);
    [[nodiscard]] bool isLevelCompleted(int level) const;
    [[nodiscard]] bool isLevelCompleted(const std::string& key) const;

    // Rows count from 1; a row opens when more than three levels of the row
    // before it are finished.
    [[nodiscard]] bool isRowOpen(int row) const;
    [[nodiscard]] bool isRowCompleted(int row) const;
    // All five levels of the pack holding `level`.
    [[nodiscard]] bool isPartCompleted(int level) const;
    [[nodiscard]] int getNbLevelCompleted() const;

    [[nodiscard]] static int getCurrLevel() { return currLevel; }
    void setInfinityCounter(int count);
    [[nodiscard]] static int getInfinityCounter();

    // "level" + (level / 6 + 1) + "_" + (level % 6), without the profile prefix.
    [[nodiscard]] static std::string keyForLevel(int level);

    static int currLevel;

    bool tableEnabled = true;
    bool stickerTouched = false;
    int pageFirstPack = 0;

private:
    LevelManager() = default;
};
