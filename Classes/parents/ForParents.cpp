/*
 * Logs the menu click, then prepares the shared web view and shows it after a short delay. The
 * hide callback given at creation is handed over on each show.
 */
#include "parents/ForParents.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/Scene.h"
#include "parents/WebViewReact.h"
#include "platform/ZLocalytics.h"

namespace zl {

ForParents* ForParents::create(Callback onHidden) { return engine::createAutoreleased<ForParents>(std::move(onHidden)); }

bool ForParents::init(Callback onHidden) {
    onHidden_ = std::move(onHidden);
    return true;
}

void ForParents::show() {
    ZLocalytics::tagEvent("Main Menu Click", "action", "For Parents Clicked");
    WebViewReact* web = WebViewReact::getInstance();
    if (!web) return;
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) web->setParent(scene);
    web->setView("for-parents");
    web->setOnHideCallback(onHidden_);
    // The delayed step captures only the web view, so it does not depend on this object still
    // existing.
    web->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([web] { web->show(); })));
}

} // namespace zl
