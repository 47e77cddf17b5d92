/*
 * Builds the tablet layout of the limit dialog: a medium dialog placed in the visible area, the
 * shared content with tablet measures, and a footer that takes its width from the body. The footer
 * row is given this dialog, so the two can work together. Both exits run the shared timer step
 * before the base's close, and a reference keeps the object alive between the two.
 */
#include "parents/TimerSettingsDialogTablet.h"

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "engine/Scale9Sprite.h"
#include "parents/GameplayTimerSettingsComponent.h"

namespace zl {

TimerSettingsDialogTablet* TimerSettingsDialogTablet::create() {
    return engine::createAutoreleasedWith<TimerSettingsDialogTablet>([](TimerSettingsDialogTablet* dialog) {
        if (!dialog->StandardDialogMedium::init(DialogSystem::Back)) return false;
        const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
        // Up by half the footer, so dialog and footer sit centred together.
        dialog->setPosition({visible.getMidX(), visible.getMidY() + 31.f});
        dialog->generateSettings();
        return true;
    });
}

void TimerSettingsDialogTablet::generateSettings() {
    generateContent(this, Layout{43.f, 20.f, 60.f, 20.f, 50.f, 200.f, "images/settings/button_tablet.png",
                                 engine::Rect(32.5f, 32.5f, 1, 1), 33.f, engine::Size(30, 16)});
    generateFooter();
}

void TimerSettingsDialogTablet::generateFooter() {
    const engine::Size size(getBody()->getContentSize().width, 71);
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(size);
    holder->setAnchorPoint({0.f, 1.f});
    // The top edge is at 10 and the height is 71, so the footer runs down to -61: 10 units overlap
    // the body and 61 hang below it.
    holder->setPosition({0.f, 10.f});
    addChild(holder, -2);  // below the body's background, peeking out under it

    if (engine::Scale9Sprite* bar = engine::Scale9Sprite::create("images/dialogs/top_bar.png", engine::Rect::ZERO,
                                                                 engine::Rect(9, 9, 4.5f, 2.5f))) {
        bar->setPreferredSize(size);
        bar->setColor(engine::Color3B(255, 130, 0));
        bar->setRotation(180);  // the rounded corners go to the bottom
        // The half turn is about the top right corner, which sits on the holder's origin, so the
        // turned bar extends right and up and covers the holder exactly.
        bar->setAnchorPoint({1.f, 1.f});
        bar->setPosition(engine::Vec2::ZERO);
        holder->addChild(bar);
    }
    footer_ = GameplayTimerSettingsComponent::create(size, this);
    if (footer_) holder->addChild(footer_);
}

void TimerSettingsDialogTablet::onEnter() {
    StandardDialogMedium::onEnter();
    if (touchListener_) touchListener_->setSwallowTouches(false);
}

void TimerSettingsDialogTablet::close() {
    engine::RefGuard keep(this);  // the display's refresh may drop the last outside hold
    onClose();
    StandardDialogMedium::close();
}

void TimerSettingsDialogTablet::onStart() {
    engine::RefGuard keep(this);
    TimerSettingsDialog::onStart();
    // Goes straight to the base, because close() here would run onClose() after the start.
    StandardDialogMedium::close();
}

} // namespace zl
