#pragma once

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

#include <string>

namespace engine {

class SpriteFrame;

// Frames shown one after another, each for delayPerUnit seconds, `loops`
// times (an Animate lasts frames x delay x loops).
class Animation : public Ref {
public:
    [[nodiscard]] static Animation* create();
    [[nodiscard]] static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0.f,
                                                           unsigned loops = 1);
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& file);
    [[nodiscard]] const Vector<SpriteFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    [[nodiscard]] float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    [[nodiscard]] unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    [[nodiscard]] bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    [[nodiscard]] float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    Vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Shows an animation's frames on a sprite target.  The same instance may be
// run again (or on another sprite) once it is done; a clone shares the
// animation (its frames) and runs on its own.
class Animate : public ActionInterval {
public:
    [[nodiscard]] Animate* clone() const override;
    [[nodiscard]] static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] Animation* getAnimation() const { return animation_; }
    // The index of the frame last shown, or -1.
    [[nodiscard]] int getCurrentFrameIndex() const { return currentFrame_; }

private:
    Animation* animation_ = nullptr;      // retained
    SpriteFrame* originalFrame_ = nullptr;  // retained while running
    int currentFrame_ = -1;
};

} // namespace engine
