/*
 * Runs GLP shader files from text to pixels on a real GL context. Each test writes a .glp file
 * into a temporary package, builds a shader from it through the factory and usually binds
 * a_position and links; it then checks the GL program, a drawn pixel, the log or values read back
 * from GL. Uniform values and attributes are collected in a GLPShaderState and reach GL when its
 * use() is called. A failed link takes the program away until initShader() builds a new one.
 */
#include "ui/GLPDo.h"
#include "ui/GLPFactory.h"
#include "ui/GLPShader.h"
#include "ui/GLPShaderCache.h"
#include "ui/GLPShaderState.h"

#include "engine/GLStateCache.h"
#include "engine/Log.h"
#include "support/GLContext.h"
#include "support/TempPackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const char* const kVertex = "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }";
// Red from u_a, green from u_b.
const char* const kFragment =
    "uniform vec4 u_a;\nuniform vec4 u_b;\nvoid main() { gl_FragColor = vec4(u_a.r, u_b.r, 0.0, 1.0); }";

class GLPShaders : public support::TempPackageTest {
protected:
    void SetUp() override {
        support::TempPackageTest::SetUp();
        // The skip comes before the first GL call, since none may be made without a current
        // context. Skipping in SetUp also keeps the test body from running.
        if (support::glContext() == nullptr) GTEST_SKIP() << "no GL context";
        // Done for each test, so that none starts from what the one before left in the cache.
        engine::GLStateCache::reset();
    }

    // Serialises a GLPDo made of the given sources into the package under name. Without a uniform
    // record the file lists no uniforms, and the shader has to find their locations through GL;
    // with one, the record carries its own location.
    void writeShader(const char* name, const std::string& vertex, const std::string& fragment,
                     const GLPDo::Record* uniform = nullptr) {
        GLPDo glp;
        // GLSL ES gives fragment shaders no default precision for floats, so the uniforms and
        // varyings of the test sources need this one.
        glp.setDefinitionsSource("precision mediump float;");
        glp.setVertexSource(vertex);
        glp.setFragmentSource(fragment);
        glp.setDxBytecode("-");  // no missing-DirectX warning
        if (uniform) glp.addUniform(*uniform);
        writeAsset(name, glp.serialize());
    }

    // Built, a_position bound at 0 and linked.
    std::unique_ptr<GLPShader> linked(const char* name) {
        auto shader = GLPFactory::createGLPProgram(name);
        // GL applies attribute bindings at the next link, so this has to stand before link().
        // Index 0 is the one that drawThrough() feeds.
        shader->bindAttribLocation(0, "a_position");
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        EXPECT_TRUE(shader->link()) << name;
        return shader;
    }

    // One full-viewport triangle through the state; returns the centre pixel.
    support::RGBA drawThrough(GLPShaderState& state) {
        // The corners (-1,-1), (3,-1) and (-1,3) enclose the whole clip square, so the centre
        // pixel is covered. The array is static because GL gets only its address and reads it at
        // the draw call.
        static const GLfloat triangle[] = {-1, -1, 3, -1, -1, 3};
        glViewport(0, 0, 64, 64);
        // The clear colour has alpha 0 while the shaders write alpha 1, so a draw that did nothing
        // reads as {0, 0, 0, 0} and matches no expected colour.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // With buffer 0 bound, GL takes the attribute pointer as a client address; with another
        // buffer it would be an offset into that buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        engine::GLStateCache::enableVertexAttribs(engine::GLStateCache::kPosition);
        // Index 0, two floats per vertex, stride 0 for tightly packed data.
        state.setAttribute({0, 2, GL_FLOAT, GL_FALSE, 0, triangle});
        EXPECT_TRUE(state.use());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        return support::readFrame().at(32, 32);
    }
};

// Shows that a location listed in the file wins over the one GL reports, first by lookup and then
// by the colour that comes out.
TEST_F(GLPShaders, AUniformListedInTheFileIsSetAtTheFilesLocation) {
    writeShader("zlGLP/Plain.glp", kVertex, kFragment);
    const auto plain = linked("zlGLP/Plain.glp");
    const GLint a = glGetUniformLocation(plain->getGLProgram(), "u_a");
    const GLint b = glGetUniformLocation(plain->getGLProgram(), "u_b");
    // With equal locations, moving u_a to b would prove nothing. Both uniforms feed the colour, so
    // the linker keeps both.
    ASSERT_NE(a, b);
    EXPECT_EQ(plain->getUniformLocationForName("u_a"), a);

    // The same program, but the file places u_a at u_b's location.
    const GLPDo::Record moved{"u_a", 0, 0, static_cast<std::uint32_t>(b)};
    writeShader("zlGLP/Moved.glp", kVertex, kFragment, &moved);
    const auto shader = linked("zlGLP/Moved.glp");
    EXPECT_EQ(shader->getUniformLocationForName("u_a"), b);
    // u_b is not listed, so its location still comes from GL, and both names now lead to the same
    // place.
    EXPECT_EQ(shader->getUniformLocationForName("u_b"), glGetUniformLocation(shader->getGLProgram(), "u_b"));

    const GLfloat one[4] = {1, 1, 1, 1};
    GLPShaderState plainState(plain.get());
    GLPUniform& plainA = plainState.getUniform("u_a");
    // The type gives the uniform its element size, and set() counts in elements, so the type comes
    // first.
    plainA.setType(GLPShader::TYPE_VEC4);
    plainA.set(one, 1);
    // u_a.r is 1 and gives red; u_b was never set and keeps the 0 that GL assigns at link time, so
    // green stays 0.
    EXPECT_EQ(drawThrough(plainState), (support::RGBA{255, 0, 0, 255}));

    GLPShaderState state(shader.get());
    GLPUniform& movedA = state.getUniform("u_a");
    movedA.setType(GLPShader::TYPE_VEC4);
    movedA.set(one, 1);
    // The value set under the name u_a lands in u_b, so the same data now gives green and leaves
    // red at 0.
    EXPECT_EQ(drawThrough(state), (support::RGBA{0, 255, 0, 255}));
    EXPECT_TRUE(support::noGLError());
}

// Covers a compile error, a link error and a file without vertex text. After each, link() has to
// return false, and neither a crash nor a GL error may follow.
TEST_F(GLPShaders, FailuresAreLoggedAndLeaveNoProgram) {
    struct Case {
        const char* name;
        std::string vertex;
        std::string fragment;
        // True when only the link fails, so a program exists between building the shader and
        // link().
        bool compiles;
        std::string line;
    };
    const Case cases[] = {
        {"zlGLP/BadVertex.glp", "void main() { gl_Position = nothing; }", kFragment, false, "GLP Error: "},
        // A varying the vertex shader never writes: compiles, but does not link.
        {"zlGLP/NoLink.glp", kVertex, "varying vec4 v_lost;\nvoid main() { gl_FragColor = v_lost; }", true,
         "GLP Error: "},
    };
    for (const auto& c : cases) {
        writeShader(c.name, c.vertex, c.fragment);
        // Capturing starts before the shader is built, so that messages from compiling are caught
        // as well as those from linking.
        engine::LogCapture log;
        auto shader = GLPFactory::createGLPProgram(c.name);
        if (c.compiles) {
            // A source that compiles must stay silent until the link is tried.
            EXPECT_TRUE(log.text().empty()) << c.name << ": " << log.text();
            EXPECT_NE(shader->getGLProgram(), 0u);
        }
        EXPECT_FALSE(shader->link()) << c.name;
        EXPECT_TRUE(log.contains(c.line)) << c.name << ": " << log.text();
        EXPECT_FALSE(shader->isLinked());
        // The rest concerns a program that got as far as linking.
        if (!c.compiles) continue;
        EXPECT_EQ(shader->getGLProgram(), 0u) << c.name;  // deleted after the failed link
        EXPECT_FALSE(shader->use());
    }

    // A file without a vertex text has no source to compile.
    writeShader("zlGLP/Empty.glp", "", kFragment);
    // This message is expected on stdout and compared whole, with its newline, so nothing else may
    // be printed while the shader is built.
    testing::internal::CaptureStdout();
    auto empty = GLPFactory::createGLPProgram("zlGLP/Empty.glp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GLP Error: glp shader has no source!\n");
    EXPECT_FALSE(empty->link());
    EXPECT_TRUE(support::noGLError());
}

// Retrying after a failed link leaves no shader objects behind.
TEST_F(GLPShaders, ARetryAfterAFailedLinkLeaksNoShaders) {
    // GL cannot list its objects, so this asks for the names 1 to 4095 one by one. A shader marked
    // for deletion but still attached to a program counts as live, so a program that is kept shows
    // up here too.
    const auto liveShaders = [] {
        int live = 0;
        for (GLuint name = 1; name < 4096; ++name) live += glIsShader(name) == GL_TRUE;
        return live;
    };
    writeShader("zlGLP/NoLink.glp", kVertex, "varying vec4 v_lost;\nvoid main() { gl_FragColor = v_lost; }");
    // Counted before the shader is built, so that shader objects from elsewhere cancel out in the
    // comparison.
    const int before = liveShaders();
    engine::LogCapture log;
    auto shader = GLPFactory::createGLPProgram("zlGLP/NoLink.glp");
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(shader->link());
        // initShader() refuses while a program exists, so its success shows that the failed link
        // removed the old one. Each round compiles anew, and a leak in each would add up over the
        // three.
        EXPECT_TRUE(shader->initShader("zlGLP/NoLink.glp")) << attempt;
    }
    // The last round ends with a program that was built but not linked; destroying the shader has
    // to release that as well before the count.
    shader.reset();
    EXPECT_EQ(liveShaders(), before);
    EXPECT_TRUE(support::noGLError());
}

TEST_F(GLPShaders, AMissingFileGivesAShaderWithoutProgram) {
    auto shader = GLPFactory::createGLPProgram("zlGLP/Missing.glp");
    // A missing file gives an object rather than null, and the calls below answer with 0, false or
    // -1 without raising a GL error.
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->getGLProgram(), 0u);
    EXPECT_FALSE(shader->link());
    EXPECT_FALSE(shader->use());
    EXPECT_EQ(shader->getUniformLocationForName("u_a"), -1);
    shader->bindAttribLocation(0, "a_position");
    EXPECT_FALSE(shader->initShader(""));
    EXPECT_FALSE(GLPShaderState(shader.get()).use());
    EXPECT_FALSE(GLPShaderState(nullptr).use());
    EXPECT_TRUE(support::noGLError());

    // The cache builds a name once, readable or not.
    GLPShader* cached = GLPShaderCache::instance.getProgram("zlGLP/Missing.glp");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->getGLProgram(), 0u);
    EXPECT_EQ(GLPShaderCache::instance.getProgram("zlGLP/Missing.glp"), cached);
}

// A second setAttribute() for an index is ignored: index 0 keeps size 2 and stride 8 instead of 4
// and 16. Index 1 is new, which makes two entries.
TEST_F(GLPShaders, StateKeepsTheFirstAttributeOfAnIndex) {
    writeShader("zlGLP/Plain.glp", kVertex, kFragment);
    const auto shader = linked("zlGLP/Plain.glp");
    EXPECT_FALSE(shader->initShader("zlGLP/Plain.glp"));  // a program exists already
    GLPShaderState state(shader.get());
    static const GLfloat data[8] = {};
    state.setAttribute({0, 2, GL_FLOAT, GL_FALSE, 8, data});
    state.setAttribute({0, 4, GL_FLOAT, GL_FALSE, 16, data});
    state.setAttribute({1, 3, GL_FLOAT, GL_FALSE, 0, data});
    ASSERT_EQ(state.getAttributes().size(), 2u);
    EXPECT_EQ(state.getAttributes().at(0).size, 2);
    EXPECT_EQ(state.getAttributes().at(0).stride, 8);
    ASSERT_TRUE(state.use());
    GLint size = 0;
    // Asks GL itself, so the check covers what use() handed over and not just the stored entry.
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
    EXPECT_EQ(size, 2);

    // A missing uniform is made empty; a type is known by its pointer only.
    GLPUniform& fresh = state.getUniform("u_b");
    EXPECT_EQ(fresh.getType(), nullptr);
    // The same address both times: the first call creates the entry and later calls return it.
    EXPECT_EQ(&state.getUniform("u_b"), &fresh);
    static const char vec4Copy[] = "vec4";
    // The text has an address of its own, so it is not recognised as a type and the element size
    // is 0.
    fresh.setType(vec4Copy);
    EXPECT_EQ(fresh.getElementSize(), 0u);
    fresh.setType(GLPShader::TYPE_MAT4);
    // Sixteen floats of 4 bytes each.
    EXPECT_EQ(fresh.getElementSize(), 64u);
    // u_b now has a matrix type but no data. Uploading a matrix to this vec4 uniform would raise a
    // GL error, so the check after this shows that use() leaves it out.
    EXPECT_TRUE(state.use());
    EXPECT_TRUE(support::noGLError());
}

// Sends a value of each type through the state and reads it back from the program. The shader uses
// all six uniforms, because the linker may drop an unused one, whose location would then be -1.
TEST_F(GLPShaders, EachTypeUploadsWithItsOwnCall) {
    writeShader("zlGLP/Types.glp", kVertex,
                "uniform int u_int;\nuniform float u_float;\nuniform vec2 u_vec2;\nuniform vec3 u_vec3;\n"
                "uniform vec4 u_vec4;\nuniform mat4 u_mat4;\nvoid main() {\n"
                "  gl_FragColor = u_mat4 * vec4(u_vec2, u_float, float(u_int)) + vec4(u_vec3, 0.0) + u_vec4;\n}");
    const auto shader = linked("zlGLP/Types.glp");
    GLPShaderState state(shader.get());
    struct Case {
        const char* name;
        const char* type;
        int floats;
    };
    const Case cases[] = {{"u_float", GLPShader::TYPE_FLOAT, 1}, {"u_vec2", GLPShader::TYPE_VEC2, 2},
                          {"u_vec3", GLPShader::TYPE_VEC3, 3},   {"u_vec4", GLPShader::TYPE_VEC4, 4},
                          {"u_mat4", GLPShader::TYPE_MAT4, 16}};
    GLfloat values[16];
    for (int i = 0; i < 16; ++i) values[i] = static_cast<GLfloat>(i + 1);  // no symmetry: a transposition shows
    for (const auto& c : cases) {
        GLPUniform& uniform = state.getUniform(c.name);
        uniform.setType(c.type);
        // The count is in elements, so the shared array can be longer than needed: a vec2 takes
        // the first 2 of the 16 floats.
        uniform.set(values, 1);
    }
    const GLint seven = 7;
    GLPUniform& integer = state.getUniform("u_int");
    // Kept out of the table because its data is a GLint; GL rejects a float upload to an int
    // uniform.
    integer.setType(GLPShader::TYPE_INT);
    integer.set(&seven, 1);
    ASSERT_TRUE(state.use());

    const GLuint program = shader->getGLProgram();
    for (const auto& c : cases) {
        // Starts at 0 while the smallest expected value is 1, so a uniform that never arrived
        // fails the comparison.
        GLfloat read[16] = {};
        glGetUniformfv(program, glGetUniformLocation(program, c.name), read);
        for (int i = 0; i < c.floats; ++i) EXPECT_EQ(read[i], values[i]) << c.name << " " << i;
    }
    GLint readInt = 0;
    glGetUniformiv(program, glGetUniformLocation(program, "u_int"), &readInt);
    EXPECT_EQ(readInt, 7);
    EXPECT_TRUE(support::noGLError());
}

TEST(GLPUniformValue, GrowsOnlyForMoreElementsAndCopiesGivenData) {
    GLPUniform uniform(GLPShader::TYPE_VEC2);
    const float two[4] = {1, 2, 3, 4};
    // Two elements of TYPE_VEC2 make up the 4 floats.
    uniform.set(two, 2);
    const unsigned char* first = uniform.getData();
    ASSERT_NE(first, nullptr);
    uniform.set(nullptr, 1);  // fewer: same array, data kept
    EXPECT_EQ(uniform.getData(), first);
    EXPECT_EQ(uniform.getCount(), 1u);
    // The count is 1 now, yet float 3, in the second element, still holds 4: a smaller count
    // neither reallocates nor clears.
    EXPECT_EQ(reinterpret_cast<const float*>(uniform.getData())[3], 4.f);
    const float three[6] = {9, 9, 9, 9, 9, 9};
    // Three elements exceed the room for two, so the array has to grow, and the pointer in first
    // must not be used from here on.
    uniform.set(three, 3);
    EXPECT_EQ(uniform.getCount(), 3u);
    EXPECT_EQ(reinterpret_cast<const float*>(uniform.getData())[5], 9.f);
}

} // namespace
