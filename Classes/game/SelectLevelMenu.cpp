/*
 * Tells a press from a scroll within one touch. onTouchBegan notes where the finger and the table
 * start, onTouchMoved measures against these and may turn the touch into a scroll, and
 * onTouchEnded then lets the base menu finish the press or cancels it.
 */
#include "game/SelectLevelMenu.h"

#include <algorithm>

#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "game/SelectLevelScrollViewScroller.h"

SelectLevelMenu* SelectLevelMenu::create(const engine::Vector<engine::MenuItem*>& items) {
    auto* menu = new SelectLevelMenu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool SelectLevelMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    startY = touch->getLocation().y;
    startOffsetY = scrollView ? scrollView->getContentOffset().y : 0.f;
    allowActivation = true;
    if (!engine::Menu::onTouchBegan(touch, event)) return false;
    pressed = getSelectedItem();
    return true;
}

void SelectLevelMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    const float dy = touch->getLocation().y - startY;
    if (allowActivation && std::abs(dy) <= kDragStart) {
        engine::Menu::onTouchMoved(touch, event);
        return;
    }
    // A scroll: the press is off and the table follows the finger.
    if (allowActivation) {
        // Stays false until the next touch begins, so a finger that returns to its start does not
        // press again.
        allowActivation = false;
        if (pressed) pressed->unselected();
    }
    if (!scrollView) return;
    const float height = scrollView->getContainer() ? scrollView->getContainer()->getContentSize().height : 0.f;
    // With a view of 600 and a content of 2000 points the offset may run from -1450 to 50: the
    // slack widens both ends.
    const float lowest = scrollView->getViewSize().height - height - kLimitSlack;
    const float offset = std::clamp(startOffsetY + dy, lowest, kLimitSlack);
    scrollView->setContentOffset({0.f, offset});
    // The sum comes to -offset / height * 800 above kLowerY: offset -500 of 2000 puts the thumb
    // 200 points up. The height test prevents a division by zero.
    if (scroller && height > 0.f)
        scroller->setPositionY(std::min(SelectLevelScrollViewScroller::kUpperY,
                                        (1.f - (offset + height) / height) * 800.f +
                                            SelectLevelScrollViewScroller::kLowerY));
}

void SelectLevelMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (allowActivation) {
        engine::Menu::onTouchEnded(touch, event);
    } else {
        // Ends the tracking without activating anything.
        engine::Menu::onTouchCancelled(touch, event);
    }
    pressed = nullptr;
}
