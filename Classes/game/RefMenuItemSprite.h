#pragma once

#include <string>

#include "engine/MenuItem.h"

// A sprite menu item with a locked look and a link. A locked item (state 1,
// the state a new item starts in) shows its normal picture faded and no
// pressed picture, yet still runs its callback: `isAllowed` tells the
// caller whether to act.
class RefMenuItemSprite : public engine::MenuItemSprite {
public:
    using Selector = void (engine::Ref::*)(engine::Ref* sender);
    static constexpr int kLocked = 1;
    static constexpr int kAllowed = 0;

    [[nodiscard]] static RefMenuItemSprite* create(const std::string& normalPath, const std::string& selectedPath,
                                                   engine::Ref* target, Selector selector, int state);
    [[nodiscard]] static RefMenuItemSprite* create(const std::string& normalPath, const std::string& selectedPath,
                                                   engine::Ref* target, Selector selector);

    void changeState(int state);
    void onItemChange(engine::Ref* sender);
    void selected() override;
    void activate() override;
    [[nodiscard]] bool isAllowed() const { return state == kAllowed; }
    [[nodiscard]] int getState() const { return state; }
    [[nodiscard]] const std::string& getUrl() const { return url; }
    void setUrl(const std::string& link) { url = link; }

private:
    void updateLook();

    std::string normalPath;
    std::string selectedPath;
    std::string url;
    int state = kLocked;
};
