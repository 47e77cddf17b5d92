#pragma once

#include <gtest/gtest.h>

#include "engine/Size.h"

namespace engine {
class Director;
class GLView;
class Scene;
} // namespace engine

namespace support {

// Base for tests that run scenes without drawing: a freshly reset director
// with a headless view (frameSize() pixels, design 1366 x 768 with the
// no-border policy), the engine clock on manual time, and an empty running
// scene.  Frames are stepped by hand; each frame also advances the clock.
// The director is reset and the clock returned to the system after the test.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Override to test another device; the default is the design size.
    [[nodiscard]] virtual engine::Size frameSize() const { return {1366.f, 768.f}; }

    [[nodiscard]] engine::Director* director() const;
    [[nodiscard]] engine::GLView* view() const;
    [[nodiscard]] engine::Scene* scene() const;  // the running scene
    void frames(int count = 1, float dt = 1.f / 60.f);
    // Frames until `seconds` of frame time have passed (one more for rounding).
    void run(float seconds, float dt = 1.f / 60.f);
};

} // namespace support
