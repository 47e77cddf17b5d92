#pragma once

#include "Pictures.h"

#include <string>
#include <vector>

namespace assetgen {

// The egg pictures of the game, under their paths in the game's folder:
// the plain egg, its masks, the part images of the eleven shaped eggs and
// the paint spot.
//
// Geometry (egg points: origin at the egg node, x right, y up):
// - the outline is one egg, centred at (0, 5), 270 x 384, under an ink ring
//   6 points wide (2.5 of them outside); "egg.png" is 276 x 390 around it;
// - each part image is placed by the game with its centre at the point the
//   placement table gives; for the polygon shapes (5 to 11) the image is
//   exactly 2 max|x| by 2 max|y| of the part's hit polygon, for the
//   rectangle shapes (1 to 4) the sizes make the parts meet at the borders
//   the rectangle test draws (the lower part wins an overlap);
// - a pixel of the egg belongs to the part whose region is nearest (the
//   hit polygon, or the rectangle minus the rectangles of lower parts), so
//   what the child sees is what the hit test answers, up to the width of
//   the seam line;
// - "egg_mask.png" (304 x 424, centred at (0, 5)) is the sky colour of the
//   nest window outside the outline (style::kSky, which the scenes share),
//   the ink ring on it, clear inside.
std::vector<Picture> eggPictures();

} // namespace assetgen
