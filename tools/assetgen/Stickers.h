#pragma once

#include "Pictures.h"

#include <vector>

namespace assetgen {

// The 69 sticker pictures "stickers/stickerNN.png" of the sticker list: the
// kinds take turns (hat, eyes, mouth, feet, from sticker 1 on), each kind
// drawn at the size it has on the egg, six designs in three colourings.
std::vector<Picture> stickerPictures();

} // namespace assetgen
