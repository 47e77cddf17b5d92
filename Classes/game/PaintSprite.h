#pragma once

#include "engine/Sprite.h"
#include "game/Retained.h"

// The paint spot that spreads over a part while a stroke takes effect.
class PaintSprite : public engine::Sprite {
public:
    static constexpr const char* kImage = "skvrna.png";

    // Without the picture the spot is an empty sprite that runs the same
    // timeline, so a stroke still takes effect.
    [[nodiscard]] static PaintSprite* create();

    using engine::Sprite::runAction;
    // Keeps the colour and part, runs the action on the spot, then keeps the
    // sprite that takes the colour if the spot is cut short.
    void runAction(engine::Action* action, engine::Sprite* partSprite, const engine::Color3B& color, int part);

    [[nodiscard]] engine::Sprite* getPartSprite() const { return partSprite_.get(); }
    void setSpotColor(const engine::Color3B& color) { color_ = color; }
    [[nodiscard]] const engine::Color3B& getSpotColor() const { return color_; }
    [[nodiscard]] int getPart() const { return part_; }

private:
    Retained<engine::Sprite> partSprite_;
    engine::Color3B color_ = engine::Color3B::WHITE;
    int part_ = 0;
};
