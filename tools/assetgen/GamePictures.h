#pragma once

#include "Pictures.h"

#include <vector>

namespace assetgen {

// The game's tools: the three paint pots, their finger blobs and the cloth.
std::vector<Picture> toolPictures();

} // namespace assetgen
