#pragma once

// The game's stage with a folder of the test's own files searched before the
// package, and writers for small animation files: .qma animations (every
// frame fills the stage with squares of the main table's colours, one square
// per colour from left to right) and frame-animation sheets with their lists.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "QMAPlayer/QMAMath.h"
#include "support/GameStage.h"
#include "support/TempDir.h"

namespace gametest {

struct AnimationRecipe {
    int frames = 4;
    int fps = 30;
    int width = 64;
    int height = 64;
    std::vector<QMA::RGBA> colours{{255, 255, 255, 255}};
    std::vector<std::pair<std::string, std::vector<QMA::RGBA>>> palettes;
};

// Writes the file (its folders made as needed).
void writeAnimation(const std::filesystem::path& path, const AnimationRecipe& recipe);

// A frame animation: `frames` frames of 8 x 8 pixels, `delay` seconds each.
struct FrameAnimation {
    std::string name;
    int frames = 2;
    float delay = 0.1f;
};

// Writes `sheet` (with its picture next to it) holding the frames of every
// animation, named name + "/" + k, and the animation list `list`.
void writeFrameAnimations(const std::filesystem::path& sheet, const std::filesystem::path& list,
                          const std::vector<FrameAnimation>& animations);

class OwnFilesStage : public support::GameStageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] std::filesystem::path file(const std::string& relative) const { return files / relative; }
    void writeAnimation(const std::string& relative, const AnimationRecipe& recipe) const {
        gametest::writeAnimation(file(relative), recipe);
    }
    // Only our folder is searched: a file we did not write is missing.
    void searchOnlyOurFiles() const;
    // Touches in design points (y up), as the view delivers them.
    void press(float x, float y, int id = 0) const;
    void move(float x, float y, int id = 0) const;
    void release(float x, float y, int id = 0) const;
    void cancel(float x, float y, int id = 0) const;
    void tap(float x, float y, int id = 0) const {
        press(x, y, id);
        release(x, y, id);
    }
    [[nodiscard]] bool played(const std::string& effect) const;
    [[nodiscard]] long count(const std::string& effect) const;

    support::TempDir files;
};

} // namespace gametest
