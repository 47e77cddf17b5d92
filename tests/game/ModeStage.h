#pragma once

// The stage the unlimited mode, free painting and the tutorial are played
// on: the game stage with the packaged pictures and animations, scenes
// entered as the game enters them, touches in design points and strokes
// from a pot onto a part of an egg.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "game/Egg.h"
#include "game/Paint.h"
#include "game/Preloader.h"
#include "game/Util.h"
#include "platform/NativeManager.h"
#include "support/GLContext.h"
#include "support/GameStage.h"
#include "support/Paths.h"

namespace modetest {

using engine::Color3B;
using engine::Vec2;

class ModeStage : public support::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        ASSERT_NE(support::glContext(), nullptr);
        if (!std::filesystem::exists(support::assetDir() / "SD" / Egg::kEggImage)) GTEST_SKIP() << "no egg pictures";
        Preloader* preloader = Preloader::shared();
        preloader->preloadBirdie(nullptr, nullptr);
        preloader->preloadStain(nullptr, nullptr);
        preloader->preloadPaths();
        frames(2);
    }

    // Enters `next` as the game does and answers its layer of class T.
    template <class T>
    T* enter(engine::Scene* next) {
        EXPECT_NE(next, nullptr);
        if (!next) return nullptr;
        zl::NativeManager::shared()->replaceScene(next, 1);
        frames(2);
        T* layer = running<T>();
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    // The layer of class T in the running scene (or the scene a transition brings in).
    template <class T>
    T* running() const {
        engine::Scene* shown = director()->getRunningScene();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(shown)) shown = transition->getInScene();
        if (!shown) return nullptr;
        for (engine::Node* child : shown->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // The layer of class T of a scene not yet entered.
    template <class T>
    static T* layerOf(engine::Scene* scene) {
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    // Frames until `done` holds; false when `seconds` pass first.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            frames();
        }
        return done();
    }
    void watch(float seconds) { (void)runUntil([] { return false; }, seconds); }

    // Touches in design points, y up (the view takes y down).
    void press(const Vec2& p, int id = 0) const { view()->touchBegan(id, p.x, 768.f - p.y); }
    void move(const Vec2& p, int id = 0) const { view()->touchMoved(id, p.x, 768.f - p.y); }
    void release(const Vec2& p, int id = 0) const { view()->touchEnded(id, p.x, 768.f - p.y); }

    // A point well inside `part` of `egg` (world coordinates).
    static Vec2 pointIn(Egg* egg, int part) {
        const engine::Size size = egg->getBoundingBox().size;
        const Vec2 at = egg->getPosition();
        std::vector<Vec2> hits;
        for (float y = at.y - size.height / 2.f + 4.f; y < at.y + size.height / 2.f; y += 6.f)
            for (float x = at.x - size.width / 2.f + 4.f; x < at.x + size.width / 2.f; x += 6.f)
                if (egg->findPart({x, y}) == part) hits.push_back({x, y});
        EXPECT_FALSE(hits.empty()) << "part " << part;
        return hits.empty() ? at : hits[hits.size() / 2];
    }

    // Drags from the tool onto the egg and lifts there: one stroke.
    void stroke(Paint* tool, const Vec2& at) {
        const Vec2 from = tool->getHomePosition();
        press(from);
        frames();
        for (int i = 1; i <= 4; ++i) {
            move(from + (at - from) * (static_cast<float>(i) / 4.f));
            frames();
        }
        release(at);
        frames(2);
    }

    // The shortest run of paints that mixes `target` from white.
    static std::vector<Color3B> recipe(const Color3B& target) {
        const Color3B paints[] = {GameColors::yellow, GameColors::blue, GameColors::red};
        std::map<int, std::vector<Color3B>> seen{{Color3BComparator::key(GameColors::white), {}}};
        std::deque<Color3B> open{GameColors::white};
        while (!open.empty()) {
            const Color3B now = open.front();
            open.pop_front();
            if (now == target) return seen[Color3BComparator::key(now)];
            for (const Color3B& paint : paints) {
                const Color3B next = Util::getMixedColor(now, paint);
                if (seen.count(Color3BComparator::key(next))) continue;
                auto path = seen[Color3BComparator::key(now)];
                path.push_back(paint);
                seen[Color3BComparator::key(next)] = path;
                open.push_back(next);
            }
        }
        ADD_FAILURE() << "no mix for " << int(target.r) << "," << int(target.g) << "," << int(target.b);
        return {};
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
};

} // namespace modetest
