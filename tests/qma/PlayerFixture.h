#pragma once

// GL fixtures for the animation player: a package holding the player's
// shader files (packed from the sources at test time), the headless GL
// context, and small animations written with our writer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAFrameBuilder.h"
#include "support/GLContext.h"
#include "support/TempDir.h"
#include "support/TempPackage.h"

namespace engine {
class Scene;
}

namespace qmatest {

// Stage 32 x 32, bounds the whole stage, drawn at 2x into a 64 x 64 target.
constexpr int kStage = 32;

// An animation under construction: square polygons, colours and frames.
struct Animation {
    QMA::Dao dao;
    explicit Animation(const std::string& path, std::uint16_t fps = 10);
    // A rectangle in stage pixels (y down).
    std::uint16_t rect(int x, int y, int w, int h);
    std::uint16_t colour(QMA::RGBA c);
    void frame(QMA::FrameBuilder& builder, float offsetX = 0, float offsetY = 0);
    // Frames that draw nothing.
    void emptyFrames(int count);
    void save();
    std::uint16_t fps;
};

// A render block filling `polygon` with colour index `colour` (matrix 0).
QMA::RenderCode fill(std::uint16_t colour, std::uint16_t polygon, std::uint16_t depth = 100);

class PlayerTest : public support::TempPackageTest {
protected:
    void SetUp() override;
    void TearDown() override;
    [[nodiscard]] std::string file(const char* name) const { return (temp / name).string(); }
    // The pixels of a render target, at(x, y) = stage (x / 2, y / 2) with y down.
    static support::Pixels readTarget(GLint framebuffer, int width = 2 * kStage, int height = 2 * kStage);
    // A director drawing into the shared view with a running scene.
    engine::Scene* stage();

    support::TempDir temp;
    engine::Scene* scene_ = nullptr;
};

// The code of the player's or container's error an action raises; 0 for none.
int errorCode(const std::function<void()>& action);

} // namespace qmatest
