#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"
#include "QMAPlayer/QMACore.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAFrameBuilder.h"
#include "QMAPlayer/Render/GLP/QMAGLPShader.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GL.h"
#include "engine/HeadlessGLView.h"
#include "engine/Ref.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// One frame of a bird-sized animation (400 x 560 stage, 200 polygons of 12
// points, three masks, two bitmaps) drawn by a player into its 800 x 1120
// target on headless Mesa GL ES 2, with the GL state saved and restored
// around it.  The time is the calling thread's: glFinish (the rasteriser's
// own threads) is left out.  Draw calls per frame are counted at GL.  On
// llvmpipe the vertex stage of every draw runs on the calling thread, so the
// second case leaves the draws out to show what the player itself costs.

namespace {

unsigned g_drawCalls = 0;
bool g_skipDraws = false;

} // namespace

// Counts the player's draws on the way to the driver.
extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    using Fn = void (*)(GLenum, GLint, GLsizei);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "glDrawArrays"));
    ++g_drawCalls;
    if (!g_skipDraws) real(mode, first, count);
}

namespace {

constexpr int kFrames = 12;
constexpr int kPolygons = 200;

std::vector<QMA::sVec2> blob(float cx, float cy, float r, int points) {
    // A fan written as a strip: centre-free zig-zag around a convex outline.
    std::vector<QMA::sVec2> out;
    for (int i = 0; i < points; ++i) {
        const int k = (i % 2 == 0) ? i / 2 : points - 1 - i / 2;
        const float a = 6.2831853f * k / points;
        out.push_back({static_cast<std::int16_t>((cx + r * std::cos(a)) * 20),
                       static_cast<std::int16_t>((cy + r * std::sin(a)) * 20)});
    }
    return out;
}

std::string writeBird() {
    const std::string path = "/tmp/egg-bench-bird.qma";
    QMA::Dao dao(path);
    dao.setFileHeader({0, 0, 400, 560, 30, 0});
    dao.setBoundingSize({400, 560});
    for (int c = 0; c < 16; ++c)
        dao.addColor({static_cast<std::uint8_t>(40 + c * 13), static_cast<std::uint8_t>(200 - c * 9), 90,
                      static_cast<std::uint8_t>(c % 3 == 0 ? 180 : 255)});
    std::vector<unsigned char> pixels(32 * 32 * 4, 200);
    dao.addTexture(32, 32, pixels);
    dao.addTexture(32, 32, std::vector<unsigned char>(32 * 32 * 4, 120));
    for (int p = 0; p < kPolygons; ++p)
        dao.addPolygon(blob(40 + (p * 37) % 320, 40 + (p * 53) % 480, 12 + p % 25, 12));
    for (int f = 0; f < kFrames; ++f) dao.addMatrix(QMA::translate(std::sin(f * 0.5f) * 100, f * 10.f, 0));
    const float texture[6] = {1.f / 640, 0, 0, 0, 1.f / 640, 0};
    for (int f = 0; f < kFrames; ++f) {
        QMA::FrameBuilder frame;
        int polygon = 0;
        auto block = [&](int count, bool bitmap) {
            QMA::RenderCode code(static_cast<std::uint16_t>(30000 - polygon * 4));
            code.matrix(static_cast<std::uint16_t>(f));
            if (bitmap) code.texture(static_cast<std::uint16_t>(f % 2), texture);
            for (int i = 0; i < count; ++i, ++polygon) {
                if (!bitmap && i % 10 == 0) code.color(static_cast<std::uint16_t>((polygon / 10) % 16));
                code.polygon(static_cast<std::uint16_t>(polygon));
            }
            frame.render(code);
        };
        block(80, false);
        block(20, true);
        for (int m = 0; m < 3; ++m) {
            frame.maskedLayer();
            block(5, false);
            block(25, false);
            frame.close();
        }
        block(10, false);
        dao.addFrame(frame.build());
        dao.addBoundingOffset({0, 0});
    }
    if (!dao.save()) std::abort();
    return path;
}

// GL objects belong to one context: the benchmark's repetitions share it.
struct Setup {
    QMA::Player* player = nullptr;
    const char* error = nullptr;
    Setup() {
        setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
        auto* view = engine::HeadlessGLView::create("bench", engine::Size(400, 560));
        if (!view) {
            error = "no headless GL";
            return;
        }
        engine::Director::getInstance()->setOpenGLView(view);
        // Packaged shaders open as plain files relative to the package root.
        auto* files = engine::FileUtils::getInstance();
        files->addSearchPath("zlSD");
        if (chdir(files->getPackageRoot().c_str()) != 0) {
            error = "no package";
            return;
        }
        const std::string path = writeBird();
        player = QMA::Player::create(path);
        std::remove(path.c_str());
        if (!player) {
            error = "player not created";
            return;
        }
        player->retain();
        engine::AutoreleasePool::current().clear();
        if (!QMA::GLP::ShaderCache::getInstance().getProgram("zlGLP/QMAMainGLMAA.glp")->getLinked())
            error = "shaders missing from the package";
    }
};

// skipDraws: the draws are counted but not handed to the driver, which
// leaves the interpreter, the batching and the state handling (and Mesa's
// state changes, uploads and clears) without llvmpipe's software vertex stage.
void frame(benchmark::State& state, bool skipDraws) {
    static Setup setup;
    g_skipDraws = skipDraws;
    if (setup.error != nullptr) {
        state.SkipWithError(setup.error);
        return;
    }
    glFinish();
    std::uint32_t position = 0;
    unsigned draws = 0;
    for (auto _ : state) {
        const unsigned before = g_drawCalls;
        setup.player->seek(position);
        position = (position + 1) % kFrames;
        draws += g_drawCalls - before;
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["draw_calls_per_frame"] = benchmark::Counter(static_cast<double>(draws) / state.iterations());
    state.counters["polygons_per_frame"] = kPolygons;
    g_skipDraws = false;
}

} // namespace

BENCHMARK_CAPTURE(frame, draws, false)->Name("render/bird200/ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(frame, nodraw, true)
    ->Name("render/bird200_without_vertex_stage/ours")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
