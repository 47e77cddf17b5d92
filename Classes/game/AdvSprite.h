#pragma once

#include <functional>
#include <string>

#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"
#include "game/Retained.h"

namespace engine {
class Action;
class Event;
class EventListenerTouchOneByOne;
class TableView;
class Touch;
} // namespace engine

namespace zl {
class MMenu;
}

class Egg;
class FreePlayObject;

// A sticker placed on the free-painting egg.  Dragged and let go over the
// egg (or up to 100 points above it) it slides back to its spot; anywhere
// else it flies back to the shelf and leaves the egg.
class AdvSprite : public engine::Sprite {
public:
    using Selector = std::function<void()>;
    static constexpr float kFlight = 0.3f;

    [[nodiscard]] static AdvSprite* create(const std::string& path, engine::Ref* target, Selector selector,
                                           FreePlayObject* sticker, Egg* egg, const engine::Vec2& startPoint,
                                           zl::MMenu* menu);
    // Loads the picture into this sprite; nothing calls it.
    bool createWithSpriteName(const std::string& path, engine::Ref* target, Selector selector);
    ~AdvSprite() override;

    void setBoundingBox();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // The flight back to the shelf; the flag changes nothing.
    void hideSprite(bool flag);
    void hideSprite2();
    void actionFinished() {}

    void onEnter() override;
    void onExit() override;

    bool movable = true;
    std::string path;
    bool dragging = false;
    Retained<FreePlayObject> sticker;
    zl::MMenu* menu = nullptr;
    float eggX = 0.f;
    float eggY = 0.f;
    float eggHeight = 0.f;
    float eggWidth = 0.f;
    engine::TableView* shelf = nullptr;
    Retained<engine::Ref> target;
    Selector selector;
    engine::Rect touchBox;
    engine::Action* returnAction = nullptr;
    engine::Action* hideAction = nullptr;

private:
    AdvSprite() = default;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained while on screen
};

// A placed sticker is flying back to the shelf: no placed sticker takes a touch.
extern bool g_RunningActionAdv;
