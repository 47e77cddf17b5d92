#pragma once

#include <functional>
#include <string>

#include "engine/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Texture2D;
class Touch;
} // namespace engine

namespace zl {

// A sprite that runs a click callback for a touch that begins on it, with
// optional mask children.  Touches are read in a 768-point-high view.
class ClickableSprite : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Ref*)>;

    [[nodiscard]] static ClickableSprite* create();
    [[nodiscard]] static ClickableSprite* create(const std::string& file, const Callback& callback);
    [[nodiscard]] static ClickableSprite* create(const std::string& file);
    // Takes the node's content size and the node as a child.
    [[nodiscard]] static ClickableSprite* create(engine::Node* child, const Callback& callback);
    [[nodiscard]] static ClickableSprite* create(engine::Texture2D* texture, const Callback& callback);
    [[nodiscard]] static ClickableSprite* createWithSpriteFrameName(const std::string& frameName,
                                                                    const Callback& callback);
    [[nodiscard]] static ClickableSprite* createWithFrameName(const std::string& frameName, const Callback& callback);
    ~ClickableSprite() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onEnter() override;
    void onExit() override;
    using engine::Sprite::draw;
    void draw() override;

    void setTouchPriority(int priority);
    [[nodiscard]] int getTouchPriority() const { return priority_; }
    void setCallback(const Callback& callback) { callback_ = callback; }
    void addMask(engine::Sprite* mask);
    void addMask(const std::string& file);

private:
    void removeListener();

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained
    Callback callback_;
    int priority_ = -1;
};

} // namespace zl
