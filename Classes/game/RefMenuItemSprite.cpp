/*
 * Builds a menu item from up to two picture files and lets one number, the state, decide how it
 * looks. Creation, changeState and onItemChange all end in updateLook, which turns the state into
 * an opacity; selected checks the same state before it shows a press.
 */
#include "game/RefMenuItemSprite.h"

#include "engine/Sprite.h"

RefMenuItemSprite* RefMenuItemSprite::create(const std::string& normalPath, const std::string& selectedPath,
                                             engine::Ref* target, Selector selector, int state) {
    engine::Sprite* normal = normalPath.empty() ? nullptr : engine::Sprite::create(normalPath);
    engine::Sprite* pressed = selectedPath.empty() ? nullptr : engine::Sprite::create(selectedPath);
    Callback callback;
    // The callback holds a bare pointer to the target, so the target must outlive the item;
    // without a target or a selector the callback stays empty.
    if (target && selector) callback = [target, selector](engine::Ref* sender) { (target->*selector)(sender); };
    auto* item = new RefMenuItemSprite();
    item->normalPath = normalPath;
    item->selectedPath = selectedPath;
    item->state = state;
    if (!item->initWithNormalSprite(normal, pressed, nullptr, callback)) {
        delete item;
        return nullptr;
    }
    item->updateLook();
    item->autorelease();
    return item;
}

RefMenuItemSprite* RefMenuItemSprite::create(const std::string& normalPath, const std::string& selectedPath,
                                             engine::Ref* target, Selector selector) {
    return create(normalPath, selectedPath, target, selector, kLocked);
}

void RefMenuItemSprite::changeState(int newState) {
    state = newState;
    updateLook();
}

void RefMenuItemSprite::onItemChange(engine::Ref*) { updateLook(); }

void RefMenuItemSprite::updateLook() {
    const bool locked = state == kLocked;
    if (engine::Node* normal = getNormalImage()) {
        normal->setVisible(true);
        // Full opacity is 255, so 25 leaves about a tenth. Both cases are set, so that unlocking
        // brings the full picture back.
        normal->setOpacity(locked ? 25 : 255);
    }
    if (engine::Node* disabled = getDisabledImage()) disabled->setVisible(!locked);
}

void RefMenuItemSprite::selected() {
    if (state == kLocked) {
        selected_ = true;  // the pressed picture stays hidden
        return;
    }
    engine::MenuItemSprite::selected();
}

void RefMenuItemSprite::activate() { engine::MenuItemSprite::activate(); }
