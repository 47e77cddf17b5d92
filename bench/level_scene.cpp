#include "audio/SoundsController.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GL.h"
#include "engine/HeadlessGLView.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "game/Bird.h"
#include "game/Egg.h"
#include "game/LevelManager.h"
#include "game/MainGame.h"
#include "game/Paint.h"
#include "game/Preloader.h"
#include "game/Util.h"
#include "platform/NativeManager.h"
#include "support/FrameworkState.h"
#include "support/GLContext.h"
#include "support/Paths.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>

// One 1366 x 768 frame of the level scene on headless Mesa GL ES 2 with the
// packaged assets: the mother in the nest playing an idle clip, the egg in
// the nest with a paint spot growing on it and the bubbles with the sample
// shown.  The renderer is the tests' llvmpipe, which rasterises on the
// calling thread, and the time runs to glFinish: the frame is drawn.  The
// second case hides the mother and stops her player, so the difference is
// the bird's share of the frame.
namespace {

void frame(benchmark::State& state, bool withBird) {
    support::TempDir writable;
    engine::Clock::setManual(engine::Clock::nowMicroseconds());
    // The tests' GL: the software renderer, GL ES 2, pinned by the fixture.
    if (!support::glContext()) {
        state.SkipWithError("no headless GL");
        return;
    }
    engine::GLView* view = engine::GLView::createHeadless("bench", engine::Size(1366, 768));
    if (!view) {
        state.SkipWithError("no headless GL");
        return;
    }
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(support::assetDir().string());
    // Packaged shaders open as plain files relative to the package root.
    if (chdir(support::assetDir().c_str()) != 0) {
        state.SkipWithError("no package");
        return;
    }
    files->setWritablePath(writable.withSlash());
    // As the app searches: package folders, so the animation shaders resolve.
    files->setSearchPaths({"SD", "zlSD"});
    engine::UserDefault::reload();
    static support::RecordingSoundEngine sound;
    zl::SoundsController::shared()->setAudioEngine(&sound);
    Util::buildColorTables();

    auto* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::NO_BORDER);
    director->setProjection2D();
    director->runWithScene(engine::Scene::create());
    director->mainLoop(1.f / 60.f);
    Preloader::shared()->preloadBirdie(nullptr, nullptr);
    Preloader::shared()->preloadStain(nullptr, nullptr);
    director->mainLoop(1.f / 60.f);

    LevelManager::currLevel = 0;
    zl::NativeManager::shared()->replaceScene(MainGame::scene({}), 1);
    for (int i = 0; i < 7 * 60; ++i) director->mainLoop(1.f / 60.f);  // flight, drop, bubbles
    MainGame* game = nullptr;
    for (engine::Node* child : director->getRunningScene()->getChildren())
        if ((game = dynamic_cast<MainGame*>(child))) break;
    if (!game || !game->bigEgg || !game->yellowPot) {
        state.SkipWithError("the level scene did not come up");
        return;
    }
    game->stopIdle();
    if (game->bird && !withBird) {
        game->bird->pause();
        game->bird->setVisible(false);
    }
    // A fresh stroke (its spot grows 3 s) and a fresh idle clip (at least
    // 1 s) every second, so every measured frame has both.
    auto renew = [&] {
        Paint::clickPosition = game->bigEgg->getPosition();
        game->bigEgg->collize(game->yellowPot);
        if (game->bird && withBird) (void)game->bird->runAnimation(6);
    };
    renew();
    director->mainLoop(1.f / 60.f);
    glFinish();
    long long count = 0;
    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);
        glFinish();
        if (++count % 60 == 0) {
            state.PauseTiming();
            renew();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    director->reset();
    engine::TextureCache::getInstance()->removeAllTextures();
}

} // namespace

BENCHMARK_CAPTURE(frame, with_bird, true)->Name("frame/level_scene/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(frame, without_bird, false)
    ->Name("frame/level_scene_without_bird/ours")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
