#pragma once

#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"
#include "game/Retained.h"

namespace engine {
class Action;
class Event;
class EventListenerTouchOneByOne;
class Layer;
class TableView;
class Touch;
} // namespace engine

namespace zl {
class MMenu;
}

class Egg;
class FreePlayEggMask;
class FreePlayObject;

// A sticker on the free-painting shelf.  Dragged more than 50 points to the
// left it leaves a copy under the finger; lifted over the egg the sticker
// lands on its own spot on the egg, anywhere else the copy flies back.
// Every shelf sticker sees every touch; the process-wide state below lets
// one of them at a time hold a touch.
class FreePlaySprite : public engine::Sprite {
public:
    static constexpr int kCellTag = 1;
    static constexpr int kCopyZ = 20;
    static constexpr float kDragOut = 50.f;

    // The free-painting egg, set whenever a shelf cell is built.
    static Egg* myEgg;
    // The number of the sticker that holds the current drag, -1 for none.
    static int currentId;

    [[nodiscard]] static FreePlaySprite* create(FreePlayObject* sticker, engine::Layer* layer,
                                                FreePlayEggMask* eggMask, int cellIndex, engine::TableView* shelf,
                                                zl::MMenu* arrowMenu);
    ~FreePlaySprite() override;

    void setBoundingBox();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void sendSpriteToEgg();
    void addChildToEgg();
    void sendSpriteBack3();
    void hideSprite();
    void actionFinished();

    void onEnter() override;
    void onExit() override;

    Retained<FreePlayObject> sticker;
    engine::Layer* layer = nullptr;
    int cellIndex = 0;
    bool touchable = true;
    engine::TableView* shelf = nullptr;
    FreePlayEggMask* eggMask = nullptr;
    zl::MMenu* arrowMenu = nullptr;
    engine::Sprite* dragCopy = nullptr;
    bool moved = false;
    engine::Rect touchBox;
    engine::Vec2 startPoint;
    engine::Action* toEggAction = nullptr;
    engine::Action* backAction = nullptr;

private:
    FreePlaySprite() = default;
    // The layer's drag copy of this sticker (its child under the sticker's
    // number that is a drag copy; the layer's own nodes may share the tag).
    [[nodiscard]] engine::Sprite* copyOnLayer() const;
    engine::Sprite* makeCopy(const engine::Vec2& at);

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained while on screen
};

// The shelf sticker that holds the current touch, and that touch; null for none.
extern FreePlaySprite* lastSprite;
extern engine::Touch* lastTouch;
// A shelf sticker is flying: no shelf sticker takes a new touch.
extern bool g_RunningAction;
