#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Value.h"
#include "engine/Vector.h"
#include "game/LevelDesc.h"

// The level list, read once from "patterns2.plist"; level number = position.
class LevelDescManager {
public:
    static constexpr const char* kFileName = "patterns2.plist";

    static LevelDescManager* shared();

    // Appends every level of the packaged (or downloaded) list.
    void readData();
    // The levels of a parsed list, in level order.  A list that lacks parts
    // never fails: a missing row adds nothing, an item that is counted but
    // missing keeps its place with the defaults, missing or non-text fields
    // read as empty text.
    [[nodiscard]] static engine::Vector<LevelDesc*> readLevels(const engine::ValueMap& root);

    // A copy holding its own references.
    [[nodiscard]] engine::Vector<LevelDesc*> getData() const { return data; }
    // Null past the end.
    [[nodiscard]] LevelDesc* getDataOnIndex(int index) const;
    void addLevelDestToArray(LevelDesc* level);

    // "r, g, b": commas end tokens, blanks and tabs are skipped, tokens read
    // by atoi rules; missing channels are 0, channels clamp to 0..255.
    [[nodiscard]] static engine::Color3B getColorFromString(const std::string& text);

    static engine::Vector<LevelDesc*> data;

private:
    LevelDescManager() = default;
};
