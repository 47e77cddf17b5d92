/*
 * Keeps animations by name and fills itself from property lists. Loading a list first feeds its
 * sheets to the sprite-frame cache, then builds each animation from frames looked up there by
 * name. The map owns one reference to each animation, taken in addAnimation and given back on
 * replacement or removal. The set of loaded lists makes a repeated load return early.
 */
#include "engine/AnimationCache.h"

#include "engine/Animation.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Value.h"

namespace engine {
namespace {

AnimationCache*& slot() {
    static AnimationCache* instance = nullptr;
    return instance;
}

} // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!slot()) slot() = new AnimationCache();
    return slot();
}

void AnimationCache::destroyInstance() {
    delete slot();
    // Cleared so that the next getInstance builds a new cache instead of returning the deleted
    // one.
    slot() = nullptr;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    if (loadedFiles_.count(plist)) return true;
    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(plist)) {
        log("AnimationCache: \"%s\" not found", plist.c_str());
        return false;
    }
    const ValueMap root = files->getValueMapFromFile(plist);
    // The sheets must come before the animations, whose frame names are resolved in the
    // sprite-frame cache below.
    if (auto sheets = root.find("spritesheets");
        sheets != root.end() && sheets->second.getType() == Value::Type::VECTOR) {
        for (const Value& sheet : sheets->second.asValueVector()) {
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.asString());
        }
    }
    auto list = root.find("animations");
    if (list == root.end() || list->second.getType() != Value::Type::MAP) {
        log("AnimationCache: \"%s\" has no animations", plist.c_str());
        return false;
    }
    size_t added = 0;
    for (const auto& [name, value] : list->second.asValueMap()) {
        if (value.getType() != Value::Type::MAP) continue;
        const ValueMap& a = value.asValueMap();
        auto* animation = Animation::create();
        if (auto frames = a.find("frames"); frames != a.end() && frames->second.getType() == Value::Type::VECTOR) {
            for (const Value& frameName : frames->second.asValueVector()) {
                SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName.asString());
                if (frame) {
                    animation->addSpriteFrame(frame);
                } else {
                    log("AnimationCache: animation \"%s\" names the unknown frame \"%s\"", name.c_str(),
                        frameName.asString().c_str());
                }
            }
        }
        // The new animation is autoreleased and not yet retained here, so skipping it leaks
        // nothing.
        if (animation->getFrames().empty()) continue;
        if (auto delay = a.find("delay"); delay != a.end()) animation->setDelayPerUnit(delay->second.asFloat());
        if (auto loops = a.find("loops"); loops != a.end()) {
            const int n = loops->second.asInt();
            // A count of 0 or less becomes 1; casting -1 straight to unsigned would give a huge
            // number of loops.
            animation->setLoops(n > 0 ? static_cast<unsigned>(n) : 1u);
        }
        if (auto restore = a.find("restoreOriginalFrame"); restore != a.end()) {
            animation->setRestoreOriginalFrame(restore->second.asBool());
        }
        addAnimation(animation, name);
        ++added;
    }
    // A list that added nothing is not recorded, so a later call reads it again, for instance once
    // its frames are known.
    if (added == 0) return false;
    loadedFiles_.insert(plist);
    return true;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retaining before the old entry is released matters when the same animation is added again
    // under its name: releasing first could destroy it.
    animation->retain();
    auto [it, inserted] = animations_.emplace(name, animation);
    if (!inserted) {
        it->second->release();
        it->second = animation;
    }
}

// The cache keeps its own reference; a caller that needs the animation after it is removed or
// replaced must retain it.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    it->second->release();
    animations_.erase(it);
}

void AnimationCache::removeAllAnimations() {
    for (auto& [name, animation] : animations_) animation->release();
    animations_.clear();
    // Forgetting the lists too lets a later add load them again rather than return early.
    loadedFiles_.clear();
}

} // namespace engine
