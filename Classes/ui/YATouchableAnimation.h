/*
 * Declares a player node whose reaction to touches is configured by setters: which area reacts,
 * which sounds and callback follow, and whether a touch may restart playback. These values are
 * read at the next touch or draw, so they can change while the node is live. Turning the
 * first-frame ending on or off instead changes the player's animation set at once.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"
#include "QMAPlayer/QMAAnimSet.h"
#include "engine/Rect.h"
#include "engine/Renderer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
} // namespace engine

namespace zl {

// An animation that plays its whole timeline and a random touch sound when
// a touch starts inside its touchable area.
class YATouchableAnimation : public QMA::Player {
public:
    [[nodiscard]] static YATouchableAnimation* create(const std::string& path, float quality = 1.f);
    [[nodiscard]] static YATouchableAnimation* createWithSceneGraphPriority(const std::string& path,
                                                                           float quality = 1.f);
    ~YATouchableAnimation() override;

    // Returns a copy, as do the sound and rectangle getters, so editing the result leaves the node
    // unchanged.
    virtual std::function<void(YATouchableAnimation*)> getTouchCallback() { return touchCallback; }
    // The callback runs last in onTouchBegan, after any playback and sound have started; an empty
    // function switches it off.
    virtual void setTouchCallback(std::function<void(YATouchableAnimation*)> c) { touchCallback = std::move(c); }
    virtual std::vector<std::string> getTouchSounds() { return touchSounds; }
    virtual void setTouchSounds(std::vector<std::string> s) { touchSounds = std::move(s); }
    virtual bool getInternalActionEnabled() { return internalActionEnabled; }
    virtual void setInternalActionEnabled(bool e) { internalActionEnabled = e; }
    virtual std::vector<engine::Rect> getTouchableRects() { return touchableRects; }
    // Rectangles are in the node's own coordinates, and a touch inside one of them is enough. An
    // empty list makes the whole content box touchable.
    virtual void setTouchableRects(std::vector<engine::Rect> r) { touchableRects = std::move(r); }
    virtual bool getTouchEnabled() { return touchEnabled; }
    virtual void setTouchEnabled(bool e) { touchEnabled = e; }
    virtual bool getDebugDrawEnabled() { return debugDrawEnabled; }
    virtual void setDebugDrawEnabled(bool e) { debugDrawEnabled = e; }
    virtual bool getInternalActionLockedWhilePlaying() { return internalActionLockedWhilePlaying; }
    virtual void setInternalActionLockedWhilePlaying(bool l) { internalActionLockedWhilePlaying = l; }
    // Run only one of the two initialisers, once per object: each makes a listener and stores it
    // in the single pointer that removeListener uses.
    bool init(const std::string& path, float quality) override;
    virtual bool initWithSceneGraphPriority(const std::string& path, float quality);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Empty hooks for subclasses; the listener forwards these events only for a touch that
    // onTouchBegan has claimed.
    virtual void onTouchMoved(engine::Touch*, engine::Event*) {}
    virtual void onTouchEnded(engine::Touch*, engine::Event*) {}
    virtual void onTouchCancelled(engine::Touch*, engine::Event*) {}

    void onExit() override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    [[nodiscard]] int getTouchPriority() const { return touchPriority; }
    void setTouchPriority(int p) { touchPriority = p; }
    [[nodiscard]] bool getEndOnFirstFrameEnabled() const { return endOnFirstFrameEnabled; }
    void setEndOnFirstFrameEnabled(bool on);
    // The set belongs to this object, so the reference must not outlive it.
    [[nodiscard]] const QMA::AnimSet& getFirstFrameSet() const { return *firstFrameSet; }
    [[nodiscard]] int getTouchSoundId() const { return touchSoundId; }

private:
    void makeListener(bool sceneGraph);
    void removeListener();

    std::function<void(YATouchableAnimation*)> touchCallback;
    std::vector<std::string> touchSounds;
    // When false, a touch inside the area just runs the callback and is still claimed.
    bool internalActionEnabled = true;
    std::vector<engine::Rect> touchableRects;
    bool touchEnabled = true;
    bool debugDrawEnabled = false;
    bool internalActionLockedWhilePlaying = false;
    // Result of the latest playEffect call, or -1 before the first one; onExit uses it to stop the
    // effect.
    int touchSoundId = -1;
    // Retained by makeListener; null before that and again after removeListener.
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    int touchPriority = 0;
    bool endOnFirstFrameEnabled = false;
    std::unique_ptr<QMA::AnimSet> firstFrameSet = std::make_unique<QMA::AnimSet>();
    // Must still exist when the renderer runs the queued debug drawing, so it is a member and not
    // a local in draw.
    engine::CustomCommand debugCommand_;
};

} // namespace zl
