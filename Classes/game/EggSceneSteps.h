#pragma once

#include <functional>

#include "game/BirdColor.h"

class ChameleonBird;
class Duster;
class Egg;

// Steps the level scene, the unlimited mode and the tutorial take alike.
namespace eggscene {

// After a check: the cloth shows its hint on the painted part when wiping
// would bring it closer to the sample, else stops it.
void hintTheCloth(Duster* duster, Egg* painted, Egg* sample);

// The egg's colours part by part; a part the shape lacks takes part 1's.
BirdColor coloursOfParts(Egg* egg);

// The chick that hatches, in those colours, calling `onTap` when touched;
// null when its animation cannot be made.
ChameleonBird* makeChick(const char* file, const BirdColor& colours, std::function<void()> onTap);

} // namespace eggscene
