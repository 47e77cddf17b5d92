/*
 * Puts the scroll view back at the origin with a centred anchor on each scroll callback, and
 * ignores a null view.
 */
#include "game/SelectLevelTableViewDelegate.h"

#include "engine/ScrollView.h"

SelectLevelTableViewDelegate* SelectLevelTableViewDelegate::create() {
    auto* delegate = new SelectLevelTableViewDelegate();
    delegate->autorelease();
    return delegate;
}

void SelectLevelTableViewDelegate::scrollViewDidScroll(engine::ScrollView* view) {
    if (!view) return;
    view->setPosition(0.f, 0.f);
    view->setAnchorPoint({0.5f, 0.5f});
}
