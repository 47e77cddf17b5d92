#pragma once

#include "Pictures.h"

#include <vector>

namespace assetgen {

// The game's scenes under their paths in the game's folder: the level
// backgrounds (the scene, and the same scene in front of the egg with a
// window over the nest), the menu and reward backgrounds, the logo, the
// level-pack landscape with its buttons, bubbles, arrows, the shelf frame,
// the present, the help pictures and the demonstration hand.
//
// Scene geometry (design pixels, y down): the egg rests with its outline
// centred at (683, 354); "egg_mask.png" covers 531..835 x 142..566 in the
// sky colour outside the outline, so the window of the front layers lies
// inside that box, the sky behind the egg is that colour, and the nest's
// front rim covers the box's lower edge.
std::vector<Picture> scenePictures();
// Small valid pictures for the screens no road of the game reaches.
std::vector<Picture> placeholderPictures();

} // namespace assetgen
