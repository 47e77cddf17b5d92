/*
 * Chooses a button's pictures by whether the device can open a URL. If it can, the images are
 * sprite frames; otherwise they are files picked by store, whose names are also left in the two
 * static strings. The test is made once, at creation, and the URL is not kept, so acting on a
 * press is up to the callback.
 */
#include "ui/MenuItemStoreButton.h"

#include "engine/Sprite.h"
#include "platform/NativeManager.h"

namespace zl {

std::string MenuItemStoreButton::button_app_normal;
std::string MenuItemStoreButton::button_app_hover;

MenuItemStoreButton* MenuItemStoreButton::create(const std::string& url, const Callback& callback) {
    NativeManager* native = NativeManager::shared();
    engine::Node* images[3] = {};
    if (native->canOpenUrl(url)) {
        images[0] = engine::Sprite::createWithSpriteFrameName("more_games/btn_open_normal.png");
        images[1] = engine::Sprite::createWithSpriteFrameName("more_games/btn_open_hover.png");
        images[2] = engine::Sprite::createWithSpriteFrameName("more_games/btn_open_normal.png");
    } else {
        if (native->isAmazon()) {
            button_app_normal = "images/store/btn_amazonstore_normal.png";
            button_app_hover = "images/store/btn_amazonstore_hover.png";
        } else {
            button_app_normal = "images/store/btn_playstore_normal.png";
            button_app_hover = "images/store/btn_playstore_hover.png";
        }
        images[0] = engine::Sprite::create(button_app_normal);
        images[1] = engine::Sprite::create(button_app_hover);
        // The disabled state looks like the normal one but needs its own sprite, since a node can
        // have only one parent.
        images[2] = engine::Sprite::create(button_app_normal);
    }
    return make<MenuItemStoreButton>(images[0], images[1], images[2], callback);
}

void MenuItemStoreButton::call(engine::Ref* sender) { MenuItemSprite::call(sender); }

} // namespace zl
