#pragma once

// The stage the paint pots and the cloth are tested on: a real egg in the
// running scene, tools placed around it and bound to it, and rubs over a part.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestAnimations.h"
#include "engine/Director.h"
#include "engine/HeadlessGLView.h"
#include "engine/Scene.h"
#include "game/Egg.h"
#include "game/Paint.h"
#include "game/ShapedEgg.h"
#include "support/GLContext.h"
#include "support/Paths.h"

namespace gametest {

using engine::Color3B;
using engine::Vec2;

// The scenes place the egg here, in a layer at the origin.
constexpr Vec2 kEggAt{683.f, 409.f};
constexpr Vec2 kRedAt{400.f, 120.f};
constexpr Vec2 kBlueAt{250.f, 120.f};
constexpr Vec2 kClothAt{1000.f, 150.f};

// A pot whose scene has an egg check: it counts the checks.
class CheckedPaint : public Paint {
public:
    static CheckedPaint* make(const Color3B& colour) {
        auto* pot = new CheckedPaint();
        EXPECT_TRUE(pot->initWithPallete(colour));
        pot->setColor(colour);
        pot->autorelease();
        return pot;
    }
    void onEnter() override {
        Paint::onEnter();
        setCheckEggAction([this] { ++checks; });
    }
    int checks = 0;
};

// A rub over one part: two points `leg` apart inside it.
struct Rub {
    Vec2 a;
    Vec2 b;
};

class ToolStage : public OwnFilesStage {
protected:
    void SetUp() override {
        OwnFilesStage::SetUp();
        if (!std::filesystem::exists(support::assetDir() / "SD" / Egg::kEggImage)) GTEST_SKIP() << "no egg pictures";
    }
    Egg* placeEgg(int type) {
        egg = Egg::create(type);
        EXPECT_NE(egg, nullptr);
        if (egg == nullptr) return nullptr;
        egg->setPosition(kEggAt);
        scene()->addChild(egg);
        return egg;
    }
    template <class Tool>
    Tool* placeTool(Tool* tool, const Vec2& at) {
        EXPECT_NE(tool, nullptr);
        scene()->addChild(tool);
        tool->setPosition(at);
        tool->addListener(egg, &Egg::collize);
        return tool;
    }
    CheckedPaint* placePot(const Color3B& colour, const Vec2& at) { return placeTool(CheckedPaint::make(colour), at); }

    // A vertical stretch of `leg` points inside `part`, near the part's own
    // place (searched, so the test does not depend on the pictures' outlines).
    Rub rubOn(int part, float leg = 25.f) const {
        auto* shaped = dynamic_cast<ShapedEgg*>(egg);
        const Vec2 centre = shaped != nullptr && shaped->getPartSprite(part) != nullptr
                                ? egg->convertToWorldSpace(shaped->getPartSprite(part)->getPosition())
                                : kEggAt;
        for (float r = 0.f; r < 120.f; r += 4.f)
            for (float dx : {0.f, r, -r})
                for (float dy : {0.f, r, -r}) {
                    const Vec2 a{centre.x + dx, centre.y + dy - leg / 2};
                    bool inside = true;
                    for (float s = 0.f; s <= leg && inside; s += 1.f)
                        inside = egg->findPart({a.x, a.y + s}) == part;
                    if (inside) return {a, {a.x, a.y + leg}};
                }
        ADD_FAILURE() << "no stretch inside part " << part;
        return {centre, centre};
    }
    // `legs` strokes back and forth, all at this instant: path = legs * leg.
    void rub(const Rub& r, int legs, int finger = 0) const {
        for (int i = 0; i <= legs; ++i) {
            const Vec2 p = i % 2 == 0 ? r.a : r.b;
            move(p.x, p.y, finger);
        }
    }
    void pressOn(const Vec2& at, int finger = 0) const { press(at.x, at.y, finger); }
    void paintPart(int part, const Color3B& colour) {
        Paint::clickPosition = rubOn(part).a;
        engine::Node* tool = engine::Node::create();
        tool->setColor(colour);
        egg->collize(tool);
        run(3.5f);
    }
    [[nodiscard]] Color3B partColour(int part) const { return egg->newColors[part - 1]; }

    Egg* egg = nullptr;
};

// The stage drawn by real GL into the shared offscreen view at the design size.
class OnScreen : public ToolStage {
protected:
    void SetUp() override {
        ToolStage::SetUp();
        if (IsSkipped()) return;
        engine::HeadlessGLView* gl = support::glView();
        ASSERT_NE(gl, nullptr);
        gl->setFrameSize(1366.f, 768.f);
        gl->setDesignResolutionSize(1366.f, 768.f, engine::ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(gl);
    }
    // The colour drawn at a design point in the next frame.
    support::RGBA drawnAt(const Vec2& p) {
        frames(1);
        return support::readFrame().at(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

} // namespace gametest
