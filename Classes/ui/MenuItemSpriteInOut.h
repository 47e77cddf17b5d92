/*
 * Joins MenuItemSprite with MoveInOutProtocol and redeclares the factories to return the joined
 * type.
 */
#pragma once

#include "ui/MenuItemSprite.h"
#include "ui/MoveInOutProtocol.h"

namespace zl {

class MenuItemSpriteInOut : public MenuItemSprite, public MoveInOutProtocol {
public:
    [[nodiscard]] static MenuItemSpriteInOut* create(engine::Node* normal, engine::Node* selected,
                                                     engine::Node* disabled, const Callback& callback);
    [[nodiscard]] static MenuItemSpriteInOut* create(engine::Node* normal, engine::Node* selected,
                                                     engine::Node* disabled);
    // With a bare nullptr as third argument the overload above wins, as a pointer conversion beats
    // building a Callback.
    [[nodiscard]] static MenuItemSpriteInOut* create(engine::Node* normal, engine::Node* selected,
                                                     const Callback& callback);
};

} // namespace zl
