#include "parents/MoreGames.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "parents/WebViewReact.h"
#include "platform/ZLocalytics.h"

namespace zl {

MoreGames* MoreGames::create(Callback onHidden) { return engine::createAutoreleased<MoreGames>(std::move(onHidden)); }

bool MoreGames::init(Callback onHidden) {
    onHidden_ = std::move(onHidden);
    return true;
}

void MoreGames::show(const std::string& appId) {
    ZLocalytics::tagEvent("Main Menu Click", "action", "More Games Clicked");
    WebViewReact* web = WebViewReact::getInstance();
    if (!web) return;
    if (auto* scene = engine::Director::getInstance()->getRunningScene(); scene && !web->getParent()) scene->addChild(web);
    web->setSelectedGame(appId);
    web->setSelectedView("more-games");
    web->setHideCallback(onHidden_);
    web->showAfter(0.2f);
}

} // namespace zl
