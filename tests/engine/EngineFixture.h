#pragma once

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Ref.h"

// A fresh director with a headless 1366x768 view, the no-border design
// resolution and a manual clock; frames are stepped by hand.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::setManual(1'700'000'000'000'000);
        director = engine::Director::getInstance();
        director->reset();
        engine::GLView* view = engine::GLView::createHeadless("test", {1366.f, 768.f});
        view->setDesignResolutionSize(1366.f, 768.f, engine::ResolutionPolicy::NO_BORDER);
        director->setOpenGLView(view);
    }
    void TearDown() override {
        director->reset();
        director->setOpenGLView(nullptr);  // leave no view behind for other suites
        engine::Clock::useSystem();
    }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) director->mainLoop(dt);
    }

    engine::Director* director = nullptr;
};
