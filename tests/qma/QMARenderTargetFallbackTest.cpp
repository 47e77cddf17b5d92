#include "PlayerFixture.h"

#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/Render/QMAGLState.h"
#include "QMAPlayer/Render/QMARenderTexture.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <deque>
#include <vector>

// A driver without packed depth-stencil storage, played by refusing that
// format on its way to Mesa (these definitions take the place of the
// library's for the whole test program and forward everything else).
namespace {
bool g_refusePacked = false;
std::vector<GLenum> g_formats;
std::deque<GLenum> g_fakeErrors;  // errors of a driver that queues several
} // namespace

extern "C" void glRenderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height) {
    using Fn = void (*)(GLenum, GLenum, GLsizei, GLsizei);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "glRenderbufferStorage"));
    if (g_refusePacked) g_formats.push_back(format);
    if (g_refusePacked && format == GL_DEPTH24_STENCIL8_OES) {
        g_fakeErrors.push_back(GL_INVALID_ENUM);
        return;
    }
    real(target, format, width, height);
}

extern "C" GLenum glGetError() {
    using Fn = GLenum (*)();
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "glGetError"));
    const GLenum mine = real();
    if (mine != GL_NO_ERROR) return mine;
    if (g_fakeErrors.empty()) return GL_NO_ERROR;
    const GLenum fake = g_fakeErrors.front();
    g_fakeErrors.pop_front();
    return fake;
}

namespace {

class QmaFallback : public qmatest::PlayerTest {
protected:
    void TearDown() override {
        g_refusePacked = false;
        g_fakeErrors.clear();
        PlayerTest::TearDown();
    }
};

TEST_F(QmaFallback, RefusedPackedFormatFallsBackDespiteStaleErrors) {
    g_refusePacked = true;
    g_formats.clear();
    // Two stale errors left by someone else.
    glUseProgram(0);
    glUniform1i(0, 0);
    g_fakeErrors.push_back(GL_INVALID_VALUE);
    QMA::GL::get().forgot();
    // Mesa itself refuses separate stencil and depth buffers (unsupported
    // framebuffer), so the target may still be refused here; what matters is
    // that the refusal of the packed format was heard.
    const int code = qmatest::errorCode([] {
        QMA::RenderTexture target(16, 16);
        EXPECT_FALSE(target.hasPackedDepthStencil());
    });
    EXPECT_TRUE(code == 0 || code == QMA::Exception::CODE_SETUP) << code;
    QMA::GL::get().returnState(QMA::GLState::GROUP_ALL);
    EXPECT_EQ(g_formats, (std::vector<GLenum>{GL_DEPTH24_STENCIL8_OES, GL_STENCIL_INDEX8, GL_DEPTH_COMPONENT16}));
    while (glGetError() != GL_NO_ERROR) {
    }
}

} // namespace
