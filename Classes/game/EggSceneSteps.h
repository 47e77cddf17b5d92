#pragma once

#include <functional>

#include "game/BirdColor.h"

class ChameleonBird;
class Duster;
class Egg;
class Paint;

namespace engine {
class Node;
} // namespace engine

// Steps the level scene, the unlimited mode, the tutorial and free painting
// take alike.
namespace eggscene {

// The yellow, blue and red pots at their places in `scene` (at z-order `z`),
// each painting `egg`; a pot that cannot be made is left null.
void addPots(engine::Node* scene, Egg* egg, int z, Paint*& yellow, Paint*& blue, Paint*& red);

// After a check: the cloth shows its hint on the painted part when wiping
// would bring it closer to the sample, else stops it.
void hintTheCloth(Duster* duster, Egg* painted, Egg* sample);

// The egg's colours part by part; a part the shape lacks takes part 1's.
BirdColor coloursOfParts(Egg* egg);

// The chick that hatches, in those colours, calling `onTap` when touched;
// null when its animation cannot be made.
ChameleonBird* makeChick(const char* file, const BirdColor& colours, std::function<void()> onTap);

} // namespace eggscene
