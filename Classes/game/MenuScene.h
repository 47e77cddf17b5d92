#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The main menu.  For now a plain layer in the menu's colour; the game's
// menu (button bar, birds, play button) replaces its body.
class MenuScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static MenuScene* create();
    bool init() override;
    void onEnter() override;
};
