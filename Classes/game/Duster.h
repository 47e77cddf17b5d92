#pragma once

#include <array>

#include "game/Paint.h"

// The wiping cloth: a paint tool whose colour is white, so the egg resets the
// part it hits.  The whole cloth follows the finger, dwell time also grows
// while the finger rests, one touch can wipe several times, and a hint
// animation tells the child a part must be wiped first (the scene switches it
// per part).
class Duster : public Paint {
public:
    static constexpr int kCleanUpTag = 1234;
    static constexpr int kHomeAndHintTag = 1235;
    static constexpr int kHomeTag = 1236;
    static constexpr float kHomeSeconds = 0.5f;
    static constexpr float kHintDelay = 0.1f;
    static constexpr float kHintRest = 2.f;
    static constexpr const char* kImage = "hadr.png";

    [[nodiscard]] static Duster* create();
    ~Duster() override;

    bool initPaint() override;
    [[nodiscard]] const engine::Color3B& getColor() const override;
    using Paint::setPosition;
    void setPosition(const engine::Vec2& point) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void startPainting(float seconds) override;

    // The scene asks for the hint for a part (1, 2, anything else part 3).
    void animateForWhile(int part);
    // The part no longer needs wiping; the hint stops once no part does.
    void stopAnimateForWhile(int part);
    // Restart or stop the hint whatever the parts need; nothing before the
    // cloth has entered the screen.
    void animateForWhile();
    void stopAnimateForWhile();

    void startAnimation() override;
    void stopAnimation() override;
    void stopRestAnimation();
    void startRestAnimation();
    void startMoving();
    void secondTimerEnded(float seconds);

    bool simulateTouchBegan() override;
    void simulateTouchEnded(const engine::Vec2& point) override;

    void onEnter() override;
    void onExit() override;

    [[nodiscard]] bool isHintRunning() const { return hintRunning_; }
    [[nodiscard]] bool isHintShown() const { return hintShown_; }
    [[nodiscard]] bool isWipeNeeded(int part) const { return wipeNeeded_[slot(part)]; }
    [[nodiscard]] engine::Action* getRestAction() const { return restAction_.get(); }
    [[nodiscard]] engine::Action* getMoveAction() const { return moveAction_.get(); }
    [[nodiscard]] engine::Action* getPickUpAction() const { return pickUpAction_.get(); }
    [[nodiscard]] engine::Action* getHintAction() const { return hintAction_.get(); }

private:
    Duster();
    static std::size_t slot(int part) { return part == 1 ? 0 : part == 2 ? 1 : 2; }
    void pickUp();
    void release(const engine::Vec2& point, bool overEgg);
    void runOnCloth(engine::Action* action);
    void goHome();
    void buildHomeActions();

    bool hintRunning_ = false;
    Retained<engine::Action> moveAction_;
    Retained<engine::Action> restAction_;
    Retained<engine::Action> pickUpAction_;
    Retained<engine::Action> hintAction_;
    Retained<engine::Action> homeAndHintAction_;
    Retained<engine::Action> homeAction_;
    std::array<bool, 3> wipeNeeded_{};
    bool releaseRequested_ = false;
    bool keepHolding_ = false;
    bool hintShown_ = false;
};
