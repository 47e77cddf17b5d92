/*
 * Writes small GLP shaders into a temporary package, has the factory turn them into programs and
 * proves the result by drawing a frame and reading a pixel. The factory's programs are compiled
 * but not yet linked, so the caller binds attributes, links and only then uses them. Files that
 * cannot be read or compiled give null.
 */
#include "ui/GLPDo.h"
#include "ui/GLPFactory.h"

#include "engine/GLProgram.h"
#include "engine/Ref.h"
#include "support/GLContext.h"
#include "support/TempPackage.h"

#include <gtest/gtest.h>

namespace {

class GLPPrograms : public support::TempPackageTest {
protected:
    void SetUp() override {
        support::TempPackageTest::SetUp();
        // Skipping in SetUp() keeps the test body from running, but TearDown() is still called.
        if (support::glContext() == nullptr) GTEST_SKIP() << "no GL context";
    }
    void TearDown() override {
        engine::AutoreleasePool::current().clear();  // the programs come autoreleased
        support::TempPackageTest::TearDown();
    }
    // The fragment shader uses FILL without defining it, so whether it compiles depends on the
    // definitions passed in.
    void writeShader(const char* name, const std::string& definitions, bool plain) {
        GLPDo glp;
        glp.setPlain(plain);
        glp.setDefinitionsSource(definitions);
        glp.setVertexSource("attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }");
        glp.setFragmentSource("void main() { gl_FragColor = FILL; }");
        writeAsset(name, glp.serialize());
    }
};

TEST_F(GLPPrograms, DefinitionsPrecedeBothShaders) {
    // FILL exists only in the definitions text: the program compiles and draws
    // red only when that text was put in front of the fragment shader.
    writeShader("zlGLP/Fill.glp", "#define FILL vec4(1.0, 0.0, 0.0, 1.0)", false);
    testing::internal::CaptureStdout();
    engine::GLProgram* program = GLPFactory::createGLPCCProgram("zlGLP/Fill.glp");
    (void)testing::internal::GetCapturedStdout();
    ASSERT_NE(program, nullptr);
    // Holds the program for the rest of the test, independently of the autorelease pool.
    program->retain();
    // Attribute locations take effect only at link time, so the program has to come back unlinked
    // for the binding below to count.
    EXPECT_FALSE(program->isLinked());
    program->bindAttribLocation("a_position", 0);
    ASSERT_TRUE(program->link());
    program->use();

    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // One oversized triangle: the corners (-1,-1), (3,-1) and (-1,3) enclose the whole clip
    // square, so every pixel of the 64 by 64 viewport is covered.
    const GLfloat triangle[] = {-1, -1, 3, -1, -1, 3};
    // With no buffer bound, the attribute pointer below is read as an address in client memory and
    // not as an offset into a buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, triangle);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisableVertexAttribArray(0);
    // The frame was cleared to transparent black, so opaque red in the middle can only come from
    // the draw.
    EXPECT_TRUE(support::pixelIs(support::readFrame(), 32, 32, {255, 0, 0, 255}));
    EXPECT_TRUE(support::noGLError());
    program->release();
}

TEST_F(GLPPrograms, MissingOrBrokenFilesGiveNull) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(GLPFactory::createGLPCCProgram("zlGLP/Missing.glp"), nullptr);
    writeAsset("zlGLP/Cut.glp", "\x00\x01");
    EXPECT_EQ(GLPFactory::createGLPCCProgram("zlGLP/Cut.glp"), nullptr);
    writeShader("zlGLP/NoFill.glp", "", true);  // FILL undefined: does not compile
    EXPECT_EQ(GLPFactory::createGLPCCProgram("zlGLP/NoFill.glp"), nullptr);
    (void)testing::internal::GetCapturedStdout();
}

} // namespace
