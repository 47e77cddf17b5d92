/*
 * Prepares the shared web view for the more-games page and shows it after a short delay, passing
 * on the callback stored at creation.
 */
#include "parents/MoreGames.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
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
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) web->setParent(scene);
    web->setSelectedGame(appId);
    web->setView("more-games");
    web->setOnHideCallback(onHidden_);
    // The action runs on the web view and captures only that, so this object may be freed during
    // the 0.2 s wait.
    web->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([web] { web->show(); })));
}

} // namespace zl
