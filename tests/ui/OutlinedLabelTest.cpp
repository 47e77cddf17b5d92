/*
 * Checks the label helpers at two levels: angle and size arithmetic runs as plain tests, while
 * texture and label creation runs in a fixture on top of the render test base. That fixture points
 * the shared FileUtils at the asset directory before each test and resets it afterwards.
 */
#include "engine/FileUtils.h"
#include "support/GLContext.h"
#include "support/Paths.h"
#include "ui/Function.h"
#include "ui/ZeltoLabelTTF.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(OutlinedLabelHelpers, AnglesAndPowersOfTwo) {
    struct Angle {
        float c, s, degrees;
    };
    // A full turn comes back as 360, not 0.
    for (const Angle a : {Angle{1, 0, 360}, Angle{0, 1, 90}, Angle{0, -1, 270}, Angle{-1, 0, 180}}) {
        EXPECT_NEAR(Function::calAngleFromCosAndSin(a.c, a.s), a.degrees, 1e-4f);
    }
    // Just outside the cosine's range: clamped, not NaN.
    EXPECT_NEAR(Function::calAngleFromCosAndSin(1.0000001f, 0), 360.f, 1e-4f);
    EXPECT_FALSE(std::isnan(Function::calAngleFromCosAndSin(-1.0000002f, 1)));
    for (auto [in, out] : {std::pair{0u, 0u}, {1u, 1u}, {5u, 8u}, {8u, 8u}, {1025u, 2048u}})
        EXPECT_EQ(zl::nextPowerOfTwo(in), out) << in;
}

class OutlinedLabelGL : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(support::assetDir().string());
        files->setSearchPaths({(support::assetDir() / "zlSD").string() + "/"});
    }
    void TearDown() override {
        // FileUtils is a singleton, so the root and search paths set above would otherwise carry
        // over into later tests.
        engine::FileUtils::getInstance()->reset();
        support::RenderTest::TearDown();
    }
};

TEST_F(OutlinedLabelGL, SingleColourTextureAndStackedLines) {
    engine::Texture2D* texture =
        Function::createCCTexture2DWithSize({4, 2}, engine::Texture2D::PixelFormat::RGBA8888, 1, 0.5f, 0, 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    texture->release();

    // Blank lines get no child and leave no gap: "two" sits just one line height plus the spacing
    // of 3 below "one".
    auto* label = ZeltoLabelTTF::create("one\n\ntwo\n", "zlfonts/NotoSans-Regular.ttf", 12, {100, 0},
                                        engine::TextHAlignment::LEFT, {255, 255, 255}, 3.f);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getChildrenCount(), 2u);
    const auto* first = label->getChildren().at(0);
    const auto* second = label->getChildren().at(1);
    EXPECT_FLOAT_EQ(first->getPosition().y, 0.f);
    EXPECT_FLOAT_EQ(second->getPosition().y, -(3.f + first->getContentSize().height));
}

} // namespace
