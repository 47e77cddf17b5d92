#pragma once

#include "Pictures.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct Placement {
    std::string name;
    int x, y, width, height;
};

// Shelf-packs rectangles (tallest first, 2 pixels apart) into a texture of
// the given width; returns the placements and sets the power-of-two height.
std::vector<Placement> packShelves(const std::vector<Picture>& frames, int width, int& height);

// Draws the frames into NAME.png and lists them in NAME.plist, the engine's
// sheet format; frames are untrimmed and never rotated.
bool writeSheet(const std::vector<Picture>& frames, const std::filesystem::path& dir, const std::string& name);

} // namespace assetgen
