/*
 * Compares a painted egg with its sample and decides whether a part's present colour can still
 * lead to the wanted one. checkEgg works on whole eggs, part by part. shouldDusterMove picks one
 * part's colours and hands them to isGoodForDuster, which searches paint mixtures breadth first
 * and uses checkSolution to sort each new mixture. The search keeps its state in local vectors, so
 * calls do not affect each other.
 */
#include "game/EggChecker.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "game/Egg.h"
#include "game/Egg1.h"
#include "game/Egg10.h"
#include "game/Egg11.h"
#include "game/Egg2.h"
#include "game/Egg3.h"
#include "game/Egg4.h"
#include "game/Egg5.h"
#include "game/Egg6.h"
#include "game/Egg7.h"
#include "game/Egg8.h"
#include "game/Egg9.h"
#include "game/LevelDesc.h"
#include "game/Util.h"

using engine::Color3B;

namespace {

// Whether the painted egg is of the class that the level's type names.
bool isClassForType(Egg* egg, int type) {
    // A null egg fails each cast and so gives false; an object of a derived class would pass.
    switch (type) {
        case 1: return dynamic_cast<Egg1*>(egg) != nullptr;
        case 2: return dynamic_cast<Egg2*>(egg) != nullptr;
        case 3: return dynamic_cast<Egg3*>(egg) != nullptr;
        case 4: return dynamic_cast<Egg4*>(egg) != nullptr;
        case 5: return dynamic_cast<Egg5*>(egg) != nullptr;
        case 6: return dynamic_cast<Egg6*>(egg) != nullptr;
        case 7: return dynamic_cast<Egg7*>(egg) != nullptr;
        case 8: return dynamic_cast<Egg8*>(egg) != nullptr;
        case 9: return dynamic_cast<Egg9*>(egg) != nullptr;
        case 10: return dynamic_cast<Egg10*>(egg) != nullptr;
        case 11: return dynamic_cast<Egg11*>(egg) != nullptr;
        default: return false;
    }
}

} // namespace

EggChecker* EggChecker::shared() {
    static EggChecker instance;
    return &instance;
}

Color3B EggChecker::normalizeColor(const Color3B& color) {
    return color == Color3B{65, 255, 0} ? Color3B{0, 255, 0} : color;
}

// Both sides are normalised, so the two greens match whichever side holds which.
bool EggChecker::compareColors(const Color3B& a, const Color3B& b) {
    return normalizeColor(a) == normalizeColor(b);
}

bool EggChecker::checkEgg(Egg* painted, Egg* sample, const LevelDesc* level) {
    if (!painted || !sample || !level) return false;
    engine::log("egg cases %d, %d", painted->getEggCase(), sample->getEggCase());
    if (painted->getEggCase() != sample->getEggCase()) return false;
    const int type = level->type;
    if (type < 0 || type > 11) return false;
    if (type == 0) {
        // After this the sample shows the level's colour, so the test below amounts to comparing
        // color1 with the painted colour. Without a sprite, white stands in.
        if (sample->eggSprite) sample->eggSprite->setColor(level->color1);
        const Color3B shown = sample->eggSprite ? sample->eggSprite->getColor() : Color3B::WHITE;
        return compareColors(shown, painted->newColors[0]);
    }
    if (!isClassForType(painted, type)) return false;
    // Types 1, 3, 5, 7 and 9 have two parts; 2, 4, 6, 8, 10 and 11 three.
    const int parts = type % 2 == 1 && type != 11 ? 2 : 3;
    // Parts count from 1 but newColors from 0: part 3 is compared with newColors[2].
    for (int k = 1; k <= parts; ++k)
        if (!compareColors(sample->getColorByPart(k), painted->newColors[k - 1])) return false;
    return true;
}

bool EggChecker::shouldDusterMove(Egg* painted, int part, Egg* sample) {
    if (part < 1 || part > 3 || !painted || !sample) return false;
    return isGoodForDuster(sample->getColorByPart(part), painted->newColors[part - 1]);
}

// The target is tested before the visited list, so reaching it counts as a solution in any case. A
// colour already met in an earlier pass is dropped, which keeps the search from going round in
// circles.
void EggChecker::checkSolution(const Color3B& target, const Color3B& color, const Path& path,
                               const std::vector<Color3B>& visited, std::vector<Path>& solutions,
                               std::vector<Path>& nextPaths, std::vector<Color3B>& newlyVisited) {
    Path extended = path;
    extended.push_back(color);
    if (color == target) {
        solutions.push_back(std::move(extended));
    } else if (std::find(visited.begin(), visited.end(), color) == visited.end()) {
        nextPaths.push_back(std::move(extended));
        newlyVisited.push_back(color);
    }
}

bool EggChecker::isGoodForDuster(const Color3B& target, const Color3B& current) {
    std::vector<Path> paths{Path{GameColors::white}};
    std::vector<Color3B> visited;
    std::vector<Path> solutions;
    // Each pass adds one coat to each open path and stops after the first pass with a solution, so
    // the solutions found all have the same, shortest length. An unreachable target ends the loop
    // when no path is left.
    while (solutions.empty() && !paths.empty()) {
        std::vector<Path> next;
        std::vector<Color3B> newly;
        for (const Path& path : paths)
            for (const Color3B& paint : {GameColors::yellow, GameColors::red, GameColors::blue})
                checkSolution(target, Util::getMixedColor(path.back(), paint), path, visited, solutions, next, newly);
        // Merged only after the whole pass: two paths that reach the same new colour in one pass
        // both survive, and no shortest path is lost.
        visited.insert(visited.end(), newly.begin(), newly.end());
        paths = std::move(next);
    }
    // Each path starts with white, so an unpainted part gives false whenever the target can be
    // mixed. With no solution the loop is skipped and the result is true.
    for (const Path& solution : solutions)
        if (std::find(solution.begin(), solution.end(), current) != solution.end()) return false;
    return true;
}
