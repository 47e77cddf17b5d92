// Every packaged GLP file opens through the app's reader and builds a GL
// program with the attributes and uniforms its users bind.
#include "Package.h"

#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "support/GLContext.h"
#include "support/Jvm.h"
#include "ui/GLPDo.h"
#include "ui/GLPFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// One row of the table: a GLP file's base name, how to build it, and the names that must survive
// linking. The name has neither folder nor extension, so each test adds its own, as in "GLMAA" to
// "zlGLP/GLMAA.glp".
struct Program {
    const char* name;
    // Engine programs get the engine's prologue (its matrices and sampler);
    // raw ones are compiled as they are.
    bool engineProgram;
    // Each name goes with the index it is bound to before linking and must still have afterwards.
    std::vector<std::pair<const char*, GLuint>> attributes;
    // Names that must be active in the linked program. An empty list, as for QMAFillGLMAA, checks
    // no uniform.
    std::vector<const char*> uniforms;
};

// Built once on the first call and shared by both tests, so a new GLP file needs one row here to
// be both recognised and compiled.
const std::vector<Program>& programs() {
    static const std::vector<Program> table{
        {"GLMAA", true, {{"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}}, {"u_blurSize", "CC_Texture0", "CC_PMatrix"}},
        {"GLMAACopy", true, {{"a_position", 0}}, {"u_blurSize", "CC_Texture0"}},
        {"MaskingNode", true, {{"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}}, {"u_maskTexture", "CC_Texture0"}},
        {"TriFull", true, {{"a_position", 0}, {"a_style", 6}}, {"u_gradiColor1", "u_gradiColor2", "u_texture1", "u_texture2", "u_useTex"}},
        {"TriSimply", true, {{"a_position", 0}, {"a_style", 6}}, {"u_gradiColor", "u_texture", "u_useTex"}},
        {"QMATextureGLMAA", false, {{"a_position", 0}, {"a_color", 1}}, {"u_texture", "u_matrix", "u_projection", "u_textureMatrix"}},
        {"QMAMainGLMAA", false, {{"a_position", 0}, {"a_color", 1}}, {"u_matrix", "u_projection"}},
        {"QMAStencilGLMAA", false, {{"a_position", 0}}, {"u_matrix", "u_projection"}},
        {"QMAFillGLMAA", false, {{"a_position", 0}}, {}},
        {"LightsRadial", false, {{"a_position", 0}}, {"u_matrix", "u_color"}},
        {"LightsSpot", false, {{"a_position", 0}}, {"u_matrix", "u_color"}},
    };
    return table;
}

// Returns the compiled shader, or 0 with the driver's message in log. GL never hands out 0 as a
// shader name, so callers can test for it.
GLuint compileRaw(GLenum type, const std::string& text, std::string& log) {
    const GLuint shader = glCreateShader(type);
    const char* src = text.c_str();
    // The null length array tells GL that the source ends at its terminating zero.
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer message is cut to 1023 characters plus the terminator.
        char buffer[1024] = {};
        glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
        log = buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

class ShaderFiles : public support::GLTest {
protected:
    // A skip or a failed assertion here keeps the test body from running, but TearDown still runs,
    // so the reset there must cope with a half-finished set-up.
    void SetUp() override {
        GLTest::SetUp();
        if (support::glContext() == nullptr) GTEST_SKIP() << "no GL context";
        // GLP files are read as packaged assets, which the Java side serves.
        ASSERT_NE(support::jvm(), nullptr);
        auto* files = engine::FileUtils::getInstance();
        files->setPackageRoot(support::assetDir().string());
        // With this search path "zlGLP/GLMAA.glp" resolves to zlSD/zlGLP/GLMAA.glp under the
        // package root, the folder that the directory test lists.
        files->setSearchPaths({"zlSD"});
    }
    void TearDown() override {
        // The file utilities are one shared instance, so the root and search path set above would
        // otherwise leak into later tests.
        engine::FileUtils::getInstance()->reset();
        GLTest::TearDown();
    }
};

} // namespace

// Checks the direction from folder to table. A row whose file is missing is caught by the other
// test, when open fails.
TEST_F(ShaderFiles, EveryPackagedFileIsKnownHere) {
    std::set<std::string> known;
    for (const auto& p : programs()) known.insert(std::string(p.name) + ".glp");
    for (const auto& entry : std::filesystem::directory_iterator(support::assetDir() / "zlSD/zlGLP"))
        EXPECT_TRUE(known.count(entry.path().filename().string())) << entry.path() << " is never compiled by this test";
}

TEST_F(ShaderFiles, EveryProgramCompilesAndLinks) {
    for (const auto& p : programs()) {
        // Adds the program's name to every failure in this pass, since all rows share the same
        // assertions.
        SCOPED_TRACE(p.name);
        GLPDo glp;
        ASSERT_TRUE(glp.open(std::string("zlGLP/") + p.name + ".glp"));
        EXPECT_EQ(glp.getState(), GLPDo::STATE_SOURCES);
        // The definitions go in front of both stages, so the two see the same ones. Only the raw
        // branch compiles these strings; the engine branch hands the path to the factory.
        const std::string vertex = glp.getDefinitionsSource() + "\n" + glp.getVertexSource();
        const std::string fragment = glp.getDefinitionsSource() + "\n" + glp.getFragmentSource();

        GLuint program = 0;
        engine::GLProgram* engineProgram = nullptr;
        if (p.engineProgram) {
            // The way the sprite, the masking node and the mesh sprite build them.
            engineProgram = GLPFactory::createGLPCCProgram(std::string("zlGLP/") + p.name + ".glp");
            ASSERT_NE(engineProgram, nullptr);
            // Bindings take effect only at link time, so they must come before link(), here as in
            // the raw branch.
            for (const auto& [name, index] : p.attributes) engineProgram->bindAttribLocation(name, index);
            ASSERT_TRUE(engineProgram->link()) << engineProgram->getLog();
            program = engineProgram->getProgram();
        } else {
            std::string log;
            const GLuint vs = compileRaw(GL_VERTEX_SHADER, vertex, log);
            ASSERT_NE(vs, 0u) << log;
            const GLuint fs = compileRaw(GL_FRAGMENT_SHADER, fragment, log);
            ASSERT_NE(fs, 0u) << log;
            program = glCreateProgram();
            glAttachShader(program, vs);
            glAttachShader(program, fs);
            for (const auto& [name, index] : p.attributes) glBindAttribLocation(program, index, name);
            glLinkProgram(program);
            // The shaders are still attached, so this only marks them for deletion; GL frees them
            // when the program is deleted.
            glDeleteShader(vs);
            glDeleteShader(fs);
            GLint linked = 0;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            ASSERT_TRUE(linked);
        }
        // An attribute that the linker dropped as unused reports -1, so this catches both a wrong
        // index and a name the shader no longer reads. The cast keeps the comparison signed.
        for (const auto& [name, index] : p.attributes)
            EXPECT_EQ(glGetAttribLocation(program, name), static_cast<GLint>(index)) << name;
        // Locations start at 0, and -1 means that the uniform is absent or was optimised away.
        for (const char* name : p.uniforms) EXPECT_GE(glGetUniformLocation(program, name), 0) << name;
        // Only the program created by hand above is deleted here; the other one belongs to the
        // engine object.
        if (!p.engineProgram) glDeleteProgram(program);
        // Checked in every pass, so that a GL error is reported under the program that raised it.
        EXPECT_TRUE(support::noGLError());
    }
}
