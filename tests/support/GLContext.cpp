/*
 * Supplies one headless GL view for the whole process, reads its pixels back and compares them
 * with expected ones. The fixtures build on this: GLTest brings the shared context to a known
 * state, and RenderTest puts the director and a running scene on top. Pictures travel as Pixels
 * from the readers to the match functions, which write PNG files when a comparison of pixels
 * fails. As the view and the director are shared, each test depends on the set-up and tear-down
 * order kept here.
 */
#include "support/GLContext.h"

#include "engine/Director.h"
#include "engine/GLStateCache.h"
#include "engine/Scene.h"
#include "engine/PNGCodec.h"
#include "engine/Ref.h"
#include "support/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace support {

engine::HeadlessGLView* glView() {
    static engine::HeadlessGLView* view = [] {
        // The last argument 0 keeps a value the environment already has. These variables must be
        // set before the context is created, because the driver reads them while it starts up.
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
        // llvmpipe rasterises on the calling thread and keeps no shader cache
        // thread: the leak checker stops the world at exit, and driver threads
        // caught in the middle of something have made its tracer crash.
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        auto* made = engine::HeadlessGLView::create("tests", engine::Size(64, 64));
        if (!made) {
            ADD_FAILURE() << "no headless GL context";
            // The static is initialised only once, so a failed creation is reported in the first
            // test that asks, and later calls just return null.
            return made;
        }
        made->retain();  // for the whole process
        // The context goes before the leak checker runs at exit, so the GL
        // driver's worker threads are gone when it stops the world.
        std::atexit([] {
            // By now the static is set, so this returns the same view and makes its context
            // current again for the release. The director is detached first if it still holds the
            // view.
            auto* v = glView();
            auto* director = engine::Director::getInstance();
            if (director->getOpenGLView() == v) director->setOpenGLView(nullptr);
            v->release();
        });
        return made;
    }();
    // Done on each call, not just the first, so the caller's GL calls reach this context even if
    // another was made current in between.
    if (view) (void)view->getContext()->makeCurrent();
    return view;
}

engine::HeadlessGLContext* glContext() {
    auto* view = glView();
    return view ? view->getContext() : nullptr;
}

RGBA Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Flips y, as rows are stored top first. In a 64x64 picture (0,0) gives (63 * 64 + 0) * 4 =
    // 16128, the start of the last stored row, and (0,63) gives 0. Points outside the picture read
    // as transparent black instead of indexing past the data.
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Pixels Pixels::filled(int width, int height, RGBA colour) {
    Pixels p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    p.fillRect(0, 0, width, height, colour);
    return p;
}

void Pixels::set(int x, int y, RGBA colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    for (int c = 0; c < 4; ++c) rgba[i + c] = colour[c];
}

// Clipping is left to set(), which ignores points outside the picture: a rectangle at x = -2 with
// width 4 colours only columns 0 and 1. A zero or negative size draws nothing.
void Pixels::fillRect(int x, int y, int w, int h, RGBA colour) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) set(xx, yy, colour);
}

Pixels readFrame() {
    auto* context = glContext();
    // Without a context the result is a 0x0 picture, which picturesMatch rejects by size against a
    // real expected image.
    if (!context) return {};
    return {context->width(), context->height(), context->readPixels()};
}

Pixels readBound(int width, int height) {
    return {width, height, engine::readFramebufferTopDown(0, 0, width, height)};
}

Pixels readTexture(unsigned name, int width, int height) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    Pixels pixels = readBound(width, height);
    // Rebinding comes before the delete, because deleting a bound framebuffer would make GL fall
    // back to framebuffer 0.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    return pixels;
}

namespace {

std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return "outside-test";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would act as folder separators in the
    // file name: "Sizes/Draw.Fills/0" becomes "Sizes_Draw.Fills_0".
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}

std::string writePicture(const Pixels& picture, const std::string& suffix) {
    const auto dir = buildDir() / "Testing" / "Temporary" / "render";
    // The error_code overload does not throw. If the folder cannot be made, the write below fails
    // and the message says "(not written)", so the comparison result is still reported.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto path = (dir / (testName() + "-" + suffix + ".png")).string();
    if (!engine::png::writeFile(path, picture.rgba.data(), picture.width, picture.height, 4)) return "(not written)";
    return path;
}

std::string describe(RGBA c) {
    std::ostringstream s;
    // Cast to int because a stream prints uint8_t as a character, not as a number.
    s << "(" << int(c[0]) << "," << int(c[1]) << "," << int(c[2]) << "," << int(c[3]) << ")";
    return s.str();
}

bool near(RGBA a, RGBA b, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        // Subtracts as int so the difference can be negative: 3 against 5 gives -2, which passes
        // with tolerance 2, while 3 against 6 fails. Alpha is held to the same limit as the
        // colours.
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    }
    return true;
}

} // namespace

::testing::AssertionResult picturesMatch(const Pixels& actual, const Pixels& expected, int tolerance) {
    // Sizes are compared first because at() answers transparent black outside a picture, which
    // could pass for a matching pixel.
    if (actual.width != expected.width || actual.height != expected.height) {
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << " != "
                                             << expected.width << "x" << expected.height;
    }
    int bad = 0;
    std::ostringstream first;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (!near(actual.at(x, y), expected.at(x, y), tolerance)) {
                // Every mismatch is counted but only the first is described. The scan uses GL
                // coordinates, so that is the leftmost one in the lowest differing row.
                if (bad++ == 0) {
                    first << "first at (" << x << "," << y << "): " << describe(actual.at(x, y)) << " expected "
                          << describe(expected.at(x, y));
                }
            }
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    const auto a = writePicture(actual, "actual");
    const auto e = writePicture(expected, "expected");
    return ::testing::AssertionFailure() << bad << " pixels differ; " << first.str() << "; pictures: " << a << ", "
                                         << e;
}

::testing::AssertionResult pixelIs(const Pixels& picture, int x, int y, RGBA expected, int tolerance) {
    const RGBA got = picture.at(x, y);
    if (near(got, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << describe(got) << ", expected "
                                         << describe(expected) << "; picture: " << writePicture(picture, "actual");
}

::testing::AssertionResult cacheMatchesGL() {
    using engine::GLStateCache;
    std::ostringstream diff;
    // Differences are collected rather than returned at once, so one failure message lists each
    // group that disagrees.
    auto check = [&](const char* what, long cached, long real) {
        if (cached != real) diff << what << ": cache " << cached << ", GL " << real << "; ";
    };
    GLint value = 0;
    // Asking for this binding without the extension would raise a GL error that a later
    // noGLError() would pick up.
    if (engine::gl::hasVertexArrayObjects()) {
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &value);
        check("VAO", GLStateCache::boundVAO(), value);
    }
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    check("program", GLStateCache::currentProgram(), value);
    GLint maxAttribs = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttribs);
    uint32_t mask = 0;
    for (GLint i = 0; i < maxAttribs && i < 16; ++i) {
        GLint enabled = 0;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        // Bit i stands for attribute i, so attributes 0 and 2 enabled give 0b101 = 5, to compare
        // with the cache's mask.
        if (enabled) mask |= 1u << i;
    }
    check("attribs", GLStateCache::enabledVertexAttribs(), mask);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    check("active unit", GLStateCache::activeTextureUnit(), active);
    for (int unit = 0; unit < 16; ++unit) {
        // GL reports the 2D binding of the active unit only, so each unit has to be selected in
        // turn. The raw call bypasses the cache, which is why the unit saved in active must be
        // selected again after the loop.
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        if (GLStateCache::boundTexture2D(unit) != static_cast<GLuint>(value)) {
            diff << "texture unit " << unit << ": cache " << GLStateCache::boundTexture2D(unit) << ", GL " << value
                 << "; ";
        }
    }
    glActiveTexture(static_cast<GLenum>(active));
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    GLint src = 0;
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &src);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dst);
    // Blending switched off is compared as ONE, ZERO, the factors that write the source unchanged;
    // GL still reports the last factors set, which have no effect then.
    if (!blending) {
        src = GL_ONE;
        dst = GL_ZERO;
    }
    check("blend src", GLStateCache::blendSrc(), src);
    check("blend dst", GLStateCache::blendDst(), dst);
    if (diff.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff.str();
}

::testing::AssertionResult noGLError() {
    // Reading the error also clears it, so a second call does not report the same one again.
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "GL error 0x" << std::hex << e;
}

void GLTest::SetUp() {
    auto* view = glView();
    ASSERT_NE(view, nullptr);
    view->setFrameSize(kWidth, kHeight);
    view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::NO_BORDER);
    auto* context = view->getContext();
    context->bindFramebuffer();
    // Discards errors left by earlier work, so that noGLError() speaks only for this test.
    while (glGetError() != GL_NO_ERROR) {
    }
    engine::GLStateCache::reset();
    glViewport(0, 0, kWidth, kHeight);
    // glClear respects the scissor box, so a scissor test left on would leave part of the old
    // picture in place.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

} // namespace support

namespace support {
void GLTest::TearDown() { engine::AutoreleasePool::current().clear(); }
} // namespace support

namespace support {

// The GL state is prepared first, then the director is reset before it receives the shared view;
// the final scene() call makes the scene and steps one frame.
void RenderTest::SetUp() {
    GLTest::SetUp();
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(glView());
    director->setProjection2D();
    scene();
}

void RenderTest::TearDown() {
    auto* director = engine::Director::getInstance();
    director->reset();
    // The fixture never retains the scene, so its pointer must not be used once the director has
    // been reset. Clearing it also makes a later scene() call build a new one. The release pool is
    // drained last, after the director has let go of its objects.
    scene_ = nullptr;
    GLTest::TearDown();
}

engine::Scene* RenderTest::scene() {
    if (!scene_) {
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        // One empty frame puts it on stage, so children added later enter at once.
        engine::Director::getInstance()->mainLoop(0.f);
    }
    return scene_;
}

Pixels RenderTest::renderFrame(float dt) {
    // Makes sure a scene is running before the frame; once one exists this has no further effect.
    scene();
    engine::Director::getInstance()->mainLoop(dt);
    return readFrame();
}

void RenderTest::step(int frames, float dt) {
    scene();
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
}

} // namespace support
