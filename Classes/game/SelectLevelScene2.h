#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

namespace zl {
class StandardButtons;
}

// The level-pack selection.  For now a plain layer whose only control, the
// home button, goes back to the main menu; the full scene (the sliding
// landscape with the twelve pack buttons and the two mode buttons) replaces
// this body.
class SelectLevelScene2 : public engine::LayerColor {
public:
    // The flag is the full scene's; this body ignores it.
    static engine::Scene* scene(bool flag);
    static SelectLevelScene2* create();
    bool init() override;

    [[nodiscard]] zl::StandardButtons* getButtons() const { return buttons_; }

private:
    zl::StandardButtons* buttons_ = nullptr;
};
