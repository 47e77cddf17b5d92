/*
 * Compiles, links and draws with small shader programs on a live GL context. A program goes
 * through fixed stages: creation compiles the shaders, attribute slots are bound, link() makes the
 * program usable and updateUniforms() follows it. The cache hands out ready-made programs by name,
 * and a program state holds uniform and texture values until apply() sends them to GL. Textures
 * and vertex arrays are switched through GLStateCache, so that its record stays equal to the real
 * GL state.
 */
#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/GLProgramState.h"
#include "engine/GLStateCache.h"
#include "engine/Log.h"
#include "support/GLContext.h"

#include <gtest/gtest.h>

using engine::GLProgram;
using engine::GLProgramCache;
using engine::GLStateCache;

namespace {

class GLProgramTest : public support::GLTest {};

constexpr const char* kVS = R"(
attribute vec4 a_pos;
attribute vec4 a_style;
varying vec4 v_style;
void main() { gl_Position = CC_MVPMatrix * a_pos; v_style = a_style; }
)";
// The output is the product of all the inputs, so a wrong value in any one of them changes the
// pixel.
constexpr const char* kFS = R"(
varying vec4 v_style;
uniform vec4 u_blendColor;
uniform float u_power;
uniform sampler2D u_blendTexture;
void main() { gl_FragColor = v_style * u_blendColor * u_power * texture2D(u_blendTexture, vec2(0.5)); }
)";

// A full-viewport quad drawn with client-side arrays, as the engine draws.
void drawQuad(GLuint attrib) {
    static const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    // Only this attribute's array is enabled, for example mask 1 for slot 0. Any other attribute
    // then takes its constant value, which the last test relies on for slot 6.
    GLStateCache::enableVertexAttribs(1u << attrib);
    glVertexAttribPointer(attrib, 2, GL_FLOAT, GL_FALSE, 0, quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace

TEST_F(GLProgramTest, CreationCompilesOnlyAndCallersBindAttributesBeforeLinking) {
    GLProgram* p = GLProgram::createWithByteArrays(kVS, kFS);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isLinked());
    // GL applies attribute bindings only at the next link, so these calls must come before link().
    p->bindAttribLocation("a_pos", 0);
    p->bindAttribLocation("a_style", 6);
    ASSERT_TRUE(p->link());
    p->updateUniforms();
    EXPECT_EQ(p->getAttribLocation("a_style"), 6);
    // The prologue declared the built-in matrix the shader used undeclared.
    EXPECT_GE(p->getUniformLocation(GLProgram::UNIFORM_NAME_MVP_MATRIX), 0);
    EXPECT_TRUE(support::noGLError());
}

TEST_F(GLProgramTest, CompileAndLinkFailuresAreReportedNotFatal) {
    engine::LogCapture capture;
    // The fragment shader is valid here, so the null result and the logged message come from the
    // vertex shader alone.
    EXPECT_EQ(GLProgram::createWithByteArrays("void main() { gl_Position = nonsense; }", kFS), nullptr);
    EXPECT_TRUE(capture.contains("vertex shader failed to compile"));
    // Varying types disagree: compiles, fails to link.
    GLProgram* p = GLProgram::createWithByteArrays(
        "varying vec2 v; void main() { v = vec2(0.0); gl_Position = vec4(0.0); }",
        "varying vec3 v; void main() { gl_FragColor = vec4(v, 1.0); }");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->link());
    EXPECT_FALSE(p->getLog().empty());
    // Asking a program that failed to link for a uniform is allowed and gives -1.
    EXPECT_EQ(p->getUniformLocation("CC_MVPMatrix"), -1);
}

TEST_F(GLProgramTest, VersionLineStaysFirst) {
    // GLSL accepts only comments and white space before #version, so the engine's declarations
    // have to go in after that line. They are still needed, because CC_PMatrix is not declared in
    // this source.
    GLProgram* p = GLProgram::createWithByteArrays("#version 100\nattribute vec4 a_position;\n"
                                                   "void main() { gl_Position = CC_PMatrix * a_position; }",
                                                   "#version 100\nvoid main() { gl_FragColor = vec4(1.0); }");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->link());
}

TEST_F(GLProgramTest, BuiltInProgramsUseTheDocumentedAttributeSlots) {
    for (const char* key : {GLProgramCache::SHADER_POSITION_TEXTURE_COLOR, GLProgramCache::SHADER_POSITION_TEXTURE,
                            GLProgramCache::SHADER_POSITION_COLOR,
                            GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP}) {
        SCOPED_TRACE(key);
        GLProgram* p = GLProgramCache::getInstance()->getGLProgram(key);
        ASSERT_NE(p, nullptr);
        // A second request returns the same object, not a newly compiled one.
        EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(key), p);
        EXPECT_EQ(p->getAttribLocation("a_position"), 0);
        const GLint color = p->getAttribLocation("a_color");
        const GLint tex = p->getAttribLocation("a_texCoord");
        // A program that does not use the attribute reports -1; one that does must have it in the
        // fixed slot, so the same vertex layout works with all of these programs.
        EXPECT_TRUE(color == -1 || color == 1);
        EXPECT_TRUE(tex == -1 || tex == 2);
    }
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("no such program"), nullptr);
}

TEST_F(GLProgramTest, ProgramStateAppliesNamedUniformsAndTexturesOnTheirOwnUnits) {
    GLProgram* p = GLProgram::createWithByteArrays(kVS, kFS);
    ASSERT_NE(p, nullptr);
    p->bindAttribLocation("a_pos", 0);
    p->bindAttribLocation("a_style", 6);
    ASSERT_TRUE(p->link());
    p->updateUniforms();

    // A one-pixel texture of (0, 128, 255).
    GLuint tex = 0;
    glGenTextures(1, &tex);
    // Bound through the cache and not with glBindTexture, since the comparison with GL below would
    // fail if the two got out of step.
    GLStateCache::bindTexture2DN(0, tex);
    const uint8_t px[4] = {255, 128, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

    engine::GLProgramState* state = engine::GLProgramState::create(p);
    ASSERT_NE(state, nullptr);
    state->setUniformVec4("u_blendColor", 0.f, 1.f, 1.f, 1.f);
    state->setUniformFloat("u_power", 0.5f);
    state->setUniformTexture("u_blendTexture", tex);
    state->setUniformFloat("u_not_in_program", 3.f);  // ignored
    // With the identity matrix the quad's corners at -1 and 1 fill the whole viewport, so any
    // pixel can be sampled.
    state->apply(engine::Mat4::IDENTITY);
    // The array for slot 6 is off, so this constant is used for a_style at every vertex. White
    // leaves the other factors unchanged.
    glVertexAttrib4f(6, 1.f, 1.f, 1.f, 1.f);
    drawQuad(0);

    // The named texture goes to unit 1, and unit 0 is made active again afterwards, so later code
    // that binds to the current unit does not replace it.
    EXPECT_EQ(GLStateCache::boundTexture2D(1), tex);
    EXPECT_EQ(GLStateCache::activeTextureUnit(), static_cast<GLenum>(GL_TEXTURE0));
    EXPECT_TRUE(support::cacheMatchesGL());
    EXPECT_TRUE(support::noGLError());
    const auto frame = support::readFrame();
    // Red is 0 because the blend colour has none. Green is 128 * 0.5 = 64, and blue and alpha are
    // 255 * 0.5, rounded to 128.
    EXPECT_TRUE(support::pixelIs(frame, 10, 10, {0, 64, 128, 128}));
    // GL may hand the same texture name out again after deletion, so the cache has to take part or
    // it could skip a bind that is needed.
    GLStateCache::deleteTexture(tex);
}
