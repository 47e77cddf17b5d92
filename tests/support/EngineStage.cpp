#include "support/EngineStage.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "net/Updater.h"
#include "parents/AccountRequest.h"
#include "support/AccountApi.h"
#include "support/Paths.h"

namespace support {

void StageTest::SetUp() {
    zl::AccountRequest::api = unreachableAccountApi();
    // No test reaches a real asset service by accident: one that needs a
    // service points the updater at its own.
    zl::Updater::setBaseUrls(kNoAssetService, kNoAssetService);
    engine::Clock::setManual(1'700'000'000'000'000);
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    const engine::Size frame = frameSize();
    engine::GLView* v = engine::GLView::createHeadless("stage", frame);
    v->setDesignResolutionSize(1366.f, 768.f, engine::ResolutionPolicy::NO_BORDER);
    d->setOpenGLView(v);
    d->runWithScene(engine::Scene::create());
    d->mainLoop(0.f);  // on stage, so children added later enter at once
}

void StageTest::TearDown() {
    settleAccountRequests();
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    d->setOpenGLView(nullptr);
    engine::Clock::useSystem();
}

engine::Director* StageTest::director() const {
    return engine::Director::getInstance();
}

engine::GLView* StageTest::view() const {
    return director()->getOpenGLView();
}

engine::Scene* StageTest::scene() const {
    return director()->getRunningScene();
}

void StageTest::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) director()->mainLoop(dt);
}

void StageTest::run(float seconds, float dt) {
    frames(static_cast<int>(std::ceil(seconds / dt)) + 1, dt);
}

} // namespace support
