/*
 * Builds the spot sprite, with a plain init as fallback when the picture does not load, and stores
 * a stroke's colour, part and target sprite beside its action.
 */
#include "game/PaintSprite.h"

#include "engine/Log.h"

PaintSprite* PaintSprite::create() {
    return engine::createAutoreleasedWith<PaintSprite>([](PaintSprite* s) {
        if (s->initWithFile(kImage)) return true;
        engine::log("PaintSprite: %s is missing", kImage);
        return s->init();
    });
}

void PaintSprite::runAction(engine::Action* action, engine::Sprite* partSprite, const engine::Color3B& color,
                            int part) {
    color_ = color;
    part_ = part;
    engine::Sprite::runAction(action);
    partSprite_.reset(partSprite);
}
