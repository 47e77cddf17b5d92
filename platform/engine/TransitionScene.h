#pragma once

#include "engine/Color.h"
#include "engine/Scene.h"

namespace engine {

class LayerColor;

// Shows the change from the running scene to `inScene` over `duration`.
// Passed to Director::replaceScene.  Order of hooks: the outgoing scene's
// onExitTransitionDidStart, the incoming scene's onEnter, (the transition
// runs), the outgoing scene's onExit, the incoming scene's
// onEnterTransitionDidFinish.  Touches are not dispatched while it runs
// (claimed ones get a cancel when it starts); keys are.
//
// Subclasses start their actions in onEnter (after calling the base, or
// Node::onEnter to take over the hooks themselves) and end with finish(),
// which resets both scenes and hands over to the incoming scene on the next
// frame.  The incoming scene takes over when its replaceScene lands (its
// onEnterTransitionDidFinish then runs); any other replacement exits it.
class TransitionScene : public Scene {
public:
    static constexpr int kSceneFadeTag = 0x0FADEFAD;

    static TransitionScene* create(float duration, Scene* inScene);
    bool initWithDuration(float duration, Scene* inScene);
    ~TransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void forEachInDrawOrder(const std::function<void(Node*)>& visitor) override;

    // Resets both scenes and hands over to the incoming one on the next frame.
    virtual void finish();
    // Replaces the transition with the incoming scene (scheduled by finish()).
    void setNewScene(float dt);
    void hideOutShowIn();

    [[nodiscard]] Scene* getInScene() const { return inScene_; }
    [[nodiscard]] Scene* getOutScene() const { return outScene_; }
    [[nodiscard]] float getDuration() const { return duration_; }

protected:
    // Whether the incoming scene is drawn above the outgoing one.
    virtual bool isInSceneOnTop() const { return true; }

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0.f;
    // Whether the outgoing scene is cleaned up with the transition (it is
    // being replaced); retaken from the director when the incoming scene
    // takes over.
    bool sendCleanupToScene_ = true;
};

// The incoming scene slides in from one edge, pushing the outgoing scene out
// at the opposite one.
class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float duration, Scene* inScene);
    void onEnter() override;

protected:
    // Where the incoming scene starts, relative to its rest position.
    [[nodiscard]] virtual Vec2 startOffset() const;
};

class TransitionSlideInR : public TransitionSlideInL {
public:
    static TransitionSlideInR* create(float duration, Scene* inScene);

protected:
    [[nodiscard]] Vec2 startOffset() const override;
};

class TransitionSlideInT : public TransitionSlideInL {
public:
    static TransitionSlideInT* create(float duration, Scene* inScene);

protected:
    [[nodiscard]] Vec2 startOffset() const override;
};

class TransitionSlideInB : public TransitionSlideInL {
public:
    static TransitionSlideInB* create(float duration, Scene* inScene);

protected:
    [[nodiscard]] Vec2 startOffset() const override;
};

// Fades to a colour (black by default) over the first half, then from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* inScene);
    static TransitionFade* create(float duration, Scene* inScene, const Color3B& color);
    bool initWithDuration(float duration, Scene* inScene, const Color3B& color);
    void onEnter() override;
    void onExit() override;

private:
    Color3B color_;
};

} // namespace engine
