#pragma once

#include "core/BackKeyController.h"
#include "engine/Layer.h"
#include "engine/Vector.h"

namespace engine {
class MenuItem;
class Scene;
} // namespace engine
namespace zl {
class StandardButtons;
}

// An older page of three level packs as large buttons (grey: not yet open;
// white: open; coloured: finished), reached only through the transit
// scene's code 5.
class SelectLevelScene3 : public engine::Layer, public zl::BackKeyDelegate {
public:
    enum class PackState { Grey, White, Coloured };

    [[nodiscard]] static engine::Scene* scene();
    [[nodiscard]] static SelectLevelScene3* create();
    ~SelectLevelScene3() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    bool backPressed() override;

    // The state of pack i on its page (debug flag 6 shows every pack finished).
    [[nodiscard]] static PackState stateOf(int pack);
    // The first pack the page shows: the stored one, at most 9 (packs past 12
    // have no pictures; after the last pack the level scene stores 12).
    [[nodiscard]] static int firstPack();

    // Handlers nothing connects, kept with the page.
    void menuCallback(engine::Ref* sender);
    void runMenu();
    void soundClick(engine::Ref* sender);
    void soundOnOff(bool on);
    void muteFlurryCallback(engine::Ref* sender);
    void lockedCallback(engine::Ref* sender);
    void onLockedItemClick(engine::Ref* sender);
    void onUnopenedItemClick(engine::Ref* sender);
    void blockedLevelCallback2(engine::Ref* sender);

    [[nodiscard]] const engine::Vector<engine::MenuItem*>& getButtons() const { return buttons; }
    [[nodiscard]] int getPulsingTag() const { return pulsingTag; }
    [[nodiscard]] bool isLeaving() const { return leaving; }

private:
    void packPressed(engine::MenuItem* button);

    engine::Vector<engine::MenuItem*> buttons;
    zl::StandardButtons* bar = nullptr;
    int pulsingTag = 1;
    bool leaving = false;
};
