/*
 * Keeps progress as one boolean per level in the user defaults, and works out rows, packs and
 * totals by reading those booleans again on each query. The level-number overloads turn the number
 * into a row key and hand over to the key overloads, which add the profile prefix. Writes are
 * flushed at once.
 */
#include "game/LevelManager.h"

#include "core/Shared.h"
#include "engine/UserDefault.h"

int LevelManager::currLevel = 0;

namespace {

// No separator goes between the id and the key, so other code must join them the same way.
std::string profileKey(const std::string& key) {
    return zl::Shared::getSelectedProfileId() + key;
}

std::string rowKey(int row, int column) {
    return "level" + std::to_string(row) + "_" + std::to_string(column);
}

} // namespace

LevelManager* LevelManager::shared() {
    static LevelManager instance;
    return &instance;
}

// Rows count from 1 but columns from 0: level 7 gives 7 / 6 + 1 = 2 and 7 % 6 = 1, so "level2_1".
std::string LevelManager::keyForLevel(int level) {
    return rowKey(level / 6 + 1, level % 6);
}

void LevelManager::addCompletedLevel(int level) {
    addCompletedLevel(keyForLevel(level));
}

void LevelManager::addCompletedLevel(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string full = profileKey(key);
    if (store->getBoolForKey(full, false)) return;
    store->setBoolForKey(full, true);
    (void)store->flush();
}

void LevelManager::removeCompletedLevel(int level) {
    removeCompletedLevel(keyForLevel(level));
}

void LevelManager::removeCompletedLevel(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(profileKey(key), false);
    (void)store->flush();
}

bool LevelManager::isLevelCompleted(int level) const {
    return isLevelCompleted(keyForLevel(level));
}

bool LevelManager::isLevelCompleted(const std::string& key) const {
    return engine::UserDefault::getInstance()->getBoolForKey(profileKey(key), false);
}

bool LevelManager::isRowOpen(int row) const {
    // Row 1 has no row before it to finish.
    if (row < 2) return true;
    int finished = 0;
    for (int column = 0; column < 6; ++column)
        if (isLevelCompleted(rowKey(row - 1, column))) ++finished;
    return finished > 3;
}

bool LevelManager::isRowCompleted(int row) const {
    for (int column = 0; column < 6; ++column)
        if (!isLevelCompleted(rowKey(row, column))) return false;
    return true;
}

bool LevelManager::isPartCompleted(int level) const {
    // Packs hold five levels while key rows hold six, so this goes through level numbers: level 7
    // checks 5 to 9.
    const int first = level / 5 * 5;
    for (int k = first; k < first + 5; ++k)
        if (!isLevelCompleted(k)) return false;
    return true;
}

int LevelManager::getNbLevelCompleted() const {
    int finished = 0;
    // Ten rows of six, so the result is at most 60.
    for (int row = 1; row <= 10; ++row)
        for (int column = 0; column < 6; ++column)
            if (isLevelCompleted(rowKey(row, column))) ++finished;
    return finished;
}

void LevelManager::setInfinityCounter(int count) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(profileKey("inf_counter"), count);
    (void)store->flush();
}

int LevelManager::getInfinityCounter() {
    return engine::UserDefault::getInstance()->getIntegerForKey(profileKey("inf_counter"), 0);
}
