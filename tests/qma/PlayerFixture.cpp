/*
 * Builds small animation files and the GL surroundings that the player tests run in. An Animation
 * collects shapes, colours and frames in a Dao and writes them out on save, which has to come
 * before a player opens the path. PlayerTest binds and clears the 64 x 64 view, then packs the
 * shader sources into the test's asset package. Its teardown undoes what outlives a single test:
 * the director's scene, the autorelease pool, the shader cache and the shared programs.
 */
#include "PlayerFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "QMAPlayer/HostQMAInterface/QMAHostTexture.h"
#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"
#include "QMAPlayer/KRT/KRTException.h"
#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/Render/GLP/QMAGLPShader.h"
#include "QMAPlayer/Render/QMAGLState.h"
#include "engine/Director.h"
#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "support/Paths.h"
#include "ui/GLPDo.h"

namespace qmatest {

namespace fs = std::filesystem;

namespace {
// A file that can't be opened gives an empty string and no error, so callers check for optional
// files first.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

Animation::Animation(const std::string& path, std::uint16_t fps_) : dao(path), fps(fps_) {
    dao.setBoundingSize({float(kStage), float(kStage)});
    dao.addMatrix(QMA::mat4());
}

// Coordinates are stored at 20 units a pixel, so the right edge of the stage, 32, becomes 640. The
// result must fit 16 bits, which holds up to 1638 pixels (32760). The returned index is what fill
// takes as its polygon.
std::uint16_t Animation::rect(int x, int y, int w, int h) {
    auto p = [](int v) { return static_cast<std::int16_t>(v * 20); };
    // Strip order: a quad as two triangles.
    return static_cast<std::uint16_t>(
        dao.addPolygon({{p(x), p(y)}, {p(x + w), p(y)}, {p(x), p(y + h)}, {p(x + w), p(y + h)}}));
}

std::uint16_t Animation::colour(QMA::RGBA c) { return static_cast<std::uint16_t>(dao.addColor(c)); }

// Adds one bounding offset with each frame, so that the two tables stay the same length.
void Animation::frame(QMA::FrameBuilder& builder, float offsetX, float offsetY) {
    dao.addFrame(builder.build());
    dao.addBoundingOffset({offsetX, offsetY});
}

void Animation::emptyFrames(int count) {
    for (int i = 0; i < count; ++i) {
        QMA::FrameBuilder b;
        frame(b);
    }
}

void Animation::save() {
    dao.setFileHeader({0, 0, std::uint16_t(kStage), std::uint16_t(kStage), fps, 0});
    ASSERT_TRUE(dao.save());
}

QMA::RenderCode fill(std::uint16_t colour, std::uint16_t polygon, std::uint16_t depth) {
    QMA::RenderCode code(depth);
    code.matrix(0).color(colour).polygon(polygon).end();
    return code;
}

void PlayerTest::SetUp() {
    support::TempPackageTest::SetUp();
    auto* view = support::glView();
    ASSERT_NE(view, nullptr);
    view->setFrameSize(64, 64);
    view->setDesignResolutionSize(64, 64, engine::ResolutionPolicy::NO_BORDER);
    view->getContext()->bindFramebuffer();
    // GL hands back one error flag per call, so the loop runs until none is left from an earlier
    // test.
    while (glGetError() != GL_NO_ERROR) {
    }
    engine::GLStateCache::reset();
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Each NAME.vert with NAME.frag (and NAME.defs) becomes zlGLP/NAME.glp,
    // as the asset generator packs them.
    for (const auto& entry : fs::directory_iterator(support::sourceDir() / "tools" / "assetgen" / "glp")) {
        if (entry.path().extension() != ".vert") continue;
        fs::path frag = entry.path();
        frag.replace_extension(".frag");
        fs::path defs = entry.path();
        defs.replace_extension(".defs");
        GLPDo glp;
        glp.setHeaderValue(1);
        glp.setPlain(false);
        glp.setVertexSource(readText(entry.path()));
        glp.setFragmentSource(readText(frag));
        if (fs::exists(defs)) glp.setDefinitionsSource(readText(defs));
        std::string bytes = glp.serialize();
        bytes.push_back(static_cast<char>(GLPDo::TAG_DIRECTX));
        bytes.append(4, '\0');
        writeAsset("zlGLP/" + entry.path().stem().string() + ".glp", bytes);
    }
    // The cache outlives a test, so it is emptied once the new package is written.
    QMA::GLP::ShaderCache::getInstance().clear();
}

// The scene is dropped through the director before the autorelease pool is cleared. The static
// programs are set to null after release, so that no later test finds a pointer to a released one.
void PlayerTest::TearDown() {
    if (scene_ != nullptr) {
        engine::Director::getInstance()->reset();
        scene_ = nullptr;
    }
    engine::AutoreleasePool::current().clear();
    QMA::GLP::ShaderCache::getInstance().clear();
    if (QMA::Player::m_program != nullptr) {
        QMA::Player::m_program->release();
        QMA::Player::m_program = nullptr;
    }
    if (QMAHostTexture::m_copyProgram != nullptr) {
        QMAHostTexture::m_copyProgram->release();
        QMAHostTexture::m_copyProgram = nullptr;
    }
    support::TempPackageTest::TearDown();
}

support::Pixels PlayerTest::readTarget(GLint framebuffer, int width, int height) {
    GLint before = 0;
    // The caller's framebuffer is put back after reading, so a test can read a target in the
    // middle of drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    support::Pixels p = support::readBound(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
    // readBound stores rows top first; the target's row 0 is the stage's top.
    return p;
}

// Built on the first call; later calls in the same test return the same scene.
engine::Scene* PlayerTest::stage() {
    if (scene_ == nullptr) {
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setOpenGLView(support::glView());
        director->setProjection2D();
        scene_ = engine::Scene::create();
        director->runWithScene(scene_);
        director->mainLoop(0.f);
    }
    return scene_;
}

// Exceptions of other types pass through to the test framework.
int errorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const QMA::Exception& e) {
        return e.getCode();
    } catch (const KRT::Exception& e) {
        return e.getCode();
    }
    return 0;
}

} // namespace qmatest
