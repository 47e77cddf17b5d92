#pragma once

// Small animation files for the game's tests, written with the player's own
// writer: every frame fills the stage with squares of the main table's
// colours, one square per colour from left to right.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "QMAPlayer/QMAMath.h"

namespace gametest {

struct AnimationSpec {
    int frames = 4;
    int fps = 30;
    int width = 64;
    int height = 64;
    std::vector<QMA::RGBA> colours{{255, 255, 255, 255}};
    std::vector<std::pair<std::string, std::vector<QMA::RGBA>>> palettes;
};

// Writes the file (its folders made as needed).
void writeAnimation(const std::filesystem::path& path, const AnimationSpec& spec);

} // namespace gametest
