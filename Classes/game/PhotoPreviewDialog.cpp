/*
 * Lays a mask picture and a button bar over a scene and turns off the scene's own menus while it
 * is up. create builds the content, show attaches the dialog to a parent and disables the menus
 * there, and dismiss enables them again and detaches it. The play-next button goes through
 * dismiss, while the home button leaves the scene after a short delay. The touch listener lives
 * from onEnter to onExit and is made anew on each entry.
 */
#include "game/PhotoPreviewDialog.h"

#include "audio/SoundsController.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "game/Egg.h"
#include "game/FakeMenuScene.h"
#include "platform/NativeManager.h"
#include "ui/CallFunc.h"
#include "ui/MMenu.h"
#include "ui/StandardButtons.h"

namespace {
constexpr int kSceneCode = 1;  // the code carries no meaning here
}

PhotoPreviewDialog* PhotoPreviewDialog::create(Egg* egg) {
    auto* dialog = new PhotoPreviewDialog();
    dialog->setTag(kTag);
    if (!dialog->initWithArray(egg)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

PhotoPreviewDialog::~PhotoPreviewDialog() = default;

bool PhotoPreviewDialog::initWithArray(Egg* egg) {
    // Only a failing base layer makes this return false; without the mask picture or the button
    // bar the dialog still opens, lacking that piece.
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    if (egg) egg->stopFilling();
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    if (engine::Sprite* mask = engine::Sprite::create("pozadi-game-maska.png")) {
        mask->setPosition(visible.getMidX(), visible.getMidY());
        if (zl::Shared::isRetina()) mask->setScale(2.f);
        addChild(mask);
    }
    buttons = zl::StandardButtons::create();
    if (buttons) {
        buttons->addButton(zl::StandardButtons::Home, [this](engine::Ref* sender) { keyBackClicked(sender); });
        buttons->addButton(zl::StandardButtons::PlayNext, [this](engine::Ref* sender) { keyForwardClicked(sender); });
        addChild(buttons, 15);
        buttons->runPulsing(zl::StandardButtons::PlayNext);
    }
    return true;
}

void PhotoPreviewDialog::show(engine::Node* parent) {
    if (!parent) return;
    menu = zl::MMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    // dismiss finds the dialog by its tag, so an earlier dialog on the same parent is taken off
    // first. The comparison with this keeps a repeated show from removing the dialog itself.
    if (engine::Node* earlier = parent->getChildByTag(kTag); earlier && earlier != this)
        parent->removeChild(earlier, true);
    if (!getParent()) parent->addChild(this, kZOrder, kTag);
    disableOther(true);
}

void PhotoPreviewDialog::dismiss(engine::Node* parent) {
    if (!parent) return;
    // Must come before the removal: disableOther reaches the menus through getParent, which is
    // null once the dialog is detached.
    disableOther(false);
    parent->removeChildByTag(kTag, false);
}

void PhotoPreviewDialog::disableOther(bool disable) {
    engine::Node* parent = getParent();
    if (!parent) return;
    // Looks at direct children alone, so the dialog's own buttons, which hang under the dialog,
    // stay usable.
    for (engine::Node* child : parent->getChildren())
        if (auto* other = dynamic_cast<engine::Menu*>(child)) other->setEnabled(!disable);
}

void PhotoPreviewDialog::hidePhotoButton() {
    if (!buttons) return;
    buttons->setButtonVisible(zl::StandardButtons::Home, false);
    buttons->setButtonVisible(zl::StandardButtons::PlayNext, false);
}

void PhotoPreviewDialog::showPhotoButton() {
    if (!buttons) return;
    buttons->setButtonVisible(zl::StandardButtons::Home, true);
    buttons->setButtonVisible(zl::StandardButtons::PlayNext, true);
}

void PhotoPreviewDialog::keyBackClicked(engine::Ref*) {
    zl::SoundsController::shared()->playEffect("zlsounds/click.mp3");
    // The delay runs as an action on the dialog, so the scene changes half a second after the tap;
    // the function it calls is static and uses no dialog state.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       zl::CallFunc::create([] { goToFakeMenuScene_PhotoPreviewDialog(); })));
}

void PhotoPreviewDialog::goToFakeMenuScene_PhotoPreviewDialog() {
    zl::NativeManager::shared()->replaceScene(engine::TransitionSlideInT::create(0.7f, FakeMenuScene::scene(3)),
                                              kSceneCode);
}

void PhotoPreviewDialog::keyForwardClicked(engine::Ref*) {
    zl::SoundsController::shared()->playEffect("zlsounds/click.mp3");
    dismiss(getParent());
}

bool PhotoPreviewDialog::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void PhotoPreviewDialog::onEnter() {
    touchListener = engine::EventListenerTouchOneByOne::create();
    // onTouchBegan claims each touch, but as it is not swallowed, listeners further down still
    // receive it.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    engine::LayerColor::onEnter();
}

void PhotoPreviewDialog::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    if (buttons) buttons->moveButtons = true;
}

void PhotoPreviewDialog::onExit() {
    if (touchListener) getEventDispatcher()->removeEventListener(touchListener);
    touchListener = nullptr;
    if (buttons) buttons->moveOut();
    engine::LayerColor::onExit();
}
