/*
 * Checks how a LightNode gathers light into an off-screen texture and lays it over the scene, on a
 * 64 x 64 frame. Lights join their node's list on creation; visiting the node renders them into
 * its texture and queues one or two quad commands. Some tests pass a renderer that merely collects
 * those commands, others step whole frames and compare pixels. A light records its transform in
 * its own draw, so that has to run before the node can place it. In the lifetime tests, retaining
 * an object and then clearing the autorelease pool leaves the test holding the last reference.
 */
#include "Lights/LightNode.h"
#include "Lights/LightShaders.h"
#include "Lights/RadialLight.h"
#include "Lights/ShaderCache.h"
#include "Lights/SpotLight.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLStateCache.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/QuadCommand.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "support/Paths.h"
#include "ui/GLPShader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using zl::Lights::LightKind;
using zl::Lights::LightNode;
using zl::Lights::RadialLight;
using zl::Lights::ShaderCache;
using zl::Lights::SpotLight;

// Keeps what a visit queues, for looking at instead of drawing.
class QueueRenderer : public engine::Renderer {
public:
    // The downcast is unchecked, so this suits only queues that hold nothing but quad commands.
    // The pointers are the queue's own and are to be read before discardQueue().
    [[nodiscard]] std::vector<engine::QuadCommand*> quads() const {
        std::vector<engine::QuadCommand*> out;
        for (auto* command : queue_) out.push_back(static_cast<engine::QuadCommand*>(command));
        return out;
    }
};

// The game's design space (1366 x 768, no border) on the 64 x 64 test frame,
// with the packaged light programs.
class LightsTest : public support::RenderTest {
protected:
    void SetUp() override {
        support::RenderTest::SetUp();
        ASSERT_NE(support::jvm(), nullptr);  // packaged files are served by the Java side
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(support::assetDir().string());
        files->setSearchPaths({"zlSD"});
        engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            1366, 768, engine::ResolutionPolicy::NO_BORDER);
        engine::Director::getInstance()->setProjection2D();
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->reset();
        support::RenderTest::TearDown();
    }

    // Reads the whole 64 x 64 light texture through its framebuffer, then puts the earlier binding
    // back so that later drawing still goes to the test frame. Both x and y must be below 64.
    static support::RGBA lightTexel(LightNode* node, int x, int y) {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, node->getLightFramebuffer());
        const auto pixels = support::readBound(64, 64);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return pixels.at(x, y);
    }
};

TEST_F(LightsTest, DarknessZeroDrawsTheAdditivePassOnly) {
    auto* node = LightNode::create(1);
    ASSERT_NE(node, nullptr);
    node->setDarknessColor(1, 0, 0, 1);
    struct Case {
        uint8_t darkness;
        size_t commands;
        support::RGBA cleared;
    };
    // Darkness 0 leaves out the multiplying pass. The last member is the colour the texture is
    // cleared to: at darkness 128, red is 1 x 128 = 128, while alpha stays 255 throughout.
    for (const Case c : {Case{0, 1, {0, 0, 0, 255}}, Case{128, 2, {128, 0, 0, 255}}, Case{255, 2, {255, 0, 0, 255}}}) {
        node->setDarkness(c.darkness);
        QueueRenderer renderer;
        node->visit(&renderer, engine::Mat4::IDENTITY, 0);
        const auto quads = renderer.quads();
        ASSERT_EQ(quads.size(), c.commands) << int(c.darkness);
        EXPECT_EQ(quads.back()->getBlendType(), engine::BlendFunc::ADDITIVE);
        EXPECT_EQ(quads.back()->getTextureID(), node->getLightTexture());
        if (c.commands == 2) {
            // The multiplying pass has to come first, since the additive pass puts the light on
            // top of the darkened scene. With a source alpha of 255 the second factor is 0,
            // leaving the scene times the light texture.
            EXPECT_EQ(quads[0]->getBlendType(), (engine::BlendFunc{GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}));
            // The darkness travels as the alpha of the first quad's vertices; the additive quad
            // stays at full alpha.
            EXPECT_EQ(quads[0]->getQuads()->tl.colors.a, c.darkness);
            EXPECT_EQ(quads[1]->getQuads()->tl.colors.a, 255);
        }
        // The light texture starts from the darkness colour scaled by the darkness.
        const auto texel = lightTexel(node, 10, 10);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(texel[i], c.cleared[i], 1) << int(c.darkness) << " channel " << i;
        renderer.discardQueue();
    }
    EXPECT_TRUE(support::noGLError());
}

TEST_F(LightsTest, AnInvisibleLightIsSkippedButItsProgramBecomesCurrent) {
    auto* node = LightNode::create(1);
    ASSERT_NE(node, nullptr);
    auto* spot = SpotLight::create(node);
    ASSERT_NE(spot, nullptr);
    spot->setIntensity(1.f);
    // Calling draw() by hand records a transform at the centre of the design space without running
    // a frame. The null renderer is enough because the light queues nothing itself.
    spot->draw(nullptr, engine::Mat4::translation(683, 384), 0);
    spot->setVisible(false);

    QueueRenderer renderer;
    node->visit(&renderer, engine::Mat4::IDENTITY, 0);
    renderer.discardQueue();
    const GLuint program = ShaderCache::instance.getProgram(LightKind::Spot);
    ASSERT_NE(program, 0u);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // GL still has the spot program bound although the cache reports 0: the reset clears the
    // cache's record and not the GL binding.
    EXPECT_EQ(static_cast<GLuint>(current), program);
    EXPECT_EQ(ShaderCache::instance.getCurrentProgram(), 0);  // reset after the pass
    // Texel (31, 32) lies beside the centre of the texture, where the light was placed, so black
    // here means that it was not drawn.
    EXPECT_EQ(lightTexel(node, 31, 32), (support::RGBA{0, 0, 0, 255}));

    // Made visible, the same light shows in the light texture.
    spot->setVisible(true);
    node->visit(&renderer, engine::Mat4::IDENTITY, 0);
    renderer.discardQueue();
    EXPECT_GT(lightTexel(node, 31, 32)[0], 0);
    EXPECT_TRUE(support::noGLError());
}

TEST_F(LightsTest, TheLightMatrixCentresOnTheNode) {
    auto* node = LightNode::create(1);
    ASSERT_NE(node, nullptr);
    auto* spot = SpotLight::create(node);
    ASSERT_NE(spot, nullptr);
    EXPECT_FLOAT_EQ(spot->getDistance(), 2400.f);
    EXPECT_FLOAT_EQ(spot->getEffectiveColor()[0], 0.15f);
    scene()->addChild(spot);
    scene()->addChild(node);
    struct Case {
        float x, y, entry3, entry7;
    };
    // Entries 3 and 7 are the position in clip space with y negated: x = 0 gives 2 x 0 / 1366 - 1
    // = -1, and y = 0 gives -(2 x 0 / 768 - 1) = 1.
    for (const Case c : {Case{683, 384, 0, 0}, Case{0, 0, -1, 1}, Case{1366, 768, 1, -1}}) {
        spot->setPosition(c.x, c.y);
        // The matrix uses the transform recorded when the light is drawn, so a frame has to run
        // after each move.
        step();
        const auto m = spot->lightMatrix();
        EXPECT_NEAR(m[3], c.entry3, 1e-5) << c.x;
        EXPECT_NEAR(m[7], c.entry7, 1e-5) << c.y;
        // The scale is the light's distance in clip units, about 3.51 across. The height takes the
        // aspect ratio on top, 2400 / 768 x 2 = 6.25, which keeps the light round on screen.
        const float s = 2400.f / 1366.f * 2.f;
        EXPECT_FLOAT_EQ(m[0], -s);
        EXPECT_FLOAT_EQ(m[5], s * 1366.f / 768.f);
        EXPECT_EQ(m[1], 0.f);
        EXPECT_EQ(m[4], 0.f);
        EXPECT_EQ(m[10], 1.f);
        EXPECT_EQ(m[15], 1.f);
    }
}

TEST_F(LightsTest, ALightDestroyedFirstLeavesItsNode) {
    auto* node = LightNode::create(1);
    ASSERT_NE(node, nullptr);
    node->retain();
    auto* kept = RadialLight::create(node);
    auto* gone = RadialLight::create(node);
    ASSERT_NE(gone, nullptr);
    gone->retain();
    kept->retain();
    // Both lights and the node were retained above, so this drops only the pool's references and
    // gone->release() below really destroys its light.
    engine::AutoreleasePool::current().clear();
    ASSERT_EQ(node->getLights(LightKind::Radial).size(), 2u);
    gone->release();
    ASSERT_EQ(node->getLights(LightKind::Radial).size(), 1u);
    EXPECT_EQ(node->getLights(LightKind::Radial)[0], kept);
    QueueRenderer renderer;
    // A visit walks the node's lists, so a pointer left behind by the destroyed light would be
    // used here.
    node->visit(&renderer, engine::Mat4::IDENTITY, 0);
    renderer.discardQueue();

    // The other way round: a light outliving its node forgets it.
    node->release();
    EXPECT_EQ(kept->getLightNode(), nullptr);
    kept->release();
    EXPECT_EQ(RadialLight::create(nullptr), nullptr);
    EXPECT_TRUE(support::noGLError());
}

// A light registered with more than its own node: whichever goes first, no
// list keeps it once it is destroyed.
TEST_F(LightsTest, NoNodeKeepsADestroyedLight) {
    // Takes a reference of the test's own, so once the pool is cleared each release() below
    // destroys its object at once.
    auto kept = [](auto* ref) {
        ref->retain();
        return ref;
    };
    auto* owner = kept(LightNode::create(1));
    auto* other = kept(LightNode::create(1));
    auto* first = kept(SpotLight::create(owner));
    auto* second = kept(SpotLight::create(owner));
    auto* third = kept(SpotLight::create(owner));
    engine::AutoreleasePool::current().clear();
    const auto spots = [](LightNode* node) { return node->getLights(LightKind::Spot).size(); };

    // Also listed by another node, then destroyed.
    other->registerLight(first);
    first->release();
    EXPECT_EQ(spots(owner), 2u);
    EXPECT_EQ(spots(other), 0u);

    // The other node goes first: the light still belongs to its owner.
    other->registerLight(second);
    other->release();
    // A node that goes away may clear the back pointer only of lights it owns; second was merely
    // listed by it.
    EXPECT_EQ(second->getLightNode(), owner);
    second->release();
    // Two spots were left after first went. Destroying second takes it off its owner's list, so
    // third alone remains.
    EXPECT_EQ(spots(owner), 1u);

    // Its owner goes first, then it is listed by a new node.
    owner->release();
    auto* fresh = kept(LightNode::create(1));
    // The node that third was created with is gone, yet its destruction must still find and leave
    // the list it joined afterwards.
    fresh->registerLight(third);
    third->release();
    EXPECT_EQ(spots(fresh), 0u);
    QueueRenderer renderer;
    fresh->visit(&renderer, engine::Mat4::IDENTITY, 0);
    renderer.discardQueue();
    fresh->release();
    EXPECT_TRUE(support::noGLError());
}

TEST_F(LightsTest, ARadialLightBrightensADarkenedScene) {
    scene()->addChild(engine::LayerColor::create({100, 100, 100, 255}, 1366, 768));
    auto* node = LightNode::create(10);
    ASSERT_NE(node, nullptr);
    node->setDarkness(255);
    auto* light = RadialLight::create(node);
    ASSERT_NE(light, nullptr);
    light->setIntensity(0.5f);
    light->setPosition(800, 500);  // off centre, so a mirrored axis shows
    scene()->addChild(light);
    scene()->addChild(node);
    // Text printed to stdout during the two frames fails the test.
    testing::internal::CaptureStdout();
    step();  // the light's transform is recorded during the first frame
    const auto frame = renderFrame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // The same on the CPU: the light texture holds 0.5 x (1 - distance), the
    // darkness pass multiplies the scene by it and the light pass adds it.
    const engine::Rect viewport = engine::Director::getInstance()->getOpenGLView()->getViewPortRect();
    // NO_BORDER scales by the larger of 64 / 1366 and 64 / 768, which is 1/12. The viewport is
    // then 113.8 pixels wide and starts near -24.9, rounded to 114 and -25, so its sides fall
    // outside the frame.
    const float vx = std::lround(viewport.origin.x), vw = std::lround(viewport.size.width);
    // 200 is the radial light's reach in design points, turned into clip units like the matrix
    // scale; cy is negated as in the light matrix.
    const float s = 200.f / 1366.f * 2.f, aspect = 1366.f / 768.f;
    const float cx = 2.f * 800.f / 1366.f - 1.f, cy = -(2.f * 500.f / 768.f - 1.f);
    // Samples at the pixel's centre, hence the 0.5. Dividing by s and s x aspect makes len 0 at
    // the light and 1 at its reach, beyond which max() holds the value at 0.
    auto texel = [&](int x, int y) {
        const float nx = (x + 0.5f - vx) / vw * 2.f - 1.f;
        const float ny = (y + 0.5f) / 64.f * 2.f - 1.f;
        const float len = std::hypot((nx - cx) / s, (ny - cy) / (s * aspect));
        return std::round(std::max(0.f, 0.5f * (1.f - len)) * 255.f);
    };
    auto expected = support::Pixels::filled(64, 64, {0, 0, 0, 255});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float t = texel(x, 63 - y);  // the light texture is drawn upside down, and its lights too
            // At the light's centre t is 0.5 x 255 = 127.5, rounded to 128. The darkened
            // background adds round(128 x 100 / 255) = 50, giving 178. Each pass is rounded by
            // itself, as an 8-bit target stores it.
            const auto v = static_cast<uint8_t>(std::min(255.f, t + std::round(t * 100.f / 255.f)));
            expected.set(x, y, {v, v, v, 255});
        }
    }
    // 800 x 500 in design points is pixel (41, 41).
    EXPECT_GT(expected.at(41, 41)[0], 150);
    EXPECT_EQ(expected.at(20, 20)[0], 0);
    EXPECT_TRUE(support::picturesMatch(frame, expected));
    EXPECT_TRUE(support::cacheMatchesGL());
    EXPECT_TRUE(support::noGLError());
}

TEST_F(LightsTest, BuiltInSourcesCompile) {
    for (const LightKind kind : {LightKind::Spot, LightKind::Radial}) {
        const auto [vertex, fragment] = zl::Lights::ShaderBuilder::Support::getShaderCode(kind);
        const GLuint v = buildShader(vertex, GL_VERTEX_SHADER);
        const GLuint f = buildShader(fragment, GL_FRAGMENT_SHADER);
        EXPECT_NE(v, 0u) << static_cast<int>(kind);
        EXPECT_NE(f, 0u) << static_cast<int>(kind);
        // GL ignores a shader name of 0, so this also holds after a failed compile.
        glDeleteShader(v);
        glDeleteShader(f);
    }
    // A kind outside the enumeration gives empty source instead of another kind's program.
    EXPECT_TRUE(zl::Lights::ShaderBuilder::Support::getShaderCode(static_cast<LightKind>(7)).first.empty());
}

} // namespace
