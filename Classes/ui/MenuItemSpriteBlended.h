#pragma once

#include "ui/BlendMode.h"
#include "ui/MenuItemSprite.h"

namespace engine {
class Sprite;
}

namespace zl {

// A sprite item whose pressed and disabled images are the normal sprite's
// frame drawn through two blend modes.
class MenuItemSpriteBlended : public MenuItemSprite {
public:
    [[nodiscard]] static MenuItemSpriteBlended* create(engine::Sprite* sprite, const Callback& callback,
                                                       const BlendMode& pressed, const BlendMode& disabled);
    virtual bool init(engine::Sprite* sprite, const BlendMode& pressed, const BlendMode& disabled);
    using MenuItemSprite::init;
};

} // namespace zl
