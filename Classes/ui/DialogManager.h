#pragma once

#include <vector>

namespace engine {
class LayerColor;
class Scene;
} // namespace engine

namespace zl {

class Abstract_Dialog;

// The open dialogs of the running scene, bottom first, with one dimming
// layer inside the topmost.  Dialogs are owned by their scene, not here.
class DialogManager {
public:
    static DialogManager* getInstance();

    void showDialog(Abstract_Dialog* dialog);
    void closeDialog(Abstract_Dialog* dialog);
    void closeAllDialogs();
    // A dialog being destroyed; the stack must never point at freed dialogs.
    void forget(Abstract_Dialog* dialog);

    [[nodiscard]] const std::vector<Abstract_Dialog*>& getStack() const { return stack_; }
    [[nodiscard]] engine::LayerColor* getDimmingLayer() const { return dimming_; }

private:
    DialogManager();
    void dropDimming();
    void dimTop();

    std::vector<Abstract_Dialog*> stack_;
    engine::LayerColor* dimming_ = nullptr;
    engine::Scene* scene_ = nullptr;
};

} // namespace zl
