/*
 * Plays a list of sprite frames on a sprite as a timed action. The animation holds frames and
 * timing, and the action turns its progress t into a frame index. A run goes through
 * startWithTarget, update and stop, which share the remembered original frame and the last index
 * shown. A target that is not a sprite is accepted but shows nothing.
 */
#include "engine/Animation.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    auto* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.pushBack(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    if (!a->initWithAnimation(animation)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

Animate* Animate::clone() const { return create(animation_); }

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    const float duration = animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops()));
    if (!initWithDuration(duration)) return false;
    // Retained only once init can no longer fail, so the delete after a failed init finds nothing
    // to release.
    animation->retain();
    animation_ = animation;
    return true;
}

Animate::~Animate() {
    if (originalFrame_) originalFrame_->release();
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 matches no index, so the first update of a new run sets its frame even if the last run
    // ended on the same one.
    currentFrame_ = -1;
    if (originalFrame_) {
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite->getSpriteFrame();
        if (originalFrame_) originalFrame_->retain();
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const unsigned loops = std::max(1u, animation_->getLoops());
    float inLoop = t * static_cast<float>(loops);
    // At t = 1 fmod would give 0 and flash the first frame again, so the end is pinned to 1.
    if (t < 1.f) inLoop = std::fmod(inLoop, 1.f);
    else inLoop = 1.f;
    const int count = static_cast<int>(frames.size());
    // With 4 frames and 2 loops, t = 0.625 gives 1.25, then 0.25 and index 1; at t = 1 the product
    // is 4 and is held to 3.
    int index = std::min(count - 1, static_cast<int>(inLoop * static_cast<float>(count)));
    if (index != currentFrame_) {
        sprite->setSpriteFrame(frames.at(static_cast<size_t>(index)));
        currentFrame_ = index;
    }
}

void Animate::stop() {
    // This needs target_, so the frame goes back before the base class stops.
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_ && animation_->getRestoreOriginalFrame()) {
        sprite->setSpriteFrame(originalFrame_);
    }
    if (originalFrame_) {
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    ActionInterval::stop();
}

} // namespace engine
