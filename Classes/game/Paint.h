#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/Vec2.h"
#include "game/Retained.h"

namespace engine {
class Action;
class Event;
class EventListenerTouchOneByOne;
class Sprite;
} // namespace engine

class Egg;

// One paint pot (yellow, red or blue) and the blob of paint that follows the
// child's finger.  It decides when a rub over the egg counts as a stroke: per
// egg part it records the finger's path and the time spent there, and applies
// the stroke when the path on the current part is long enough, when the finger
// has dwelt long enough, or when the finger is lifted over the egg.
//
// The pots and the cloth share which pot is selected and where the last stroke
// was released.  The egg reads a stroke's colour through the tool's getColor.
class Paint : public engine::Node {
public:
    // The member function of the egg called with the tool when a stroke lands.
    using Listener = void (Egg::*)(engine::Node*);

    static constexpr int kReturnTag = 2605;
    static constexpr int kDraggedZ = 16;
    static constexpr int kAwayZ = 14;
    static constexpr int kSpotZ = 20;
    static constexpr float kReturnSeconds = 0.5f;
    static constexpr float kTouchReachBelow = 70.f;
    static constexpr float kDeselectStripWidth = 280.f;
    static constexpr float kDeselectStripBottom = 120.f;
    static constexpr long long kDwellMillis = 900;
    static constexpr int kShortPath = 250;
    static constexpr float kCheckTimeInterval = 0.01f;
    static constexpr const char* kDipSound = "sounds/namoceni-prstu.mp3";
    static constexpr const char* kCheckTimeKey = "Paint.checkTime";

    // World coordinates of the last stroke's release; (0, 0) at start.
    static engine::Vec2 clickPosition;
    // The selected pot, -1 for none.
    static int id;

    // A pot for yellow, red or blue (any other colour gives a red pot body);
    // autoreleased.  A scene building its pots starts with none selected.
    [[nodiscard]] static Paint* create(const engine::Color3B& colour);
    // A pot without a pot sprite.
    [[nodiscard]] static Paint* create();
    ~Paint() override;

    bool initWithPallete(const engine::Color3B& colour);
    virtual bool initPaint();

    void setColor(const engine::Color3B& colour) override;
    [[nodiscard]] const engine::Color3B& getColor() const override { return color_; }
    void getSpriteByColor(const engine::Color3B& colour);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& point) override;
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    // The dwell trigger; its argument has no effect.
    virtual void startPainting(float seconds);

    void hide();
    void addListener(Egg* target, Listener callback);
    // Replaces the target only (a scene swapping its egg).
    void updateListener(Egg* target);
    void updateSelected(bool selected);
    virtual void startAnimation();
    virtual void stopAnimation();
    [[nodiscard]] bool isInEgg(const engine::Vec2& point) const;
    [[nodiscard]] static int getDistance(const std::vector<engine::Vec2>& points);
    // Dwell bookkeeping without movement (scheduled by the cloth only).
    void checkTime(float seconds);
    void setCheckEggAction();

    // The key-driven press and release (a TV remote).
    virtual bool simulateTouchBegan();
    virtual void simulateTouchEnded(const engine::Vec2& point);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] bool isHeld() const { return held_; }
    [[nodiscard]] int getPotId() const { return potId_; }
    [[nodiscard]] int getColorIndex() const { return colorIndex_; }
    [[nodiscard]] int getCurrentPart() const { return currentPart_; }
    [[nodiscard]] bool isLongPathMarked() const { return longPathMarked_; }
    [[nodiscard]] engine::Vec2 getHomePosition() const { return homePosition_; }
    [[nodiscard]] engine::Sprite* getFingerSpot() const { return fingerSpot_.get(); }
    [[nodiscard]] engine::Sprite* getPotSprite() const { return potSprite_.get(); }
    [[nodiscard]] Egg* getListenerTarget() const { return listenerTarget_.get(); }
    [[nodiscard]] engine::Action* getCheckEggAction() const { return checkEggAction_.get(); }
    // The touch listener while the tool is on screen (from the end of the
    // entry transition), else null.
    [[nodiscard]] engine::EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }

protected:
    Paint();

    // The check action of a play scene: `check` runs on the tick after a stroke.
    void setCheckEggAction(std::function<void()> check);

    // A move's bookkeeping at p: paths, dwell and the last touch when p is
    // over the egg, otherwise no current part.
    void recordMove(const engine::Vec2& p, bool overEgg, const engine::Touch* touch);
    // The current part's path is longer than the egg type's threshold.
    [[nodiscard]] bool pathIsLongEnough() const;
    [[nodiscard]] bool dwellReached() const;
    // The dwell trigger's bookkeeping; true when the stroke is to be applied.
    [[nodiscard]] bool takeDwell();
    // Calls the egg's listener with this tool.
    void applyStroke();
    void resetStroke();
    // The touch of the last move, kept as a value: the dwell trigger and the
    // cloth's timer release with it after the engine's touch is gone.
    void keepTouch(const engine::Touch* touch) { lastMoveTouch_ = *touch; }
    void addTouchListener();
    void removeTouchListener();

    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained while on screen
    Retained<engine::Sprite> fingerSpot_;
    Retained<engine::Sprite> potSprite_;
    bool enabled_ = true;
    engine::Color3B color_ = engine::Color3B::WHITE;
    int colorIndex_ = 1;
    bool held_ = false;
    engine::Vec2 homePosition_;
    Retained<Egg> listenerTarget_;
    Listener listenerCallback_ = nullptr;
    Retained<engine::Action> fingerAnimation_;
    Retained<engine::Action> returnAction_;
    Retained<engine::Action> checkEggAction_;
    int potId_ = -1;
    int currentPart_ = -1;
    bool applyOnRelease_ = false;
    std::array<std::vector<engine::Vec2>, 3> paths_;
    engine::Touch lastMoveTouch_;
    std::array<long long, 3> lastTimes_{};
    bool longPathMarked_ = false;
    std::array<long long, 3> dwell_{};
};
