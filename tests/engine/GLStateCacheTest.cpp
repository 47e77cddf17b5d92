/*
 * Checks the engine's GL state cache, its headless contexts and its capability queries against a
 * live GL context. The cache tests change state through GLStateCache or through raw gl calls, then
 * let support::cacheMatchesGL() compare what the cache believes with what GL reports. Setters are
 * expected to update both sides, the setCached calls only the cache, and invalidate() to make the
 * cache stop relying on what it remembers. The remaining tests fix the row order of frames read
 * back and show that destroying one context leaves another usable.
 */
#include "engine/Configuration.h"
#include "engine/GLStateCache.h"
#include "engine/HeadlessGLContext.h"
#include "support/GLContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using engine::GLStateCache;

namespace {

class GLStateCacheTest : public support::GLTest {};

// The name is only reserved here; GL creates the texture object at its first bind. The caller has
// to delete it.
GLuint makeTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    return t;
}

} // namespace

TEST_F(GLStateCacheTest, ContextIsOpenGLES20WithTheExtensionsThePlayerNeeds) {
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("OpenGL ES 2.0"), std::string::npos) << version;
    EXPECT_TRUE(engine::gl::hasVertexArrayObjects());
    EXPECT_TRUE(engine::gl::hasExtension("GL_OES_packed_depth_stencil"));
    // This name is a prefix of the extension found above, so a plain substring search would report
    // it by mistake.
    EXPECT_FALSE(engine::gl::hasExtension("GL_OES_packed"));  // whole names only
    GLint depth = 0;
    GLint stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(stencil, 8);
}

TEST_F(GLStateCacheTest, SettersReachGLAndCacheAgrees) {
    const GLuint a = makeTexture();
    const GLuint b = makeTexture();
    GLuint vao = 0;
    engine::gl::genVertexArraysOES(1, &vao);

    // Attribute switches belong to the bound VAO, so the VAO has to be bound before
    // enableVertexAttribs below.
    GLStateCache::bindVAO(vao);
    GLStateCache::bindTexture2DN(3, a);
    GLStateCache::bindTexture2DN(0, b);
    // Units 3 and 0 hold textures while unit 5 ends up active, so the cache must keep bindings per
    // unit, apart from the active unit.
    GLStateCache::activeTexture(GL_TEXTURE5);
    GLStateCache::enableVertexAttribs(GLStateCache::kPosition | GLStateCache::kTexCoord | (1u << 6));
    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(support::cacheMatchesGL());
    EXPECT_EQ(GLStateCache::boundTexture2D(3), a);
    // Bit n stands for attribute n: position and texture coordinate give bits 0 and 2, and 1u << 6
    // adds bit 6.
    EXPECT_EQ(GLStateCache::enabledVertexAttribs(), 0b1000101u);

    // Back to "blending off" and VAO 0, as the engine draws; VAO 0 keeps its
    // own attribute switches, so the mask is issued again.
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    GLStateCache::bindVAO(0);
    GLStateCache::enableVertexAttribs(GLStateCache::kPosition);
    // ONE, ZERO writes the source colour unchanged, so the cache is expected to switch GL_BLEND
    // off rather than only set the factors.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(support::cacheMatchesGL());

    // Deleting a bound texture forgets it, as GL unbinds it.
    GLStateCache::deleteTexture(a);
    EXPECT_EQ(GLStateCache::boundTexture2D(3), 0u);
    EXPECT_TRUE(support::cacheMatchesGL());
    GLStateCache::deleteTexture(b);
    engine::gl::deleteVertexArraysOES(1, &vao);
    EXPECT_TRUE(support::noGLError());
}

TEST_F(GLStateCacheTest, CacheOnlySettersIssueNoGLCallAndLaterBindsTrustThem) {
    const GLuint t = makeTexture();
    // Another renderer binds behind the engine's back and reports it.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, t);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableVertexAttribArray(4);
    // Each raw change above needs its own report; leaving one out would make the comparison below
    // fail on a stale value.
    GLStateCache::setCachedActiveTexture(GL_TEXTURE2);
    GLStateCache::setCachedTexture2D(2, t);
    GLStateCache::setCachedBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLStateCache::setCachedVertexAttribs(1u << 4);
    EXPECT_TRUE(support::cacheMatchesGL());

    // A cache-only write that disagrees with GL is not corrected by GL calls.
    GLStateCache::setCachedProgram(77);
    // Starts at -1 so that a query that wrote nothing can't pass for program 0.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    // Brings the cache back in line with GL before the next comparison.
    GLStateCache::setCachedProgram(0);

    // The cache works out this change from the mask reported above, not from one it set itself.
    GLStateCache::enableVertexAttribs(GLStateCache::kPosColorTex);
    EXPECT_TRUE(support::cacheMatchesGL());
    GLStateCache::deleteTexture(t);
}

TEST_F(GLStateCacheTest, InvalidateMakesTheNextCallsReachGL) {
    const GLuint t = makeTexture();
    GLStateCache::bindTexture2DN(0, t);
    glBindTexture(GL_TEXTURE_2D, 0);  // behind the cache's back, unreported
    glEnable(GL_BLEND);
    // Without this the cache would still hold t for unit 0 and could drop the next bind as a
    // repeat, leaving GL at texture 0.
    GLStateCache::invalidate();
    GLStateCache::bindTexture2DN(0, t);
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    GLStateCache::enableVertexAttribs(0);
    GLStateCache::useProgram(0);
    GLStateCache::bindVAO(0);
    EXPECT_TRUE(support::cacheMatchesGL());
    GLStateCache::deleteTexture(t);
}

TEST_F(GLStateCacheTest, ReadBackIsTopRowFirstAndLinesUpWithGLCoordinates) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWidth, 10);  // bottom band in GL terms
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const auto frame = support::readFrame();
    // pixelIs counts y upwards as GL does: the band covers rows 0 to 9, and row 10 is the first
    // one outside it.
    EXPECT_TRUE(support::pixelIs(frame, 5, 0, {255, 0, 0, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 5, 9, {255, 0, 0, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 5, 10, {0, 0, 0, 0}));
    // Raw rows: the last row in memory is the bottom of the picture.
    EXPECT_EQ(frame.rgba[(static_cast<size_t>(kHeight - 1) * kWidth) * 4], 255);
    EXPECT_EQ(frame.rgba[0], 0);
}

TEST_F(GLStateCacheTest, DestroyingAnOlderContextLeavesTheCurrentOneCurrent) {
    auto older = engine::HeadlessGLContext::create(8, 8);
    ASSERT_NE(older, nullptr);
    auto newer = engine::HeadlessGLContext::create(16, 16);  // now current
    ASSERT_NE(newer, nullptr);
    // The context being destroyed is not the current one, so the GL calls that follow must still
    // reach newer.
    older.reset();
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    EXPECT_GT(size, 0);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto pixels = newer->readPixels();
    ASSERT_EQ(pixels.size(), 16u * 16u * 4u);
    // Byte 1 is the green channel of the first pixel, which the clear set to full.
    EXPECT_EQ(pixels[1], 255);
    newer.reset();
    ASSERT_NE(support::glContext(), nullptr);  // the shared one comes back for later tests
}

TEST_F(GLStateCacheTest, ConfigurationReportsWhatTheDriverOffers) {
    auto* config = engine::Configuration::getInstance();
    EXPECT_TRUE(config->supportsNPOT());  // Mesa has it
    EXPECT_TRUE(config->supportsShareableVAO());
    EXPECT_TRUE(config->supportsPackedDepthStencil());
    // Limits differ between drivers, so only lower bounds are checked.
    EXPECT_GE(config->getMaxTextureSize(), 2048);
    EXPECT_GE(config->getMaxTextureUnits(), 16);
    EXPECT_FALSE(config->checkForGLExtension("GL_NOT_AN_EXTENSION"));
}
