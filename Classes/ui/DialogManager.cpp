/*
 * Keeps the stack of open dialogs and moves one dimming layer to whichever is on top. Showing or
 * closing a dialog changes the stack first, then drops the old layer and builds a new one inside
 * the new top.
 */
#include "ui/DialogManager.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "ui/Abstract_Dialog.h"

namespace zl {

namespace {
constexpr int kDialogZ = 12000;
constexpr int kDimmingZ = -100;
constexpr uint8_t kDimmingOpacity = 77;
} // namespace

DialogManager* DialogManager::getInstance() {
    static DialogManager* instance = new DialogManager();  // never destroyed
    return instance;
}

DialogManager::DialogManager() : scene_(engine::Director::getInstance()->getRunningScene()) {}

void DialogManager::dropDimming() {
    if (!dimming_) return;
    if (dimming_->getParent()) dimming_->removeFromParent();
    // Balances the retain() in dimTop(), which keeps the pointer valid even if the layer has
    // already lost its parent.
    dimming_->release();
    dimming_ = nullptr;
}

// Needs a non-empty stack.
void DialogManager::dimTop() {
    Abstract_Dialog* top = stack_.back();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    dimming_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimmingOpacity), win.width, win.height);
    dimming_->retain();
    // Maps the world origin into the dialog's space, so the layer starts at the screen corner
    // wherever the dialog stands.
    dimming_->setPosition(top->convertToNodeSpace(engine::Vec2(0, 0)));
    top->addChild(dimming_, kDimmingZ);
}

void DialogManager::showDialog(Abstract_Dialog* dialog) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running != scene_) {
        // The old scene's dialogs went with it; only forget them.
        if (dimming_) dimming_->release();
        dimming_ = nullptr;
        stack_.clear();
        scene_ = running;
    }
    if (scene_) scene_->addChild(dialog, kDialogZ);
    stack_.push_back(dialog);
    dropDimming();
    dimTop();
}

void DialogManager::closeDialog(Abstract_Dialog* dialog) {
    std::erase(stack_, dialog);
    dropDimming();
    if (!stack_.empty()) dimTop();
    dialog->removeFromParent();
}

void DialogManager::forget(Abstract_Dialog* dialog) { std::erase(stack_, dialog); }

void DialogManager::closeAllDialogs() {
    // Works on a copy because removal can destroy a dialog, and forget() would then change the
    // stack during the loop.
    const std::vector<Abstract_Dialog*> open = stack_;
    stack_.clear();
    dropDimming();
    for (Abstract_Dialog* dialog : open) dialog->removeFromParent();
}

} // namespace zl
