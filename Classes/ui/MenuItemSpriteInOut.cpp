/*
 * Supplies the factories of the sprite item that also carries MoveInOutProtocol. Each fills in a
 * null disabled image or callback where its caller gave none and leaves construction, init and
 * autorelease to the inherited make, so null comes back when init fails.
 */
#include "ui/MenuItemSpriteInOut.h"

namespace zl {

MenuItemSpriteInOut* MenuItemSpriteInOut::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                                 const Callback& callback) {
    return make<MenuItemSpriteInOut>(normal, selected, disabled, callback);
}

MenuItemSpriteInOut* MenuItemSpriteInOut::create(engine::Node* normal, engine::Node* selected,
                                                 engine::Node* disabled) {
    return make<MenuItemSpriteInOut>(normal, selected, disabled, nullptr);
}

MenuItemSpriteInOut* MenuItemSpriteInOut::create(engine::Node* normal, engine::Node* selected,
                                                 const Callback& callback) {
    return make<MenuItemSpriteInOut>(normal, selected, nullptr, callback);
}

} // namespace zl
