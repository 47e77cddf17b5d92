#include "parents/ForParents.h"

#include "engine/Director.h"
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
    if (auto* scene = engine::Director::getInstance()->getRunningScene(); scene && !web->getParent()) scene->addChild(web);
    web->setSelectedView("for-parents");
    web->setHideCallback(onHidden_);
    web->showAfter(0.2f);
}

} // namespace zl
