#include "ui/BlendMode.h"
#include "ui/SpriteWithBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "engine/GL.h"
#include "engine/GLProgramState.h"
#include "engine/GLStateCache.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "support/GLContext.h"

namespace {

using support::RGBA;

engine::Texture2D* texel(RGBA colour) {
    auto* texture = new engine::Texture2D();
    texture->initWithData(colour.data(), 4, engine::Texture2D::PixelFormat::RGBA8888, 1, 1, {1, 1});
    texture->autorelease();
    return texture;
}

RGBA bytes(float r, float g, float b, float a) {
    auto to = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {to(r), to(g), to(b), to(a)};
}

support::Pixels readTexture(const engine::Texture2D* texture) {
    return support::readTexture(texture->getName(), texture->getPixelsWide(), texture->getPixelsHigh());
}

class BlendModeTest : public support::RenderTest {
protected:
    // A 16 x 16 sprite of one texel through the mode, read at its centre.
    RGBA drawn(RGBA colour, const zl::BlendMode& mode) {
        zl::SpriteWithBlend* sprite = zl::SpriteWithBlend::createWithTexture(texel(colour));
        sprite->setBlendMode(mode);
        sprite->setScale(16);
        sprite->setPosition(32, 32);
        scene()->addChild(sprite);
        const RGBA result = renderFrame().at(32, 32);
        sprite->removeFromParent();
        return result;
    }
};

::testing::AssertionResult near(RGBA actual, RGBA expected) {
    for (int k = 0; k < 4; ++k) {
        if (std::abs(actual[k] - expected[k]) > 2) {
            return ::testing::AssertionFailure() << "got (" << int(actual[0]) << "," << int(actual[1]) << ","
                                                 << int(actual[2]) << "," << int(actual[3]) << ") expected ("
                                                 << int(expected[0]) << "," << int(expected[1]) << ","
                                                 << int(expected[2]) << "," << int(expected[3]) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(BlendModeTest, EveryKindComputesItsFormula) {
    const engine::Color4F grey50(0.2f, 0.2f, 0.2f, 0.5f);
    const engine::Color4F red(1, 0, 0, 1);
    struct Case {
        const char* name;
        std::function<zl::BlendMode()> mode;
        RGBA texel;
        RGBA expected;
    };
    const Case cases[] = {
        // Dark texel (luma < 0.5): twice the product.
        {"overlay dark", [&] { return zl::BlendOverlay(grey50); }, bytes(0.2f, 0.3f, 0.4f, 1), bytes(0.08f, 0.12f, 0.16f, 1)},
        // Light texel: the screen branch for all three channels.
        {"overlay light", [&] { return zl::BlendOverlay(grey50); }, bytes(0.9f, 0.8f, 0.3f, 1),
         bytes(1 - 2 * 0.1f * 0.8f, 1 - 2 * 0.2f * 0.8f, 1 - 2 * 0.7f * 0.8f, 1)},
        // Translucent texels pass through (drawn over opaque black).
        {"overlay translucent", [&] { return zl::BlendOverlay(grey50); }, RGBA{102, 51, 26, 128}, RGBA{102, 51, 26, 255}},
        {"desaturate", [] { return zl::BlendDesaturate(0.8f); }, bytes(1, 0, 0, 1), bytes(0.7f, 0.5f, 0.5f, 1)},
        {"desaturate full", [] { return zl::BlendDesaturate(1.f); }, bytes(0.2f, 0.6f, 1, 1), bytes(0.6f, 0.6f, 0.6f, 1)},
        {"multiply", [] { return zl::BlendMultiply(engine::Color4F(0.5f, 1, 0.5f, 1)); }, bytes(0.8f, 0.4f, 0.2f, 1),
         bytes(0.4f, 0.4f, 0.1f, 1)},
        {"screen", [] { return zl::BlendScreen(engine::Color4F(0.5f, 0.5f, 0.5f, 1)); }, bytes(0.2f, 0.6f, 1, 1),
         bytes(0.6f, 0.8f, 1, 1)},
        {"colour", [&] { return zl::BlendColor(red); }, bytes(0.5f, 0.5f, 0.5f, 1), bytes(0.5f, 0, 0, 1)},
        {"colour with intensity", [&] { return zl::BlendColorWithIntensity(red, 0.5f); }, bytes(0.5f, 0.5f, 0.5f, 1),
         bytes(0.5f, 0.25f, 0.25f, 1)},
        {"desaturate overlay", [&] { return zl::BlendDesaturateOverlay(1.f, grey50); }, bytes(1, 0, 0, 1),
         bytes(0.2f, 0.2f, 0.2f, 1)},
        {"negative", [] { return zl::BlendNegativ(); }, bytes(0.2f, 0.3f, 0.4f, 1), bytes(0.8f, 0.7f, 0.6f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zl::BlendMode mode = c.mode();
        ASSERT_NE(mode.getGLProgramState(), nullptr);
        EXPECT_TRUE(near(drawn(c.texel, mode), c.expected));
    }
}

TEST_F(BlendModeTest, GradientTextures) {
    zl::Gradient linear;
    linear.startColor = engine::Color4F(0, 0, 0, 1);
    linear.endColor = engine::Color4F(1, 1, 1, 1);
    zl::BlendMode line(linear);
    ASSERT_NE(line.getBlendTexture(), nullptr);
    ASSERT_EQ(line.getBlendTexture()->getPixelsWide(), 256);
    const support::Pixels l = readTexture(line.getBlendTexture());
    EXPECT_TRUE(support::pixelIs(l, 0, 0, {0, 0, 0, 255}, 0));
    EXPECT_TRUE(support::pixelIs(l, 128, 0, {128, 128, 128, 255}, 0));
    EXPECT_TRUE(support::pixelIs(l, 255, 0, {255, 255, 255, 255}, 0));

    zl::Gradient radial = linear;
    radial.type = zl::Gradient::Radial;
    radial.startColor = engine::Color4F(1, 0, 0, 1);
    radial.endColor = engine::Color4F(0, 0, 1, 1);
    zl::BlendMode round(radial);
    ASSERT_EQ(round.getBlendTexture()->getPixelsWide(), 64);
    const support::Pixels r = readTexture(round.getBlendTexture());
    // Read back, the texture's first row is at() row 0.
    EXPECT_TRUE(support::pixelIs(r, 32, 32, {255, 0, 0, 255}, 0));
    EXPECT_TRUE(support::pixelIs(r, 0, 0, {0, 0, 255, 255}, 0));

    zl::Gradient other = linear;
    other.type = 7;
    zl::BlendMode none(other);
    ASSERT_NE(none.getBlendTexture(), nullptr);
    EXPECT_EQ(none.getBlendTexture()->getPixelsWide(), 0);
}

TEST_F(BlendModeTest, GradientKindsSampleAlongTheAngle) {
    zl::Gradient g;
    g.startColor = engine::Color4F(0, 0, 0, 1);
    g.endColor = engine::Color4F(1, 1, 1, 1);
    zl::SpriteWithBlend* sprite = zl::SpriteWithBlend::createWithTexture(texel({255, 255, 255, 255}));
    sprite->setBlendMode(zl::BlendMultiply(g));
    sprite->setScale(64);
    sprite->setPosition(32, 32);
    scene()->addChild(sprite);
    support::Pixels frame = renderFrame();
    EXPECT_LT(frame.at(4, 32)[0], 30);
    EXPECT_GT(frame.at(60, 32)[0], 225);
    EXPECT_NEAR(frame.at(4, 32)[0], frame.at(4, 60)[0], 2);  // angle 0: constant along y

    g.angle = 180;  // reversed
    sprite->setBlendMode(zl::BlendMultiply(g));
    frame = renderFrame();
    EXPECT_GT(frame.at(4, 32)[0], 225);
    EXPECT_LT(frame.at(60, 32)[0], 30);
}

TEST_F(BlendModeTest, SetBlendModeUsesPremultipliedBlendingAndLinearFiltering) {
    engine::Texture2D* texture = texel({255, 0, 0, 255});
    texture->setAliasTexParameters();
    zl::SpriteWithBlend* sprite = zl::SpriteWithBlend::createWithTexture(texture);
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    {
        zl::BlendDesaturate mode(0.8f);
        sprite->setBlendMode(mode);
        EXPECT_EQ(sprite->getGLProgramState(), mode.getGLProgramState());
    }
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    engine::GLStateCache::invalidate();

    // The mode's program state outlives both the value and the frame's pool.
    sprite->retain();
    engine::AutoreleasePool::current().clear();
    sprite->setPosition(32, 32);
    sprite->setScale(8);
    scene()->addChild(sprite);
    sprite->release();
    EXPECT_TRUE(support::pixelIs(renderFrame(), 32, 32, {179, 128, 128, 255}));
}
