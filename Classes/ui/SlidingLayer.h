#pragma once

#include <cstdint>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class EventListenerTouchAllAtOnce;
class Scene;
} // namespace engine

namespace zl {

// A layer whose content the child drags sideways; on release the content
// glides on, slowing down, and never rests beyond its limits.  The flag
// "select_sliding" (in memory) tells buttons that a drag is under way.
// Both level-select frameworks slide on it.
class SlidingLayer : public engine::Layer {
public:
    static constexpr const char* kSlidingKey = "select_sliding";

    ~SlidingLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    void checkBounds();

    [[nodiscard]] engine::Node* getContent() const { return content; }
    [[nodiscard]] engine::Node* getOverlay() const { return overlay; }
    [[nodiscard]] bool isSliding() const { return sliding; }
    [[nodiscard]] bool isGliding() const { return inertia; }
    [[nodiscard]] float getVelocity() const { return velocity; }
    void setContentWidth(uint16_t width) { contentWidth = width; }
    [[nodiscard]] uint16_t getContentWidth() const { return contentWidth; }
    void setLeftLimit(uint16_t limit) { leftLimit = limit; }
    [[nodiscard]] uint16_t getLeftLimit() const { return leftLimit; }

protected:
    // A new scene holding a new initialised layer of type T; null when its
    // initialisation fails.
    template <class T>
    [[nodiscard]] static engine::Scene* sceneOf() {
        T* layer = engine::createAutoreleased<T>();
        return layer ? wrapInScene(layer) : nullptr;
    }
    [[nodiscard]] static engine::Scene* wrapInScene(engine::Layer* layer);

    engine::Node* content = nullptr;
    engine::Node* overlay = nullptr;
    engine::EventListenerTouchAllAtOnce* touchListener = nullptr;
    uint16_t contentWidth = 0;
    uint16_t leftLimit = 0;
    engine::Vec2 touchStart;
    engine::Vec2 contentStart;
    bool inertia = false;
    bool sliding = false;
    float velocity = 0.f;
    float lastX = 0.f;
    double slideTime = 0.0;
    double lastMoveTime = 0.0;
    float deceleration = 350.f;
    float slideThreshold = 150.f;
    // Milliseconds from the engine's clock, so drags and frames share one time.
    int64_t stopwatchStart = 0;

    [[nodiscard]] double stopwatchMs() const;
    void setSliding(bool value);
};

} // namespace zl
