#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The main menu.  For now a plain layer in the menu's colour where a tap
// anywhere opens the level scene at the level in turn; the game's menu
// (button bar, bird, logo, tutorial) replaces its body.
class MenuScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static MenuScene* create();
    bool init() override;
    void onEnter() override;

private:
    bool leaving_ = false;
};
