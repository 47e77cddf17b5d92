#include "PlayerFixture.h"

#include "QMAPlayer/QMACore.h"
#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/QMAVisibilitySet.h"
#include "QMAPlayer/Render/GLP/QMAGLPShader.h"
#include "QMAPlayer/Render/QMAGLState.h"
#include "QMAPlayer/Render/QMARenderer.h"

#include "engine/GLStateCache.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qmatest::Animation;
using qmatest::fill;
using support::pixelIs;
using support::RGBA;

constexpr RGBA kClear{0, 0, 0, 0};

class QmaRender : public qmatest::PlayerTest {
protected:
    // The core brackets frames with a seeded state cache, as the player does.
    std::unique_ptr<QMA::Core> open(const std::string& path) {
        QMA::GL::get().forgot();
        auto core = std::make_unique<QMA::Core>(path, 2.f);
        core->setRenderCallbacks([] { QMA::GL::get().forgot(); },
                                 [] { QMA::GL::get().returnState(QMA::GLState::GROUP_ALL); });
        return core;
    }
    support::Pixels target(QMA::Core& core) { return readTarget(core.getTexture().getFramebuffer()); }
};

TEST_F(QmaRender, FilledPolygonCoversItsRectangle) {
    Animation a(file("fill.qma"));
    const auto red = a.colour({255, 0, 0, 255});
    const auto half = a.colour({0, 0, 255, 128});
    const auto left = a.rect(0, 0, 16, 32);
    const auto bottom = a.rect(0, 24, 32, 8);
    QMA::FrameBuilder f;
    f.render(fill(red, left)).render(fill(half, bottom, 50));
    a.frame(f);
    a.save();

    auto core = open(file("fill.qma"));
    const auto px = target(*core);
    EXPECT_EQ(core->getTexture().getTexture().getWidth(), 64);
    EXPECT_TRUE(pixelIs(px, 8, 8, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(px, 40, 8, kClear));
    // Premultiplied half blue over nothing, and over red with the red in front
    // (an earlier polygon keeps the higher depth).
    EXPECT_TRUE(pixelIs(px, 40, 56, {0, 0, 128, 128}));
    EXPECT_TRUE(pixelIs(px, 8, 56, {255, 0, 0, 255}));
}

TEST_F(QmaRender, BitmapFillSamplesThroughTheTextureMatrix) {
    Animation a(file("bitmap.qma"));
    // Left texel opaque green, right texel half-transparent white (bitmaps
    // are stored premultiplied).
    a.dao.addTexture(2, 1, {0, 255, 0, 255, 128, 128, 128, 128});
    const auto whole = a.rect(0, 0, 32, 32);
    const auto tint = a.colour({255, 0, 0, 255});
    // s = x / 640 across the stage, t constant.
    const float m[6] = {1.f / 640, 0, 0, 0, 0, 0.5f};
    QMA::RenderCode code(100);
    code.matrix(0).texture(0, m).polygon(whole).end();
    QMA::FrameBuilder f;
    f.render(code);
    a.frame(f);
    QMA::RenderCode tinted(100);
    tinted.matrix(0).tintedTexture(0, tint, m).polygon(whole).end();
    QMA::FrameBuilder g;
    g.render(tinted);
    a.frame(g);
    a.save();

    auto core = open(file("bitmap.qma"));
    auto px = target(*core);
    EXPECT_TRUE(pixelIs(px, 4, 32, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(px, 60, 32, {128, 128, 128, 128}));
    core->seek(1);
    px = target(*core);
    EXPECT_TRUE(pixelIs(px, 4, 32, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(px, 60, 32, {128, 0, 0, 128}));
}

TEST_F(QmaRender, NestedMasksShowContentOnlyWhereBothCover) {
    Animation a(file("mask.qma"));
    const auto blue = a.colour({0, 0, 255, 255});
    const auto left = a.rect(0, 0, 16, 32);
    const auto top = a.rect(0, 0, 32, 16);
    const auto whole = a.rect(0, 0, 32, 32);
    QMA::FrameBuilder f;
    f.maskedLayer().render(fill(blue, left)).maskedLayer().render(fill(blue, top)).render(fill(blue, whole)).close()
        .close();
    a.frame(f);
    a.save();

    auto core = open(file("mask.qma"));
    const auto px = target(*core);
    EXPECT_TRUE(pixelIs(px, 8, 8, {0, 0, 255, 255}));
    EXPECT_TRUE(pixelIs(px, 40, 8, kClear));
    EXPECT_TRUE(pixelIs(px, 8, 40, kClear));
    EXPECT_TRUE(pixelIs(px, 40, 40, kClear));
    EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), GL_FALSE);
    EXPECT_EQ(core->getRenderer().getStencilLevel(), 0);
}

TEST_F(QmaRender, HiddenNamedLayerIsSkippedAndUnlistedOnesDraw) {
    Animation a(file("named.qma"));
    const auto red = a.colour({255, 0, 0, 255});
    const auto left = a.rect(0, 0, 16, 32);
    const auto right = a.rect(16, 0, 16, 32);
    QMA::FrameBuilder f;
    f.namedLayer("wing").render(fill(red, left)).close().namedLayer("tail").render(fill(red, right)).close();
    a.frame(f);
    QMA::VisibilitySet set("noWing");
    set.setVisibility("wing", false);
    a.dao.addVisibilitySet(set);
    a.save();

    auto core = open(file("named.qma"));
    EXPECT_TRUE(pixelIs(target(*core), 8, 8, {255, 0, 0, 255}));
    core->setVisibilitySet("noWing");
    const auto px = target(*core);
    EXPECT_TRUE(pixelIs(px, 8, 8, kClear));
    EXPECT_TRUE(pixelIs(px, 40, 8, {255, 0, 0, 255}));
}

TEST_F(QmaRender, PaletteSwapWhilePausedRedraws) {
    Animation a(file("palette.qma"));
    const auto c = a.colour({255, 0, 0, 255});
    QMA::FrameBuilder f;
    f.render(fill(c, a.rect(0, 0, 32, 32)));
    a.frame(f);
    a.save();

    auto core = open(file("palette.qma"));
    EXPECT_TRUE(pixelIs(target(*core), 10, 10, {255, 0, 0, 255}));
    const QMA::RGBA green[1] = {{0, 255, 0, 255}};
    core->setColorPalette(green);
    EXPECT_TRUE(pixelIs(target(*core), 10, 10, {0, 255, 0, 255}));
}

TEST_F(QmaRender, CorruptFramesRaiseAndLeaveGLAsItWas) {
    Animation a(file("corrupt.qma"));
    const auto red = a.colour({255, 0, 0, 255});
    const auto whole = a.rect(0, 0, 32, 32);
    QMA::FrameBuilder good;
    good.render(fill(red, whole));
    a.frame(good);
    // Unknown op 7 after a polygon.
    auto badOp = std::make_unique<KRT::BlockGroup>();
    {
        auto block = std::make_unique<KRT::BlockData>();
        block->getHead().id = QMA::ITEM_RENDER_BLOCK;
        const unsigned char bytes[] = {100, 0, 1, 0, 0, 2, 0, 0, 4, 0, 0, 7};
        std::memcpy(block->addData(sizeof bytes), bytes, sizeof bytes);
        badOp->addBlock(std::move(block));
    }
    a.dao.addFrame(std::move(badOp));
    a.dao.addBoundingOffset({0, 0});
    // A mask layer without children, and a render block without its end op.
    QMA::FrameBuilder emptyMask;
    emptyMask.maskedLayer().close();
    a.frame(emptyMask);
    auto noEnd = std::make_unique<KRT::BlockGroup>();
    {
        auto block = std::make_unique<KRT::BlockData>();
        block->getHead().id = QMA::ITEM_RENDER_BLOCK;
        const unsigned char bytes[] = {100, 0, 1, 0, 0, 2, 0, 0};
        std::memcpy(block->addData(sizeof bytes), bytes, sizeof bytes);
        noEnd->addBlock(std::move(block));
    }
    a.dao.addFrame(std::move(noEnd));
    a.dao.addBoundingOffset({0, 0});
    a.save();

    auto core = open(file("corrupt.qma"));
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    for (std::uint32_t frame : {1u, 2u, 3u}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(qmatest::errorCode([&] { core->seek(frame); }), QMA::Exception::CODE_FORMAT);
        GLint now = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &now);
        EXPECT_EQ(now, fbo);
        EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
        EXPECT_EQ(core->getRenderer().getStencilLevel(), 0);
        // The next frame still draws.
        core->seek(0);
        EXPECT_TRUE(pixelIs(target(*core), 10, 10, {255, 0, 0, 255}));
    }
}

TEST_F(QmaRender, PaletteReadsAreBoundedByTheirTable) {
    Animation a(file("bounded.qma"));
    a.colour({255, 0, 0, 255});
    const auto second = a.colour({0, 255, 0, 255});
    QMA::FrameBuilder f;
    f.render(fill(second, a.rect(0, 0, 32, 32)));
    a.frame(f);
    a.dao.addColorPalette("short", {{0, 0, 255, 255}});
    a.save();

    auto core = open(file("bounded.qma"));
    EXPECT_EQ(qmatest::errorCode([&] { core->setColorPalette("short"); }), QMA::Exception::CODE_FORMAT);
    core->setColorPalette("");
    EXPECT_TRUE(pixelIs(target(*core), 10, 10, {0, 255, 0, 255}));
}

// ------------------------------------------------------------ state cache

class QmaGLState : public qmatest::PlayerTest {};

TEST_F(QmaGLState, BindingZeroRebindsThePriorBinding) {
    GLuint fbos[2];
    glGenFramebuffers(2, fbos);
    glBindFramebuffer(GL_FRAMEBUFFER, fbos[0]);
    QMA::GLState& gl = QMA::GL::get();
    gl.forgot();
    gl.bindFBO(static_cast<GLint>(fbos[1]));
    gl.bindFBO(0);
    GLint now = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &now);
    EXPECT_EQ(now, static_cast<GLint>(fbos[0]));
    // A repeated value issues no call: GL changed behind the cache stays changed.
    glBindFramebuffer(GL_FRAMEBUFFER, fbos[1]);
    gl.bindFBO(0);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &now);
    EXPECT_EQ(now, static_cast<GLint>(fbos[1]));
    support::glContext()->bindFramebuffer();
    glDeleteFramebuffers(2, fbos);
}

TEST_F(QmaGLState, UnknownTextureUnitForcesTheNextBind) {
    GLuint textures[2];
    glGenTextures(2, textures);
    QMA::GLState& gl = QMA::GL::get();
    gl.forgot();
    gl.bindTexture(static_cast<GLint>(textures[0]), 1);
    glBindTexture(GL_TEXTURE_2D, textures[1]);  // behind the cache's back
    gl.bindTexture(static_cast<GLint>(textures[0]), 1);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(textures[1]));
    gl.bindTexture(-1, 1);
    gl.bindTexture(static_cast<GLint>(textures[0]), 1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(textures[0]));
    glDeleteTextures(2, textures);
    engine::GLStateCache::reset();
}

TEST_F(QmaGLState, ReturningWriteMasksLeavesStencilAndDepthWritesOff) {
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    QMA::GLState& gl = QMA::GL::get();
    gl.forgot();
    gl.setAttachment(QMA::GLState::ATTACH_STENCIL);
    gl.returnState(QMA::GLState::GROUP_MASKS);
    GLint stencil = -1;
    GLboolean depth = GL_TRUE;
    GLboolean colour[4] = {};
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencil);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    glGetBooleanv(GL_COLOR_WRITEMASK, colour);
    EXPECT_EQ(stencil & 0xFF, 0);
    EXPECT_EQ(depth, GL_FALSE);
    EXPECT_EQ(colour[0], GL_TRUE);
}

TEST_F(QmaGLState, SeededValuesComeBackAndUnlearntOnesAreQueried) {
    QMA::GLState& gl = QMA::GL::get();
    QMA::GLState::Values v;
    v.program = 0;
    v.blend = std::array<GLint, 2>{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    gl.setState(v);
    glViewport(1, 2, 30, 40);
    gl.setViewport(0, 0, 8, 8);
    const auto state = gl.getState();
    EXPECT_EQ(state.program, 0);
    EXPECT_EQ(state.fbo, -1);
    ASSERT_TRUE(state.viewport.has_value());
    EXPECT_EQ((*state.viewport)[2], 8);
    gl.returnState(QMA::GLState::GROUP_ALL);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 1);
    EXPECT_EQ(viewport[3], 40);
    glViewport(0, 0, 64, 64);
}

TEST_F(QmaGLState, ZeroSizedTargetIsRefused) {
    QMA::GL::get().forgot();
    EXPECT_EQ(qmatest::errorCode([] { QMA::RenderTexture t(0, 10); }), QMA::Exception::CODE_SETUP);
    QMA::RenderTexture t(8, 8);
    EXPECT_TRUE(t.hasPackedDepthStencil());
    QMA::GL::get().returnState(QMA::GLState::GROUP_ALL);
}

// ------------------------------------------------------------ shaders

TEST_F(QmaGLState, PlayersShareOneShaderUntilTheCacheIsCleared) {
    auto& cache = QMA::GLP::ShaderCache::getInstance();
    QMA::GLP::Shader* first = cache.getProgram(QMA::Renderer::kMainProgram);
    EXPECT_EQ(cache.getProgram(QMA::Renderer::kMainProgram), first);
    EXPECT_NE(first->getGLProgram(), 0u);
    first->bindAttribLocation(0, "a_position");
    ASSERT_TRUE(first->link());
    EXPECT_EQ(first->getUniformLocation("u_missing"), 255);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    QMA::GLP::Shader* again = cache.getProgram(QMA::Renderer::kMainProgram);
    EXPECT_FALSE(again->getLinked());
    // A missing file: no program, nothing to use, nothing crashes.
    QMA::GLP::Shader* missing = cache.getProgram("zlGLP/Nothing.glp");
    EXPECT_EQ(missing->getGLProgram(), 0u);
    EXPECT_FALSE(missing->use());
    EXPECT_FALSE(missing->link());
}

} // namespace
