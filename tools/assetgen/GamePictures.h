#pragma once

#include "Pictures.h"
#include "Sheet.h"

#include <vector>

namespace assetgen {

// The game's tools: the three paint pots, their finger blobs and the cloth.
std::vector<Picture> toolPictures();

// Frames of the game's frame animations, each set for one sheet; the
// animations they make are appended to `animations`.
// The pots' wobbling blobs ("stain-blue", "stain-red", "stain-yellow") and
// the cloth's "duster-up", "duster-down" and "duster-move".
std::vector<Picture> stainDusterFrames(std::vector<FrameAnimation>& animations);
// "birdie-crack": the egg cracking open, egg-sized, one second.
std::vector<Picture> crackFrames(std::vector<FrameAnimation>& animations);
// "bonusv4mlade": a twinkle; the game only loads it.
std::vector<Picture> bonusSparkleFrames(std::vector<FrameAnimation>& animations);

} // namespace assetgen
