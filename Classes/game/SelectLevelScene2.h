#pragma once

#include <array>
#include <vector>

#include "core/BackKeyDelegate.h"
#include "core/KeyDelegate.h"
#include "engine/Vec2.h"
#include "ui/SelectLevelScene.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

// The level-pack selection: twelve pack buttons, free painting ("Ruzaz Ive")
// and the unlimited mode along a landscape of four pictures that the child
// slides sideways.  Pack states come from the stored level flags, so a new
// scene is built for every visit.
class SelectLevelScene2 : public zl::SelectLevelScene, public zl::BackKeyDelegate, public zl::KeyDelegate {
public:
    static constexpr int kPacks = 12;
    static constexpr int kButtons = 14;
    static constexpr int kFreePaintIndex = 12;
    static constexpr int kUnlimitedIndex = 13;
    static constexpr int kBackgrounds = 4;
    static constexpr float kLevelSlideSeconds = 0.7f;
    static const std::array<engine::Vec2, kButtons> button_positions;

    // Every caller passes false; true starts with the menus disabled.
    [[nodiscard]] static engine::Scene* scene(bool disabled);
    ~SelectLevelScene2() override;

    using zl::SelectLevelScene::init;
    bool init(bool disabled);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool keyPressed(engine::KeyCode keyCode) override;

    [[nodiscard]] std::vector<zl::ButtonInfo> load_buttons();
    [[nodiscard]] static std::vector<zl::BackgroundInfo> load_bg();

    void goToLevel(int level, engine::Ref* sender);
    void goToFreeplay(int unused, engine::Ref* sender);
    void goToUnlimitedMode(int unused, engine::Ref* sender);
    void goHome();

    // Kept for the remote control; nothing calls them.
    void setFocus(int index);
    void simulatePressButton(int index);
    [[nodiscard]] static bool compareNodes(const engine::Node* a, const engine::Node* b);

    [[nodiscard]] int getFinishedPacks() const { return finishedPacks; }
    [[nodiscard]] bool isCentred() const { return centred; }
    [[nodiscard]] bool areLabelsDone() const { return labelsDone; }

protected:
    SelectLevelScene2() = default;
    [[nodiscard]] static std::string packNumber(int pack);

    int finishedPacks = 0;
    bool centred = false;
    bool labelsDone = false;
    bool crazyLabelAdded = false;
    bool unlimitedLabelAdded = false;
    engine::Node* focusMarker = nullptr;
    std::vector<engine::Node*> focusButtons;
};
