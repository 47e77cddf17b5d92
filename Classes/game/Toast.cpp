/*
 * Ties a touch listener to the time a picture is shown. Entering the scene and being made visible
 * lead to listen(), leaving and being hidden lead to stopListening(), and the listener pointer
 * lets either be called twice in a row.
 */
#include "game/Toast.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"

Toast* Toast::create(const std::string& file) {
    auto* toast = new Toast();
    if (!toast->initWithFile(file)) {
        delete toast;
        return nullptr;
    }
    toast->autorelease();
    return toast;
}

bool Toast::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

// One listener at most: a toast shown again while shown keeps the one it has.
void Toast::listen() {
    if (touchListener) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void Toast::stopListening() {
    if (!touchListener) return;
    getEventDispatcher()->removeEventListener(touchListener);
    // The null lets the next listen() make a new listener.
    touchListener = nullptr;
}

void Toast::onEnter() {
    engine::Sprite::onEnter();
    listen();
}

void Toast::onExit() {
    engine::Sprite::onExit();
    stopListening();
}

void Toast::setVisible(bool visible) {
    // A toast made visible before it is in a running scene gets no listener here; onEnter() makes
    // it later.
    if (visible && isRunning())
        listen();
    else if (!visible)
        stopListening();
    engine::Sprite::setVisible(visible);
}
