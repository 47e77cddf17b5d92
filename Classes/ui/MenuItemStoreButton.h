#pragma once

#include <string>

#include "ui/MenuItemSprite.h"

namespace zl {

// "Open" when the app behind the URL is installed, else the store's badge.
class MenuItemStoreButton : public MenuItemSprite {
public:
    [[nodiscard]] static MenuItemStoreButton* create(const std::string& url, const Callback& callback);
    void call(engine::Ref* sender) override;

    // The badge files chosen by the last create that showed a store badge.
    static std::string button_app_normal;
    static std::string button_app_hover;
};

} // namespace zl
