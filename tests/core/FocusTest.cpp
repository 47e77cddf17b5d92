/*
 * Checks the focus sprite that the key controller builds from images/focus.png, and the endless
 * pulse it runs. The fixture points the package root at a temporary folder, so the picture exists
 * only where a test writes it.
 */
#include "core/KeyController.h"

#include "engine/FileUtils.h"
#include "engine/PNGCodec.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/GLContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FocusTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        engine::FileUtils::getInstance()->setPackageRoot(package.path().string());
    }
    void TearDown() override {
        // The file utilities are a singleton; without the reset, the package root set above would
        // carry over into later tests.
        engine::FileUtils::getInstance()->reset();
        support::RenderTest::TearDown();
    }
    support::TempDir package;
};

TEST_F(FocusTest, MissingPictureGivesNoFocus) { EXPECT_EQ(zl::KeyController::createFocus(), nullptr); }

TEST_F(FocusTest, FocusPulsesBetweenItsSizeAndAFifthMoreForever) {
    std::filesystem::create_directories(package.path() / "images");
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    ASSERT_TRUE(engine::png::writeFile((package.path() / "images/focus.png").string(), pixels.data(), 4, 4, 4));

    engine::Sprite* focus = zl::KeyController::createFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_FLOAT_EQ(focus->getAnchorPoint().x, 0.25f);
    EXPECT_FLOAT_EQ(focus->getAnchorPoint().y, 0.9f);
    scene()->addChild(focus);
    // Up to 1.2 in 24 steps and back in 24 more, so a round is 48 steps; 12 steps into a new one
    // gives 1.1.
    step(24);  // 0.4 s
    EXPECT_NEAR(focus->getScale(), 1.2f, 0.01f);
    step(24);
    EXPECT_NEAR(focus->getScale(), 1.0f, 0.01f);
    step(96);  // two more rounds: it keeps going
    EXPECT_NEAR(focus->getScale(), 1.0f, 0.01f);
    step(12);
    EXPECT_NEAR(focus->getScale(), 1.1f, 0.01f);
}

} // namespace
