/*
 * Turns the packaged property list into one flat run of level records, filled when shared() is
 * first called. The small lookup helpers check both presence and kind, so a malformed part becomes
 * empty text or a null dictionary instead of a failure. The result lives in a static vector, to
 * which addLevelDestToArray can append further levels.
 */
#include "game/LevelDescManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

engine::Vector<LevelDesc*> LevelDescManager::data;

namespace {

// atoi's reading (blanks, sign, digits up to the first other character)
// without its overflow: values beyond int saturate.
long readNumber(const std::string& token) {
    // strtol gives 0 for text without digits and stops at the limits of long; the clamp then
    // narrows that to int.
    const long value = std::strtol(token.c_str(), nullptr, 10);
    return std::clamp<long>(value, INT_MIN, INT_MAX);
}

// A text field, or "" when it is missing or of another kind.
std::string textOf(const engine::ValueMap& map, const std::string& key) {
    const auto it = map.find(key);
    if (it == map.end() || it->second.getType() != engine::Value::Type::STRING) return {};
    return it->second.asString();
}

// The dictionary under `key`, or null when it is missing or of another kind.
const engine::ValueMap* mapOf(const engine::ValueMap& map, const std::string& key) {
    const auto it = map.find(key);
    if (it == map.end() || it->second.getType() != engine::Value::Type::MAP) return nullptr;
    return &it->second.asValueMap();
}

} // namespace

LevelDescManager* LevelDescManager::shared() {
    static LevelDescManager instance;
    // The comma expression makes the load part of a static initialiser, so it runs once. Another
    // call to readData would append the list again.
    static const bool loaded = (instance.readData(), true);
    (void)loaded;
    return &instance;
}

void LevelDescManager::readData() {
    data.pushBack(readLevels(engine::FileUtils::getInstance()->getValueMapFromFile(kFileName)));
}

engine::Vector<LevelDesc*> LevelDescManager::readLevels(const engine::ValueMap& root) {
    engine::Vector<LevelDesc*> levels;
    const engine::ValueMap* rows = mapOf(root, "rows");
    if (!rows) return levels;
    for (int r = 1; r <= 10; ++r) {
        // The zero is a fixed part of the key, so the tenth row is "row010".
        const engine::ValueMap* row = mapOf(*rows, "row0" + std::to_string(r));
        const engine::ValueMap* items = row ? mapOf(*row, "items") : nullptr;
        if (!items) continue;
        // The count drives the names, so item keys must run from 1 without gaps. With item01 and
        // item03 the count is 2: the second level keeps its defaults and item03 is not read.
        const size_t count = items->size();
        for (size_t k = 1; k <= count; ++k) {
            const std::string name = "item0" + std::to_string(k);
            LevelDesc* level = LevelDesc::create();
            levels.pushBack(level);
            const engine::ValueMap* item = mapOf(*items, name);
            if (!item) {
                engine::log("%s: row0%d has no %s; the level keeps its defaults", kFileName, r, name.c_str());
                continue;
            }
            level->type = static_cast<int>(readNumber(textOf(*item, "type")));
            static const engine::ValueMap noParts;
            const engine::ValueMap* parts = mapOf(*item, "parts");
            if (!parts) parts = &noParts;
            level->color1 = getColorFromString(textOf(*parts, "color1"));
            level->color2 = getColorFromString(textOf(*parts, "color2"));
            level->color3 = getColorFromString(textOf(*parts, "color3"));
        }
    }
    return levels;
}

LevelDesc* LevelDescManager::getDataOnIndex(int index) const {
    // Negative values are turned away before the cast, which would make them huge positions.
    return index < 0 ? nullptr : data.at(static_cast<size_t>(index));
}

void LevelDescManager::addLevelDestToArray(LevelDesc* level) {
    data.pushBack(level);
}

engine::Color3B LevelDescManager::getColorFromString(const std::string& text) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : text) {
        if (c == ',') {
            tokens.push_back(token);
            token.clear();
        } else if (c != ' ' && c != '\t') {
            token.push_back(c);
        }
    }
    // The last token has no comma after it. Inner empty tokens stay and read as 0, so "12,,300"
    // gives 12, 0, 255.
    if (!token.empty()) tokens.push_back(token);
    const auto channel = [&](size_t i) -> uint8_t {
        if (i >= tokens.size()) return 0;
        return static_cast<uint8_t>(std::clamp<long>(readNumber(tokens[i]), 0, 255));
    };
    return {channel(0), channel(1), channel(2)};
}
