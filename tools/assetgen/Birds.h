#pragma once

#include <filesystem>

namespace assetgen {

// The four bird animations under "animations/" of the game's folder:
// "matka.qma" (the mother: every clip of her table on one timeline),
// "matka-bonus.qma" (the bonus show's mother, 8 s once, ending empty),
// "mlade-recolor.qma" (the hatching chick) and "raward-mlade-recolor.qma"
// (the flying bonus chick, a loop).  The chicks are drawn in the nine
// marker colours the game replaces by the egg's colours.
bool writeBirdAnimations(const std::filesystem::path& gameDir);

} // namespace assetgen
