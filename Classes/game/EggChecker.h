#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"

class Egg;
class LevelDesc;

// Whether the painted egg matches the level's sample, and whether a part
// must be wiped before its target can still be mixed.
class EggChecker : public engine::Ref {
public:
    using Path = std::vector<engine::Color3B>;

    static EggChecker* shared();

    // (65, 255, 0) counts as (0, 255, 0); every other colour is itself.
    [[nodiscard]] static engine::Color3B normalizeColor(const engine::Color3B& color);
    [[nodiscard]] static bool compareColors(const engine::Color3B& a, const engine::Color3B& b);

    // Same shape, the level's class for its type, and every part's new
    // colour equal to the sample's part.  Type 0 first recolours the sample
    // to the level's first colour.
    [[nodiscard]] bool checkEgg(Egg* painted, Egg* sample, const LevelDesc* level);
    // The cloth hint for part 1 to 3 of the painted egg; false for other parts.
    [[nodiscard]] bool shouldDusterMove(Egg* painted, int part, Egg* sample);
    // True when `current` lies on no shortest mixing path from white to `target`.
    [[nodiscard]] bool isGoodForDuster(const engine::Color3B& target, const engine::Color3B& current);
    // One step of the search: the path extended by `color` becomes a
    // solution, or a path of the next pass when the colour is new.
    void checkSolution(const engine::Color3B& target, const engine::Color3B& color, const Path& path,
                       const std::vector<engine::Color3B>& visited, std::vector<Path>& solutions,
                       std::vector<Path>& nextPaths, std::vector<engine::Color3B>& newlyVisited);

private:
    EggChecker() = default;
};
