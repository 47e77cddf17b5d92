/*
 * Builds a fixed scene once and then times repeated passes of the director's main loop over it.
 * The pictures are generated as PNG files in /tmp, loaded into sprites and deleted at the end. One
 * untimed frame runs first, so first-use work stays out of the result. The benchmark library may
 * call the function several times to settle the iteration count, so each call sets up its own
 * scene, then resets the director and empties the texture cache.
 */
#include "engine/Director.h"
#include "engine/GL.h"
#include "engine/HeadlessGLView.h"
#include "engine/Label.h"
#include "engine/PNGCodec.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// One 1366 x 768 frame of a scene with 500 textured sprites (four pictures)
// and 50 labels, on headless Mesa GL ES 2.  The time is the calling
// thread's: glFinish (the rasteriser's own threads) is left out of it.
namespace {

std::string writeSprite(int index) {
    const std::string path = "/tmp/egg-bench-sprite-" + std::to_string(index) + ".png";
    std::vector<uint8_t> px(32 * 32 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(60 * index);
        px[i + 1] = static_cast<uint8_t>(i % 251);
        px[i + 2] = 200;
        // Pixels 0, 7, 14 and so on are half transparent, so the pictures are not fully opaque.
        px[i + 3] = (i / 4) % 7 == 0 ? 128 : 255;
    }
    if (!engine::png::writeFile(path, px.data(), 32, 32, 4)) std::abort();
    return path;
}

void frame(benchmark::State& state) {
    // Has to come before the view is created. The final 0 keeps a value already set in the
    // environment.
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    auto* view = engine::HeadlessGLView::create("bench", engine::Size(1366, 768));
    if (!view) {
        state.SkipWithError("no headless GL");
        return;
    }
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::NO_BORDER);
    director->setProjection2D();
    auto* scene = engine::Scene::create();
    const std::string pictures[] = {writeSprite(0), writeSprite(1), writeSprite(2), writeSprite(3)};
    // Sprites of one picture side by side in the scene graph batch together.
    for (int i = 0; i < 500; ++i) {
        auto* sprite = engine::Sprite::create(pictures[i / 125]);
        // Scatters the sprites repeatably: i = 100 gives x = 20 + 3700 % 1330 = 1060 and y = 20 +
        // 5300 % 730 = 210.
        sprite->setPosition(static_cast<float>(20 + (i * 37) % 1330), static_cast<float>(20 + (i * 53) % 730));
        sprite->setRotation(static_cast<float>(i % 90));
        scene->addChild(sprite);
    }
    for (int i = 0; i < 50; ++i) {
        auto* label = engine::Label::createWithTTF("Label " + std::to_string(i),
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
        label->setPosition(static_cast<float>(80 + (i % 10) * 120), static_cast<float>(60 + (i / 10) * 140));
        scene->addChild(label);
    }
    director->runWithScene(scene);
    director->mainLoop(0.f);
    glFinish();
    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);
        state.PauseTiming();
        // Drains this frame's GL work while the clock is stopped, so it cannot spill into the next
        // iteration.
        glFinish();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 550);
    director->reset();
    engine::TextureCache::getInstance()->removeAllTextures();
    for (const auto& p : pictures) std::remove(p.c_str());
}

} // namespace

BENCHMARK(frame)->Name("frame/sprites500_labels50/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
