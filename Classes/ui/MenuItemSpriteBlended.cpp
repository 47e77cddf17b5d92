/*
 * Makes a button from one sprite by drawing its frame again in two blend modes. create() runs
 * init(), which builds the two extra images and passes all three to initWithNormalSprite, and then
 * sets the callback.
 */
#include "ui/MenuItemSpriteBlended.h"

#include "engine/Sprite.h"
#include "ui/SpriteWithBlend.h"

namespace zl {

MenuItemSpriteBlended* MenuItemSpriteBlended::create(engine::Sprite* sprite, const Callback& callback,
                                                     const BlendMode& pressed, const BlendMode& disabled) {
    auto* item = new MenuItemSpriteBlended();
    if (!item->init(sprite, pressed, disabled)) {
        delete item;
        return nullptr;
    }
    item->setCallback(callback);
    item->autorelease();
    return item;
}

bool MenuItemSpriteBlended::init(engine::Sprite* sprite, const BlendMode& pressed, const BlendMode& disabled) {
    // Tested first because the frame is read from the sprite below.
    if (!sprite) return false;
    SpriteWithBlend* pressedImage = SpriteWithBlend::createWithSpriteFrame(sprite->getSpriteFrame());
    SpriteWithBlend* disabledImage = SpriteWithBlend::createWithSpriteFrame(sprite->getSpriteFrame());
    if (!pressedImage || !disabledImage) return false;
    pressedImage->setBlendMode(pressed);
    disabledImage->setBlendMode(disabled);
    // The given sprite itself becomes the normal image; the other two take over only its frame,
    // not its colour or scale.
    return initWithNormalSprite(sprite, pressedImage, disabledImage, nullptr);
}

} // namespace zl
