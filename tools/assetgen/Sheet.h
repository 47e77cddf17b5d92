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
bool writeSheet(const std::vector<Picture>& frames, const std::filesystem::path& dir, const std::string& name, int width = 512);

// One named frame animation: sprite-frame names in order, seconds per frame.
struct FrameAnimation {
    std::string name;
    std::vector<std::string> frames;
    float delay;
    int loops = 1;
};

// Writes an animation list in the engine's format (engine/AnimationCache.h),
// naming the sheets whose frames it uses.
bool writeAnimationList(const std::filesystem::path& file, const std::vector<std::string>& sheets,
                        const std::vector<FrameAnimation>& animations);

} // namespace assetgen
