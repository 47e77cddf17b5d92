/*
 * Draws stroked labels on a real GL context and reads the pixels back. A label goes through a raw
 * text sprite, an expanded one with a margin for the effect, and an effect sprite whose texture it
 * finally shows. The tests scan for white pixels to find the text and measure from there, so they
 * do not depend on exact glyph positions.
 */
#include "engine/FileUtils.h"
#include "engine/GL.h"
#include "engine/GLProgram.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "support/GLContext.h"
#include "support/Paths.h"
#include "ui/LabelTTF.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr const char* kFont = "zlfonts/NotoSans-Bold.ttf";

support::Pixels readTexture(const engine::Texture2D* texture) {
    return support::readTexture(texture->getName(), texture->getPixelsWide(), texture->getPixelsHigh());
}

// The first column of the row where the text is fully white and opaque; -1 for none.
int firstWhite(const support::Pixels& pixels, int y) {
    for (int x = 0; x < pixels.width; ++x) {
        const support::RGBA p = pixels.at(x, y);
        // The limit of 250 tolerates small rounding errors, yet leaves out the half-covered pixels
        // at the glyph's edge.
        if (p[0] > 250 && p[1] > 250 && p[2] > 250 && p[3] > 250) return x;
    }
    return -1;
}

class LabelTTFGL : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(support::assetDir().string());
        files->setSearchPaths({(support::assetDir() / "zlSD").string() + "/"});
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->reset();
        support::RenderTest::TearDown();
    }
};

TEST_F(LabelTTFGL, BothShadersCompileAndLink) {
    auto* label = zl::LabelTTF::create("A", kFont, 20, 2);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(zl::LabelTTF::program_stroke(), nullptr);
    ASSERT_NE(zl::LabelTTF::program_shade(), nullptr);
    EXPECT_TRUE(zl::LabelTTF::program_stroke()->program()->isLinked());
    EXPECT_TRUE(zl::LabelTTF::program_shade()->program()->isLinked());
    // GL reports -1 for a name that is misspelt or that the linker dropped as unused, so this
    // checks that the shaders really use each uniform.
    for (const char* name : {"texSize", "r_stroke", "strokeColor"})
        EXPECT_GE(zl::LabelTTF::program_stroke()->location(name), 0) << name;
    for (const char* name : {"texSize", "r_shade", "shadeDir", "shadeColor", "fontColor"})
        EXPECT_GE(zl::LabelTTF::program_shade()->location(name), 0) << name;
    // A shader file that cannot be found gives null rather than an unusable program.
    EXPECT_EQ(zl::MCGLProgram::create("zlother/missing.fsh", {"texSize"}), nullptr);
    EXPECT_TRUE(support::noGLError());
}

TEST_F(LabelTTFGL, OutlineSurroundsTheWhiteText) {
    auto* label = zl::LabelTTF::create("I", kFont, 40, 3);
    ASSERT_NE(label->getEffectSprite(), nullptr);
    engine::Texture2D* effect = label->getEffectSprite()->getTexture();
    EXPECT_EQ(label->getTexture(), effect);
    const support::Pixels pixels = readTexture(effect);
    // The middle row crosses the stem of the "I".
    const int y = pixels.height / 2;
    const int x = firstWhite(pixels, y);
    // Also catches the -1 for no white pixel, and keeps x - 3 inside the image. At radius 3 the
    // margin is 5: 3 for the stroke and 2 that stay empty, which is why column 0 is transparent.
    ASSERT_GT(x, 3);
    EXPECT_TRUE(support::pixelIs(pixels, x - 3, y, {0, 0, 0, 255}));  // the stroke, opaque black
    EXPECT_TRUE(support::pixelIs(pixels, 0, y, {0, 0, 0, 0}));        // the margin beyond it

    // Shown in a scene: the text's own pixels stay white.
    label->setPosition(32, 32);
    scene()->addChild(label);
    const support::Pixels frame = renderFrame();
    // Row 32 runs through the label's position.
    EXPECT_GE(firstWhite(frame, 32), 0);
    EXPECT_TRUE(support::noGLError());
}

TEST_F(LabelTTFGL, ShowsTheTextUpright) {
    // A "T" has its bar on top: upright, its highest white row is far wider
    // than its lowest.
    auto* label = zl::LabelTTF::create("T", kFont, 40, 2);
    label->setPosition(32, 32);
    scene()->addChild(label);
    const support::Pixels frame = renderFrame();
    std::vector<int> widths;  // white pixels of each row that has any, bottom up
    // Row 0 is the bottom of the frame, so widths.front() belongs to the lowest white row and
    // widths.back() to the highest.
    for (int y = 0; y < frame.height; ++y) {
        int white = 0;
        for (int x = 0; x < frame.width; ++x) {
            const support::RGBA p = frame.at(x, y);
            if (p[0] > 250 && p[1] > 250 && p[2] > 250) ++white;
        }
        if (white > 0) widths.push_back(white);
    }
    // Makes front() and back() valid, and shows that a real glyph was drawn and not just a few
    // stray pixels.
    ASSERT_GT(widths.size(), 10u);
    // The bar of the "T" has to be more than twice as wide as its stem; drawn upside down, the two
    // would change places.
    EXPECT_GT(widths.back(), 2 * widths.front()) << "top " << widths.back() << ", bottom " << widths.front();
}

TEST_F(LabelTTFGL, MarginIsCeilOfTheStrokeRadiusPlusTwo) {
    struct Case {
        float radius;
        int margin;
    };
    // A radius of 2.5 is rounded up to 3 and gives 5, the same margin as a radius of 3; a radius
    // of 0 leaves just the 2.
    for (const Case c : {Case{0.f, 2}, Case{2.5f, 5}, Case{3.f, 5}}) {
        auto* label = zl::LabelTTF::create("I", kFont, 40, c.radius);
        EXPECT_EQ(label->getMargin(), c.margin);
        const engine::Size raw = label->getRawSprite()->getContentSize();
        const engine::Size expanded = label->getExpandedSprite()->getContentSize();
        // The expanded size is cut to whole pixels: a raw width of 11.5 with a margin of 5 makes
        // 21.5 and is expected as 21.
        EXPECT_FLOAT_EQ(expanded.width, static_cast<float>(static_cast<int>(raw.width + 2 * c.margin))) << c.radius;
        EXPECT_FLOAT_EQ(expanded.height, static_cast<float>(static_cast<int>(raw.height + 2 * c.margin)))
            << c.radius;
        // The label reports the expanded size, so its margin takes part in layout.
        EXPECT_EQ(label->getContentSize().width, expanded.width);
    }
    // No stroke at radius 0: beside the text lies nothing.
    auto* plain = zl::LabelTTF::create("I", kFont, 40, 0);
    const support::Pixels pixels = readTexture(plain->getTexture());
    const int y = pixels.height / 2;
    const int x = firstWhite(pixels, y);
    ASSERT_GT(x, 3);
    // Where the stroked label has opaque black, this one has to be fully transparent.
    EXPECT_TRUE(support::pixelIs(pixels, x - 3, y, {0, 0, 0, 0}));
}

} // namespace
